"""veltrano.calculate against the batch program, digit for digit, and how
numbers become the texts that are read."""

import decimal
import math
import random
import unittest

import numpy

import veltrano
from batch_reference import SEPARATORS, batch_lines

# Every message and failure path of the form. "{d}" is the decimal
# separator of the setting, "{o}" the other one (so "1{o}5" is never a
# number).
CASES = [
    ("initial texts", ["50", "28", "1", "58", "1", "1"]),
    ("fractions", ["50{d}5", "28", "1", "58{d}69", "1{d}25", "1{d}007276"]),
    ("exponents, sign and spaces", [" 5E1 ", "28", "+1", "58", "1e0", "1E"]),
    ("electrons in gold", ["15{d}7", "79", "1", "196{d}97", "18{d}66", "0{d}000544617"]),
    ("carbon ions", ["120", "79", "6", "197", "1", "12"]),
    ("t < 0: hej zero, then the root fails", ["50", "28", "1", "58", "-1", "1"]),
    ("A < 0: hej zero", ["50", "28", "1", "-58", "1", "1"]),
    ("T = 0: division by zero", ["0", "28", "1", "58", "1", "1"]),
    ("T = 0 and Z = 0: 0/0", ["0", "0", "1", "58", "1", "1"]),
    ("a = 0: division by zero", ["50", "28", "1", "58", "1", "0"]),
    ("Z = 0: logarithm of zero", ["50", "0", "1", "58", "1", "1"]),
    ("A = 0: division by zero", ["50", "28", "1", "0", "1", "1"]),
    ("b < 1: no root", ["50", "28", "1", "58", "0{d}01", "1"]),
    ("b just below 1: the solver runs long, then fails", ["50", "28", "1", "58", "0{d}07547859", "1"]),
    ("b near 0.19: a residual of 1000 or more", ["50", "28", "1", "58", "0{d}0334", "1"]),
    ("T = 1E4000: overflow", ["1E4000", "28", "1", "58", "1", "1"]),
    ("empty box", ["", "28", "1", "58", "1", "1"]),
    ("unit after the number", ["50 MeV", "28", "1", "58", "1", "1"]),
    ("the other decimal separator", ["50", "28", "1", "58", "1{o}5", "1"]),
    ("a group separator", ["50", "28", "1", "58", "1", "1{o}000"]),
    ("inf", ["inf", "28", "1", "58", "1", "1"]),
    ("two bad boxes: the first is reported", ["50", "x", "1", "58", "y", "1"]),
]


def texts_for(fields, decimal_separator):
    other = "," if decimal_separator == "." else "."
    return [f.replace("{d}", decimal_separator).replace("{o}", other) for f in fields]


class CalculateMatchesBatch(unittest.TestCase):
    def test_texts_and_messages_are_the_batch_programs(self):
        for decimal_separator, group in SEPARATORS:
            lines = [texts_for(fields, decimal_separator) for _, fields in CASES]
            expected = batch_lines(lines, decimal_separator, group)
            for (name, _), texts, (batch_texts, batch_messages) in zip(CASES, lines, expected):
                with self.subTest(case=name, decimal=decimal_separator, group=group):
                    try:
                        result = veltrano.calculate(*texts, decimal=decimal_separator, group=group)
                    except ValueError as error:
                        # The error box's message, and nothing computed.
                        self.assertEqual(batch_texts, [""] * 8)
                        self.assertEqual(str(error), batch_messages)
                        continue
                    self.assertEqual(result.texts, batch_texts)
                    self.assertEqual(" | ".join(result.messages), batch_messages)
                    self.assertEqual(result.inputs, tuple(texts))
                    self.assertEqual(result.succeeded, batch_messages == "" and all(batch_texts))

    def test_every_message_occurs_in_the_table(self):
        seen = set()
        for _, fields in CASES:
            try:
                seen.update(veltrano.calculate(*texts_for(fields, ".")).messages)
            except ValueError:
                seen.add("not a number")
        self.assertEqual(seen, {veltrano.NEGATIVE_CHI_WARNING, veltrano.DIVISION_BY_ZERO_MESSAGE,
                                veltrano.OTHER_ERROR_MESSAGE, "not a number"})


def rounded_to_15_digits(value):
    """The 15-significant-digit decimal of an 80-bit value, halves away from
    zero, from numpy's exact conversion of it to 40 digits."""
    exact = decimal.Decimal(numpy.format_float_scientific(value, unique=False, precision=40))
    if exact == 0:
        return exact
    digits = 15 - exact.adjusted() - 1
    return exact.quantize(decimal.Decimal(1).scaleb(-digits), rounding=decimal.ROUND_HALF_UP)


class ResultValues(unittest.TestCase):
    def test_exact_values_are_what_the_texts_show(self):
        for name, fields in CASES:
            try:
                result = veltrano.calculate(*texts_for(fields, ","), decimal=",")
            except ValueError:
                continue
            for box, text, value, exact in zip(veltrano.RESULT_NAMES, result.texts,
                                               result.values, result.exact):
                with self.subTest(case=name, text=text):
                    self.assertEqual(getattr(result, box), value)
                    if text == "":
                        self.assertIsNone(value)
                        self.assertIsNone(exact)
                        continue
                    self.assertIsInstance(exact, numpy.longdouble)
                    self.assertEqual(value, float(exact))
                    self.assertEqual(rounded_to_15_digits(exact),
                                     decimal.Decimal(text.replace(",", ".")))

    def test_exact_keeps_the_bits_a_float_drops(self):
        result = veltrano.calculate(50, 28, 1, 58, 1, 1)
        self.assertTrue(any(exact != numpy.longdouble(value)
                            for exact, value in zip(result.exact, result.values)))


class NumbersBecomeTexts(unittest.TestCase):
    def test_a_float_is_read_as_its_repr(self):
        generator = random.Random(20261215)
        specials = [0.0, -0.0, 0.1, 2.5, 1 / 3, 1e15, 1e16, 9999999999999998.0, 1e-4, 1e-5,
                    0.00012345, 123456789012345680000.0, 5e-324, 2.2250738585072014e-308,
                    1.7976931348623157e308, -123.456]
        randoms = [generator.uniform(-1, 1) * 10.0 ** generator.randint(-320, 300)
                   for _ in range(2000)]
        for value in specials + randoms:
            for decimal_separator in (".", ","):
                with self.subTest(value=value, decimal=decimal_separator):
                    result = veltrano.calculate(value, 28, 1, 58, 1, 1, decimal=decimal_separator)
                    self.assertEqual(result.inputs[0], repr(value).replace(".", decimal_separator))

    def test_numbers_and_their_texts_give_the_same_results(self):
        pairs = [
            ((50, 28, 1, 58, 1, 1), ("50", "28", "1", "58", "1", "1")),
            ((50.0, 28.0, 1, 58.69, 0.1, 1.007276), ("50.0", "28.0", "1", "58.69", "0.1", "1.007276")),
            ((numpy.float64(50), numpy.int32(28), numpy.int64(1), decimal.Decimal("58.6934"),
              numpy.float32(0.5), True), ("50.0", "28", "1", "58.6934", "0.5", "1")),
        ]
        for numbers, texts in pairs:
            with self.subTest(numbers=numbers):
                by_number = veltrano.calculate(*numbers)
                self.assertEqual(by_number.inputs, texts)
                self.assertEqual(by_number.texts, veltrano.calculate(*texts).texts)

    def test_a_longdouble_goes_in_unchanged(self):
        extended = numpy.finfo(numpy.longdouble)
        for value in (extended.max, -extended.smallest_subnormal, extended.tiny,
                      numpy.longdouble(1) / 3):
            with self.subTest(value=value):
                result = veltrano.calculate(50, 28, 1, 58, 1, value, decimal=",")
                self.assertEqual(numpy.longdouble(result.inputs[5].replace(",", ".")), value)
        thickness = numpy.longdouble(1) + extended.eps
        result = veltrano.calculate(50, 28, 1, 58, thickness, 1, decimal=",")
        self.assertEqual(numpy.longdouble(result.inputs[4].replace(",", ".")), thickness)
        # chi_c^2 grows with t: one more bit of t shows in its 80-bit value.
        self.assertGreater(result.exact[2], veltrano.calculate(50, 28, 1, 58, 1, 1).exact[2])

    def test_worked_example(self):
        self.assertEqual(veltrano.calculate(50, 28, 1, 58, 1, 1).texts, [
            "0.0986263494134977", "9500.46912366846", "2.31209635167133E-7",
            "0.000480842630355435", "3.58390608300555", "5.24028129840844", "0.8630585840831",
            "0.0544306064778778"])


class Errors(unittest.TestCase):
    def test_not_a_number(self):
        for value, message in [(float("nan"), "'nan' is not a valid floating point value."),
                               (-math.inf, "'-inf' is not a valid floating point value."),
                               (decimal.Decimal("NaN"), "'NaN' is not a valid floating point value."),
                               ("1.5", "'1.5' is not a valid floating point value.")]:
            with self.subTest(value=value):
                with self.assertRaises(ValueError) as raised:
                    veltrano.calculate(50, 28, 1, 58, value, 1, decimal=",", group=".")
                self.assertEqual(str(raised.exception), message)

    def test_neither_number_nor_text(self):
        for value in (None, [50], b"50", complex(50, 1)):
            with self.subTest(value=value):
                with self.assertRaises(TypeError):
                    veltrano.calculate(value, 28, 1, 58, 1, 1)

    def test_empty_decimal_separator(self):
        with self.assertRaisesRegex(ValueError, "decimal separator must not be empty"):
            veltrano.calculate(50, 28, 1, 58, 1, 1, decimal="")


if __name__ == "__main__":
    unittest.main()
