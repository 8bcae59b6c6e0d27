"""The manual's worked scan: the script prints what the manual shows, and
the manual shows the script as it is."""

import os
import subprocess
import sys
import unittest

DOCS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs")


def read(*path):
    with open(os.path.join(DOCS, *path), encoding="utf-8") as file:
        return file.read()


class ManualScan(unittest.TestCase):
    def test_the_script_prints_what_the_manual_shows(self):
        printed = subprocess.run([sys.executable, os.path.join(DOCS, "python", "thickness_scan.py")],
                                 stdout=subprocess.PIPE, check=True).stdout.decode()
        self.assertEqual(printed, read("python", "thickness_scan.txt"))

    def test_the_manual_holds_the_script_and_its_output(self):
        manual = read("manual.md")
        self.assertIn("```python\n" + read("python", "thickness_scan.py") + "```", manual)
        self.assertIn("```text\n" + read("python", "thickness_scan.txt") + "```", manual)


if __name__ == "__main__":
    unittest.main()
