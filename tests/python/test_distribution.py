"""veltrano.distribution against the blocks of `veltrano-batch --distribution`,
and the share within a cone."""

import re
import unittest
from collections.abc import Mapping

import numpy

import veltrano
from batch_reference import SEPARATORS, batch_distribution_blocks

# Foils with a distribution (B well above 4.5, and below it, where the block
# says the expansion is not trusted) and calculations that give none.
WITH_DISTRIBUTION = [
    ("nickel, the worked example", ["50", "28", "1", "58", "1", "1"]),
    ("electrons in gold", ["15{d}7", "79", "1", "196{d}97", "18{d}66", "0{d}000544617"]),
    ("a foil so thin that B < 4.5", ["50", "28", "1", "58", "0{d}1", "1"]),
]
WITHOUT_DISTRIBUTION = [
    ("T = 0", ["0", "28", "1", "58", "1", "1"]),
    ("t < 0", ["50", "28", "1", "58", "-1", "1"]),
    ("b < 1", ["50", "28", "1", "58", "0{d}01", "1"]),
]


def texts_for(fields, decimal_separator):
    return [f.replace("{d}", decimal_separator) for f in fields]


def printed(value):
    """A number as the block prints it: 15 significant digits, shortest."""
    return "%.15g" % value


class DistributionMatchesBatch(unittest.TestCase):
    def test_columns_and_numbers_are_the_blocks(self):
        for decimal_separator, group in SEPARATORS:
            lines = [texts_for(fields, decimal_separator) for _, fields in WITH_DISTRIBUTION]
            blocks = batch_distribution_blocks(lines, decimal_separator, group)
            for (name, _), texts, (first, header, rows) in zip(WITH_DISTRIBUTION, lines, blocks):
                with self.subTest(case=name, decimal=decimal_separator):
                    result = veltrano.calculate(*texts, decimal=decimal_separator, group=group)
                    table = veltrano.distribution(result)
                    self.assertEqual(list(table), header)
                    self.assertEqual(list(veltrano.DISTRIBUTION_COLUMNS), header)
                    self.assertEqual(len(table), len(header))
                    for column, name_in_header in enumerate(header):
                        values = table[name_in_header]
                        self.assertEqual(values.dtype, numpy.float64)
                        self.assertEqual([printed(v) for v in values], [row[column] for row in rows])
                    expected_first = (
                        f"chi_c={printed(table.chi_c)} rad, B={printed(table.B)}, "
                        f"theta={printed(table.theta_deg)} deg (form), "
                        f"theta_1/e={printed(table.theta_1e_deg)} deg (curve)")
                    self.assertTrue(first.startswith(expected_first), first)
                    self.assertEqual(table.trusted, "not trusted" not in first)

    def test_no_distribution_says_why_as_the_block_does(self):
        lines = [texts_for(fields, ".") for _, fields in WITHOUT_DISTRIBUTION]
        blocks = batch_distribution_blocks(lines, ".", "")
        for (name, _), texts, (first, header, rows) in zip(WITHOUT_DISTRIBUTION, lines, blocks):
            with self.subTest(case=name):
                result = veltrano.calculate(*texts)
                with self.assertRaises(ValueError) as raised:
                    veltrano.distribution(result)
                self.assertEqual(str(raised.exception), first)
                with self.assertRaises(ValueError):
                    veltrano.share_within(result, 0.1)


class TheMapping(unittest.TestCase):
    def setUp(self):
        self.table = veltrano.distribution(veltrano.calculate(50, 28, 1, 58, 1, 1))

    def test_reads_as_a_mapping_of_read_only_arrays(self):
        self.assertIsInstance(self.table, Mapping)
        self.assertEqual(self.table.keys(), list(veltrano.DISTRIBUTION_COLUMNS))
        self.assertEqual([name for name, _ in self.table.items()], self.table.keys())
        self.assertIn("theta_deg", self.table)
        self.assertNotIn("theta", self.table)
        self.assertIsNone(self.table.get("theta"))
        with self.assertRaises(KeyError):
            self.table["theta"]
        with self.assertRaises(ValueError):
            self.table["theta_deg"][0] = 1.0


class ShareWithinACone(unittest.TestCase):
    def setUp(self):
        self.result = veltrano.calculate(50, 28, 1, 58, 1, 1)
        self.table = veltrano.distribution(self.result)

    def test_at_the_tables_angles_it_is_the_fraction_within(self):
        shares = self.table.share_within(self.table["theta_deg"])
        numpy.testing.assert_allclose(shares, self.table["fraction_within"], rtol=1e-12, atol=1e-15)
        self.assertEqual(veltrano.share_within(self.result, 0.1), self.table.share_within(0.1))

    def test_the_manuals_cone(self):
        # Behind 1 mg/cm^2 of nickel, 2.468 % of 50 MeV protons are scattered
        # beyond 0.2 degrees (the distribution window's reading).
        self.assertAlmostEqual(100 * (1 - self.table.share_within(0.2)), 2.468, places=3)

    def test_shapes_and_bad_angles(self):
        # Only the share that passes unscattered (about 5.6e-19 here).
        self.assertAlmostEqual(self.table.share_within(0), 0.0, places=17)
        grid = numpy.linspace(0, 1, 12).reshape(3, 4)
        shares = self.table.share_within(grid)
        self.assertEqual(shares.shape, (3, 4))
        self.assertTrue(numpy.all(numpy.diff(shares.ravel()) > 0))
        for angle in (-0.1, numpy.nan, [0.1, -1.0]):
            with self.subTest(angle=angle):
                with self.assertRaises(ValueError):
                    self.table.share_within(angle)


if __name__ == "__main__":
    unittest.main()
