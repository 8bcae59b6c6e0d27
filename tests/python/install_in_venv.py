"""A Python user's installation: a virtual environment that sees Debian's
numpy, `pip install --no-build-isolation` of the source tree (no index, no
download), then `import veltrano` from that environment alone.

Run as: python3 install_in_venv.py SOURCE_DIR CMAKE_BUILD_DIR
(the pip build drives the target veltrano_python in the given build folder;
VELTRANO_BATCH names the batch program the digits are compared with)."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

SOURCE_DIR, BUILD_DIR = sys.argv[1], sys.argv[2]

CHECK = r"""
import json, os, veltrano
folder = os.path.dirname(veltrano.__file__)
r = veltrano.calculate(50, 28, 1, 58, 1, 1)
print(json.dumps({"folder": folder, "files": sorted(os.listdir(folder)),
                  "texts": r.texts, "theta": r.theta, "B": r.B}))
"""


class InstallInVenv(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        env_dir = os.path.join(cls.work.name, "env")
        subprocess.run([sys.executable, "-m", "venv", "--system-site-packages", env_dir],
                       check=True)
        cls.env_dir = os.path.realpath(env_dir)
        environment = {k: v for k, v in os.environ.items()
                       if k not in ("PYTHONPATH", "PIP_FIND_LINKS")}
        environment["VELTRANO_CMAKE_BUILD_DIR"] = BUILD_DIR
        cls.pip = subprocess.run(
            [os.path.join(env_dir, "bin", "pip"), "install", "--no-build-isolation",
             "--no-index", "--no-cache-dir", "--disable-pip-version-check", SOURCE_DIR],
            env=environment, capture_output=True, text=True)
        cls.environment = environment

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def run_in_env(self, code):
        return subprocess.run([os.path.join(self.env_dir, "bin", "python"), "-c", code],
                              cwd=self.work.name, env=self.environment,
                              capture_output=True, text=True)

    def test_pip_installs_the_package_into_the_environment(self):
        self.assertEqual(self.pip.returncode, 0, self.pip.stdout + self.pip.stderr)
        run = self.run_in_env(CHECK)
        self.assertEqual(run.returncode, 0, run.stderr)
        seen = json.loads(run.stdout)
        self.assertTrue(os.path.realpath(seen["folder"]).startswith(self.env_dir), seen["folder"])
        for name in ("__init__.py", "__init__.pyi", "py.typed"):
            self.assertIn(name, seen["files"])
        self.assertTrue(any(f.startswith("_veltrano.") and f.endswith(".so")
                            for f in seen["files"]), seen["files"])
        # The digits of the batch program for the same six inputs.
        batch = subprocess.run([os.environ["VELTRANO_BATCH"]], input="50\t28\t1\t58\t1\t1\n",
                               capture_output=True, text=True, check=True)
        self.assertEqual(seen["texts"], batch.stdout.rstrip("\n").split("\t")[:8])
        self.assertAlmostEqual(seen["theta"], float(seen["texts"][7]), delta=1e-15)

    def test_mypy_reads_the_installed_stubs(self):
        # py.typed makes the installed stubs the package's types (PEP 561).
        script = os.path.join(self.work.name, "use_veltrano.py")
        with open(script, "w", encoding="utf-8") as out:
            out.write("import veltrano\n"
                      "angle: str = veltrano.calculate(50, 28, 1, 58, 1, 1).theta\n")
        run = subprocess.run(
            [sys.executable, "-m", "mypy", "--python-executable",
             os.path.join(self.env_dir, "bin", "python"), "--cache-dir",
             os.path.join(self.work.name, "mypy-cache"), "--no-error-summary", script],
            cwd=self.work.name, env=self.environment, capture_output=True, text=True)
        self.assertRegex(run.stdout, r'use_veltrano\.py:2: error: Incompatible types in assignment '
                         r'\(expression has type "(Optional\[float\]|float \| None)", '
                         r'variable has type "str"\)')


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
