"""veltrano.distribution against the blocks of `veltrano-batch --distribution`,
and the share within a cone."""

import os
import re
import subprocess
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
    # Computed by the form, but beyond the range of the table.
    ("T = 1e300", ["1e300", "28", "1", "58", "1", "1"]),
    ("Z = 1e300", ["50", "1e300", "1", "58", "1", "1"]),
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
                if "the calculation failed" in first or "beyond the range of this table" in first:
                    with self.assertRaises(ValueError):
                        veltrano.share_within(result, 0.1)


def batch_detector_block(fields, detector, *options):
    """The block of `--distribution --detector`: its detector line's numbers
    by name, the header and the rows."""
    completed = subprocess.run(
        [os.environ["VELTRANO_BATCH"], "--distribution", "--detector", detector, *options],
        input=("\t".join(fields) + "\n").encode(), stdout=subprocess.PIPE, check=True,
        env={"LC_ALL": "C", "PATH": os.environ.get("PATH", "")})
    lines = completed.stdout.decode().rstrip("\n").split("\n")
    detector_line = next(line for line in lines if line.startswith("# detector: "))
    numbers = dict(re.findall(r"(\w+)=([-+0-9.e]+|inf)(?: m)?(?:,|$)", detector_line))
    header_at = next(i for i, line in enumerate(lines) if line.startswith("theta_deg\t"))
    return numbers, lines[header_at].split("\t"), [row.split("\t") for row in lines[header_at + 1:]]


class DetectorMatchesBatch(unittest.TestCase):
    def test_projected_columns_and_the_detector_line_are_the_blocks(self):
        fields = ["50", "28", "1", "58", "1", "1"]
        for detector in ("1m,5mm", "0.5m,2mmx8mm"):
            with self.subTest(detector=detector):
                numbers, header, rows = batch_detector_block(fields, detector)
                table = veltrano.distribution(veltrano.calculate(*fields), detector=detector)
                self.assertEqual(list(table), header)
                for column, name in enumerate(header):
                    self.assertEqual([printed(v) for v in table[name]], [row[column] for row in rows])
                view = table.detector
                self.assertEqual(printed(view.on), numbers["on"])
                self.assertEqual(printed(view.off), numbers["off"])
                for share, radius in view.spot_radii.items():
                    self.assertEqual(printed(radius), numbers["r%d" % round(share * 100)])

    def test_the_one_over_e_angle_and_spot_radii_are_the_blocks_digits(self):
        # Foils from few to many collisions; the last digits of the curve's
        # 1/e angle and of the radii depend on how they are solved.
        for thickness in ("0.08", "0.2", "0.5", "1", "2", "3.65378647589", "7", "20", "100"):
            fields = ["50", "28", "1", "58", thickness, "1"]
            with self.subTest(thickness=thickness):
                numbers, _, _ = batch_detector_block(fields, "1m,5mm")
                first = batch_distribution_blocks([fields], ".", "")[0][0]
                table = veltrano.distribution(veltrano.calculate(*fields))
                self.assertIn(f"theta_1/e={printed(table.theta_1e_deg)} deg", first)
                for share in (0.5, 0.68, 0.9, 0.95, 0.99):
                    self.assertEqual(printed(table.spot_radius(1, share)),
                                     numbers["r%d" % round(share * 100)])

    def test_detector_functions_agree_with_the_view(self):
        table = veltrano.distribution(veltrano.calculate(50, 28, 1, 58, 1, 1), detector="1m,5mm")
        self.assertAlmostEqual(table.share_on_circle(1, 0.005), table.detector.on, places=10)
        radius = table.spot_radius(1, 0.9)
        self.assertAlmostEqual(table.share_on_circle(1, radius), 0.9, places=9)
        self.assertLess(table.share_on_rectangle(1, 0.001, 0.001), table.share_on_circle(1, 0.001))
        self.assertIsNone(veltrano.distribution(veltrano.calculate(50, 28, 1, 58, 1, 1)).detector)

    def test_a_named_foil_of_known_thickness_gives_sigma_x_as_the_batch_line(self):
        fields = ["alpha", "5 MeV/u", "Mylar", "10 um"]
        numbers, _, _ = batch_detector_block(fields, "1m,5mm", "--targets")
        view = veltrano.distribution(veltrano.calculate_target(*fields), detector="1m,5mm").detector
        self.assertEqual(printed(view.sigma_x), numbers["sigma_x"])
        self.assertIn("sigma_x=", repr(view))
        # No density, no geometric thickness; and typed numbers name no foil.
        unknown = veltrano.calculate_target("p", "50 MeV", "C10H8O4", "1 mg/cm2")
        self.assertIsNone(veltrano.distribution(unknown, detector="1m,5mm").detector.sigma_x)
        typed = veltrano.calculate(50, 28, 1, 58, 1, 1)
        self.assertIsNone(veltrano.distribution(typed, detector="1m,5mm").detector.sigma_x)

    def test_a_detector_the_batch_program_refuses(self):
        with self.assertRaises(ValueError):
            veltrano.distribution(veltrano.calculate(50, 28, 1, 58, 1, 1), detector="1 metre")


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
