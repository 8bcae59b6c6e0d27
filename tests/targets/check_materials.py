"""The named materials, entry by entry, against independent references.

Usage: check_materials.py <target_tables_listing>

Those whose source is NIST's stopping-power tables (ESTAR/PSTAR, after ICRU
Report 37) are compared with NIST's compound data as Debian's python3-xraylib
carries it (xraylib's GetCompoundDataNISTByName: the densities and mass
fractions of NIST's material compositions). The density must agree to
5e-4 (xraylib rounds air's to four digits), and each element's mass fraction,
as our target reader makes it of the material's composition, to 1e-4: a
formula's fractions follow from today's atomic weights, NIST's from those of
the 1980s, and the two differ by up to 8e-5 (Bi4Ge3O12).

Those whose density is the ideal gas's are recomputed from their formula
(per mole of gas) with the atomic weights of python3-periodictable:
rho = p M / (R T) at 20 °C and 101.325 kPa, to 1e-3.

The mean excitation energies are checked against their published values by
check_mean_excitation.py.
"""

import re
import subprocess
import sys
import unittest

import periodictable
import xraylib

# Our material -> the name of the same material in NIST's compound list.
NIST_NAMES = {
    "water": "Water, Liquid",
    "air": "Air, Dry (near sea level)",
    "polyethylene": "Polyethylene",
    "CH2": "Polyethylene",
    "polypropylene": "Polypropylene",
    "polystyrene": "Polystyrene",
    "PMMA": "Polymethyl Methacralate (Lucite, Perspex)",
    "PTFE": "Polytetrafluoroethylene (Teflon)",
    "Mylar": "Polyethylene Terephthalate (Mylar)",
    "Kapton": "Kapton Polyimide Film",
    "nylon-6": "Nylon, type 6 and type 6/6",
    "PVT": "Plastic Scintillator (Vinyltoluene based)",
    "Al2O3": "Aluminum Oxide",
    "SiO2": "Silicon Dioxide",
    "LiF": "Lithium Fluoride",
    "CsI": "Cesium Iodide",
    "NaI": "Sodium Iodide",
    "BGO": "Bismuth Germanium oxide",
}

R = 8.314462618  # J/(mol K), CODATA 2018
TEMPERATURE = 293.15  # K
PRESSURE = 101325.0  # Pa


def read_materials(listing):
    output = subprocess.run([listing], check=True, capture_output=True, text=True).stdout
    materials = {}
    for line in output.splitlines():
        fields = line.split("\t")
        if fields[0] != "material":
            continue
        fractions = {}
        for component in fields[7].split():
            z, fraction = component.split(":")
            fractions[int(z)] = float(fraction)
        materials[fields[1]] = {
            "density": float(fields[2]),
            "gas": fields[3] == "1",
            "composition": fields[5],
            "source": fields[6],
            "fractions": fractions,
        }
    return materials


def molar_mass(formula):
    """g/mol of a formula such as "C4H10" or "Ar0.9C0.1H0.4"."""
    total = 0.0
    for symbol, count in re.findall(r"([A-Z][a-z]?)([0-9.]*)", formula):
        total += periodictable.elements.symbol(symbol).mass * (float(count) if count else 1.0)
    return total


class MaterialTable(unittest.TestCase):
    materials = {}

    def test_nist_materials_against_nists_compound_data(self):
        for name, nist_name in NIST_NAMES.items():
            with self.subTest(name):
                ours = self.materials[name]
                self.assertTrue(ours["source"].startswith("NIST"), ours["source"])
                reference = xraylib.GetCompoundDataNISTByName(nist_name)
                self.assertLessEqual(abs(ours["density"] / reference["density"] - 1), 5e-4,
                                     f"ours {ours['density']}, NIST {reference['density']}")
                fractions = dict(zip(reference["Elements"], reference["massFractions"]))
                for z in set(fractions) | set(ours["fractions"]):
                    self.assertLessEqual(
                        abs(ours["fractions"].get(z, 0.0) - fractions.get(z, 0.0)), 1e-4,
                        f"Z = {z}: ours {ours['fractions'].get(z)}, NIST {fractions.get(z)}")

    def test_ideal_gases(self):
        gases = [name for name, m in self.materials.items() if "ideal gas" in m["source"]]
        self.assertEqual(sorted(gases), sorted(["P10", "isobutane", "CF4", "Ar/CO2 70/30"]))
        for name in gases:
            with self.subTest(name):
                ours = self.materials[name]
                self.assertTrue(ours["gas"])
                ideal = PRESSURE * molar_mass(ours["composition"]) / (R * TEMPERATURE) * 1e-6
                self.assertLessEqual(abs(ours["density"] / ideal - 1), 1e-3,
                                     f"ours {ours['density']}, ideal gas {ideal:.6g}")

    def test_mass_fractions_add_up(self):
        for name, m in self.materials.items():
            with self.subTest(name):
                self.assertAlmostEqual(sum(m["fractions"].values()), 1.0, delta=1e-9)


if __name__ == "__main__":
    MaterialTable.materials = read_materials(sys.argv.pop(1))
    unittest.main(verbosity=1)
