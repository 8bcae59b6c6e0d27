"""The mean excitation energies of the element and material tables, entry by
entry, against the published values in mean_excitation_energies.tsv (its
header gives the sources).

Usage: check_mean_excitation.py <target_tables_listing> <mean_excitation_energies.tsv>

Every element and every named material of ours must be in the published list
and agree with it to 0.05 eV (the values are printed to 0.1 eV); a material
marked 'bragg' has no I of its own and must take its elements' by Bragg's
rule (0 in the listing); and every entry of the list must still be in ours.
"""

import subprocess
import sys
import unittest


def read_ours(listing):
    elements, materials = {}, {}
    out = subprocess.run([listing], check=True, capture_output=True, text=True).stdout
    for line in out.splitlines():
        fields = line.split("\t")
        if fields[0] == "element":
            elements[fields[1]] = float(fields[7])
        elif fields[0] == "material":
            materials[fields[1]] = float(fields[4])
    return elements, materials


def read_published(path):
    elements, materials = {}, {}
    with open(path, encoding="utf-8") as table:
        for line in table:
            if line.startswith("#") or not line.strip():
                continue
            kind, name, value = line.rstrip("\n").split("\t")
            (elements if kind == "element" else materials)[name] = value
    return elements, materials


class MeanExcitationEnergies(unittest.TestCase):
    ours = None
    published = None

    def compare(self, ours, published, what):
        self.assertTrue(ours, f"no {what} listed")
        for name, value in ours.items():
            with self.subTest(**{what: name}):
                self.assertIn(name, published, f"{what} {name} is not in the published list")
                if published[name] == "bragg":
                    self.assertEqual(value, 0.0, f"{name} has an I of its own: {value} eV")
                else:
                    self.assertAlmostEqual(value, float(published[name]), delta=0.05)

    def test_elements(self):
        self.compare(self.ours[0], self.published[0], "element")

    def test_materials(self):
        self.compare(self.ours[1], self.published[1], "material")

    def test_no_published_material_is_lost(self):
        missing = sorted(set(self.published[1]) - set(self.ours[1]))
        self.assertEqual(missing, [])


if __name__ == "__main__":
    MeanExcitationEnergies.published = read_published(sys.argv.pop(2))
    MeanExcitationEnergies.ours = read_ours(sys.argv.pop(1))
    unittest.main(verbosity=1)
