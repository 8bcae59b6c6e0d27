"""veltrano.scattering against `veltrano-batch --scattering`: the same
numbers, one foil or broadcast arrays, and its distribution."""

import math
import os
import subprocess
import unittest

import numpy

import veltrano

FOILS = [
    ("e-", "15.7 MeV", "Au", "18.66 mg/cm2"),
    ("p", "50 MeV", "Ni", "1 mg/cm2"),
    ("238U", "11.4 MeV/u", "C", "100 ug/cm2"),
    ("p", "50 MeV", "Ni", "1e-9 mg/cm2"),  # too few collisions: no B
]


def batch_columns(foils, electrons="fano"):
    text = "".join("\t".join(foil) + "\n" for foil in foils)
    printed = subprocess.run(
        [os.environ["VELTRANO_BATCH"], "--scattering", "--electrons", electrons],
        input=text.encode(), stdout=subprocess.PIPE, check=True,
        env={"LC_ALL": "C"}).stdout.decode().split("\n")
    header = printed[0][2:].split("\t")
    return [dict(zip(header, line.split("\t"))) for line in printed[1:-1]]


class ScatteringTest(unittest.TestCase):
    def assert_same(self, value, printed, name):
        if printed == "":
            self.assertTrue(math.isnan(value), name)
        else:
            self.assertEqual(f"{value:.6g}", printed, name)

    def test_one_foil_gives_the_batch_programs_numbers(self):
        for electrons in ("fano", "bethe", "none"):
            for foil, columns in zip(FOILS, batch_columns(FOILS, electrons)):
                with self.subTest(foil=foil, electrons=electrons):
                    result = veltrano.scattering(*foil, electrons=electrons)
                    for name in ("alpha_born", "chi_c_rad", "B", "theta_1e_deg", "theta0_mrad",
                                 "highland_theta0_mrad", "lynch_dahl_theta0_mrad", "x_over_X0",
                                 "T_out_MeV", "form_theta_deg"):
                        self.assert_same(getattr(result, name), columns[name], name)
                    self.assertEqual(" | ".join(result.messages), columns["messages"])

    def test_arrays_broadcast_to_the_same_numbers(self):
        energies = numpy.array(["50 MeV", "100 MeV"])
        thicknesses = [["1 mg/cm2"], ["2 mg/cm2"]]
        table = veltrano.scattering("p", energies, "Ni", thicknesses)
        self.assertEqual(table["B"].shape, (2, 2))
        self.assertEqual(table["messages"].shape, (2, 2))
        one = veltrano.scattering("p", "100 MeV", "Ni", "2 mg/cm2")
        self.assertEqual(table["theta_1e_deg"][1, 1], one.theta_1e_deg)
        self.assertEqual(table["messages"][1, 1], one.messages)

    def test_distribution_draws_the_models_chi_c_and_b(self):
        result = veltrano.scattering("p", "50 MeV", "Ni", "1 mg/cm2")
        table = veltrano.distribution(result)
        theta = table["theta_deg"]
        relative = table["relative_density"]
        # The curve falls to 1/e at the model's own 1/e angle.
        self.assertAlmostEqual(numpy.interp(1 / math.e, relative[::-1], theta[::-1]),
                               result.theta_1e_deg, delta=2e-3 * result.theta_1e_deg)
        with self.assertRaises(ValueError):
            veltrano.distribution(veltrano.scattering(*FOILS[3]))

    def test_refuses_what_it_cannot_read(self):
        with self.assertRaisesRegex(ValueError, "^target: unknown element symbol"):
            veltrano.scattering("p", "50 MeV", "Xx", "1 mg/cm2")
        with self.assertRaises(ValueError):
            veltrano.scattering("p", "50 MeV", "Ni", "1 mg/cm2", electrons="some")
        with self.assertRaises(TypeError):
            veltrano.scattering("p", [50, 60], "Ni", "1 mg/cm2")


if __name__ == "__main__":
    unittest.main()
