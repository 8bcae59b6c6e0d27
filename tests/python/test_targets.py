"""veltrano.target_inputs and calculate_target against `veltrano-batch
--targets`: the same six texts, results, messages and errors."""

import os
import subprocess
import unittest
import warnings

import numpy

import veltrano
from batch_reference import SEPARATORS

# Projectiles, energies, targets and thicknesses of every kind the batch
# program reads, a compound and a gas among them, and fields it refuses.
CASES = [
    ["p", "50 MeV", "Ni", "1 mg/cm2"],
    ["alpha", "5 MeV/u", "Mylar", "10 um"],
    ["e-", "15.7 MeV", "Au", "18.66 mg/cm2"],
    ["12C 4+", "120 MeV", "C10H8O4 1.39 g/cm3", "2 um"],
    ["d", "1 GeV", "H 0.111894 O 0.888106", "1 g/cm2"],
    ["238U 92+", "1 GeV/u", "P10 500 mbar 25 C", "1 cm"],
    ["p", "50 MeV", "Ni", "1e-6 ug/cm2"],
    ["p", "50 MeV", "Xx", "1 mg/cm2"],
    ["p", "50 MeV", "C2H4", "10 um"],
    ["p", "-5 MeV", "Ni", "1 mg/cm2"],
    ["quark", "50 MeV", "Ni", "1 mg/cm2"],
]


def batch_target_lines(decimal, group):
    """For each case: the batch's output line split at TABs, or its error."""
    text = "".join("\t".join(fields) + "\n" for fields in CASES)
    completed = subprocess.run(
        [os.environ["VELTRANO_BATCH"], "--targets", "--decimal-separator", decimal,
         "--group-separator=" + group],
        input=text.encode(), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
        env={"LC_ALL": "C", "PATH": os.environ.get("PATH", "")})
    lines = completed.stdout.decode().split("\n")[:-1]
    errors = {}
    for message in completed.stderr.decode().splitlines():
        prefix, number, problem = message.split(": ", 2)
        if not problem.startswith("note: "):
            errors[int(number.split()[1]) - 1] = problem
    assert len(lines) == len(CASES)
    return [(errors.get(i), line.split("\t")) for i, line in enumerate(lines)]


class TargetsMatchBatch(unittest.TestCase):
    def test_inputs_results_and_errors_are_the_batch_programs(self):
        for decimal, group in SEPARATORS:
            for fields, (error, printed) in zip(CASES, batch_target_lines(decimal, group)):
                with self.subTest(fields=fields, decimal=decimal):
                    if error is not None:
                        with self.assertRaises(ValueError) as raised:
                            veltrano.calculate_target(*fields, decimal=decimal, group=group)
                        self.assertEqual(str(raised.exception), error)
                        continue
                    self.assertEqual(len(printed), 6 + 8 + 1)
                    inputs = veltrano.target_inputs(*fields, decimal=decimal)
                    self.assertEqual(list(inputs), printed[:6])
                    result = veltrano.calculate_target(*fields, decimal=decimal, group=group)
                    self.assertEqual(result.inputs, inputs)
                    self.assertEqual(result.texts, printed[6:14])
                    self.assertEqual(" | ".join(result.messages), printed[14])

    def test_the_batch_programs_note_is_a_warning(self):
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter("always")
            inputs = veltrano.target_inputs("7Be", "50 MeV", "Ni", "1 mg/cm2")
        self.assertEqual([str(w.message) for w in caught],
                         ["no tabulated mass for 7Be: its rest energy is taken as 7 u"])
        self.assertEqual(inputs[2], "4")
        with warnings.catch_warnings():
            warnings.simplefilter("error")
            with self.assertRaises(UserWarning):
                veltrano.target_inputs("7Be", "50 MeV", "Ni", "1 mg/cm2")

    def test_a_foil_too_thin_for_the_chain_is_explained(self):
        # b < 1: the result keeps the form's message, a warning says why.
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter("always")
            result = veltrano.calculate_target("p", "50 MeV", "Ni", "1e-5 mg/cm2")
            veltrano.calculate_target("p", "50 MeV", "Ni", "1 mg/cm2")
        self.assertEqual(result.messages, ["inny blad"])
        self.assertEqual(len(caught), 1)
        self.assertRegex(str(caught[0].message),
                         r'^too thin for multiple scattering: b = -7\.941 is below 1 '
                         r'\(B - ln B = b has no root\), and the form answers "inny blad"$')



class VectorisedTargets(unittest.TestCase):
    """calculate_target over arrays of energies and thicknesses: each element
    is the scalar call's, numbers are MeV and mg/cm^2."""

    def assert_elements_are_the_scalar_calls(self, energies, thicknesses, decimal="."):
        many = veltrano.calculate_target("p", energies, "Ni", thicknesses, decimal=decimal)
        grid = numpy.broadcast(numpy.asarray(energies, dtype=object),
                               numpy.asarray(thicknesses, dtype=object))
        self.assertEqual(many["theta"].shape, grid.shape)
        for index, (energy, thickness) in zip(numpy.ndindex(grid.shape), grid):
            one = veltrano.calculate_target("p", energy, "Ni", thickness, decimal=decimal)
            with self.subTest(energy=energy, thickness=thickness):
                for box, value in zip(veltrano.RESULT_NAMES, one.values):
                    got = many[box][index]
                    if value is None:
                        self.assertTrue(numpy.isnan(got))
                    else:
                        self.assertEqual(got, value)
                self.assertEqual(many["messages"][index[0]][index[1]], one.messages)

    def test_texts_and_numbers_broadcast(self):
        # The second thickness is too thin for the chain (b < 1: "inny blad").
        self.assert_elements_are_the_scalar_calls([["10 MeV"], [50]], ["1 mg/cm2", 2e-5, "3 um"])
        self.assert_elements_are_the_scalar_calls(numpy.array([[20.0], [0.5]]),
                                                  numpy.array([1.0, 0.25]), decimal=",")

    def test_numbers_are_mev_and_mg_per_cm2(self):
        by_number = veltrano.calculate_target("p", 50, "Ni", numpy.float64(1.5))
        by_text = veltrano.calculate_target("p", "50 MeV", "Ni", "1.5 mg/cm2")
        self.assertIsInstance(by_number, veltrano.Result)
        self.assertEqual(by_number.texts, by_text.texts)
        self.assertEqual(by_number.theta, by_text.theta)

    def test_an_unreadable_element_raises_the_fields_error(self):
        with self.assertRaises(ValueError) as raised:
            veltrano.calculate_target("p", ["50 MeV", "-5 MeV"], "Ni", "1 mg/cm2")
        with self.assertRaises(ValueError) as alone:
            veltrano.calculate_target("p", "-5 MeV", "Ni", "1 mg/cm2")
        self.assertEqual(str(raised.exception), str(alone.exception))


if __name__ == "__main__":
    unittest.main()
