"""veltrano.stack against `veltrano-batch --stack`: the same numbers."""

import math
import os
import subprocess
import unittest

import veltrano

STACKS = [
    ("e-", "15.7 MeV", ["Ti 0.9 Al 0.06 V 0.04 4.43 g/cm3 41.2 um", "air 1 atm 2 cm",
                        "Au 16.2 um", "Mylar 112.7 um"], "1 m 5 mm"),
    ("p", "10 MeV", ["Mylar 10 um", "gap 5 cm", "Al 1 g/cm2", "Au 1 um"], None),
]


def batch_rows(projectile, energy, layers, detector):
    fields = [projectile, energy, *layers] + ([f"detector {detector}"] if detector else [])
    printed = subprocess.run([os.environ["VELTRANO_BATCH"], "--stack"],
                             input=("\t".join(fields) + "\n").encode(), stdout=subprocess.PIPE,
                             check=True, env={"LC_ALL": "C"}).stdout.decode().split("\n")
    header = printed[0][2:].split("\t")
    return [dict(zip(header, line.split("\t"))) for line in printed[1:-1]]


class StackTest(unittest.TestCase):
    def assert_same(self, value, printed, name):
        if printed == "":
            self.assertTrue(math.isnan(value), name)
        else:
            self.assertEqual(f"{value:.6g}", printed, name)

    def test_gives_the_batch_programs_numbers(self):
        for projectile, energy, layers, detector in STACKS:
            with self.subTest(layers=layers):
                result = veltrano.stack(projectile, energy, layers, detector)
                rows = batch_rows(projectile, energy, layers, detector)
                self.assertEqual(len(result["layers"]), len(rows) - 1)
                for layer, row in zip(result["layers"], rows):
                    for name in ("T_in_MeV", "T_out_MeV", "dE_MeV", "sigma_E_MeV", "x_over_X0"):
                        self.assert_same(layer[name], row[name], name)
                for name, value in result["stack"].items():
                    if name != "messages":
                        self.assert_same(value, rows[-1][name], name)
                self.assertEqual(" | ".join(result["stack"]["messages"]), rows[-1]["messages"])

    def test_names_the_layer_it_cannot_read(self):
        with self.assertRaisesRegex(ValueError, "^layer 2: target: unknown element symbol"):
            veltrano.stack("p", "50 MeV", ["Ni 1 um", "Xx 2 um"])


if __name__ == "__main__":
    unittest.main()
