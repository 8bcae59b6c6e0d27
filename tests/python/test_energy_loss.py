"""veltrano.energy_loss and stopping_power against `veltrano-batch
--energy-loss`: the same numbers (to the batch's six digits), fields and
errors; arrays as the same calls one by one; the thin-foil guard's warning."""

import os
import subprocess
import unittest
import warnings

import numpy

import veltrano

CASES = [
    ["p", "100 MeV", "water", "5 g/cm2"],
    ["alpha", "5 MeV", "Al", "1 mm"],
    ["e-", "15.7 MeV", "Au", "18.66 mg/cm2"],
    ["12C", "100 MeV/u", "Mylar", "1 mm"],
    ["mu-", "10 GeV", "Si", "300 um"],
    ["p", "1e300 MeV", "Au", "1 mm"],
    ["p", "50 MeV", "Xx", "1 mm"],
]


def batch_lines():
    text = "".join("\t".join(fields) + "\n" for fields in CASES)
    completed = subprocess.run(
        [os.environ["VELTRANO_BATCH"], "--energy-loss"], input=text.encode(),
        stdout=subprocess.PIPE, stderr=subprocess.PIPE,
        env={"LC_ALL": "C", "PATH": os.environ.get("PATH", "")})
    lines = completed.stdout.decode().split("\n")[:-1]
    header = lines[0][2:].split("\t")
    errors = {}
    for message in completed.stderr.decode().splitlines():
        _, number, problem = message.split(": ", 2)
        errors[int(number.split()[1]) - 1] = problem
    return header, lines[1:], errors


class EnergyLossMatchesBatch(unittest.TestCase):
    def test_fields_numbers_and_errors_are_the_batch_programs(self):
        header, lines, errors = batch_lines()
        self.assertEqual(len(lines), len(CASES))
        for i, fields in enumerate(CASES):
            with self.subTest(fields=fields):
                if i in errors:
                    with self.assertRaises(ValueError) as raised:
                        veltrano.energy_loss(*fields)
                    self.assertEqual(str(raised.exception), errors[i])
                    continue
                printed = dict(zip(header, lines[i].split("\t")))
                result = veltrano.energy_loss(*fields)
                for name in header[4:]:
                    if name in ("status", "messages", "regime"):
                        continue
                    value = getattr(result, name)
                    expected = printed[name]
                    self.assertEqual("" if numpy.isnan(value) else "%.6g" % value, expected,
                                     name)
                self.assertEqual(result.regime, printed["regime"])
                self.assertEqual(" | ".join(result.messages), printed["messages"])
                self.assertEqual(result.stops, printed["status"].startswith("stops"))


class Arrays(unittest.TestCase):
    def test_arrays_broadcast_as_the_same_calls_one_by_one(self):
        energies = numpy.array([5.0, 20.0, 100.0])
        thicknesses = numpy.array([[1.0], [100.0]])  # mg/cm2
        result = veltrano.energy_loss("p", energies, "Kapton", thicknesses)
        self.assertEqual(result.T_out_MeV.shape, (2, 3))
        for i, t in enumerate(thicknesses[:, 0]):
            for j, energy in enumerate(energies):
                one = veltrano.energy_loss("p", energy, "Kapton", t)
                self.assertEqual(result.T_out_MeV[i, j], one.T_out_MeV)
                self.assertEqual(result.stops[i, j], one.stops)
                self.assertEqual(result.messages[i, j], one.messages)
        same = veltrano.energy_loss("p", "20 MeV", "Kapton", "1 mg/cm2")
        self.assertEqual(result.T_out_MeV[0, 1], same.T_out_MeV)

    def test_stopping_power_over_energies(self):
        energies = numpy.geomspace(1.0, 1000.0, 7)
        table = veltrano.stopping_power("p", energies, "water")
        self.assertEqual(table.total.shape, (7,))
        self.assertTrue(numpy.all(numpy.diff(table.csda_range_g_cm2) > 0))
        self.assertEqual(veltrano.stopping_power("p", "10 MeV", "water").total,
                         veltrano.stopping_power("p", 10.0, "water").total)
        given = veltrano.stopping_power("p", 10.0, "water", I_eV=80.0)
        self.assertEqual(given.I_eV, 80.0)
        self.assertLess(given.electronic, veltrano.stopping_power("p", 10.0, "water").electronic)
        with self.assertRaises(ValueError):
            veltrano.stopping_power("p", numpy.array([1.0, 1e-30]), "water")


class Guard(unittest.TestCase):
    def test_calculate_target_warns_of_a_foil_that_is_not_thin(self):
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter("always")
            veltrano.calculate_target("alpha", "5 MeV", "Al", "1 mm")
            veltrano.calculate_target("p", "50 MeV", "Ni", "1 mg/cm2")
        texts = [str(w.message) for w in caught]
        self.assertEqual(len(texts), 1)
        self.assertTrue(texts[0].startswith("5 MeV α stop inside 1 mm of Al, about "))


if __name__ == "__main__":
    unittest.main()
