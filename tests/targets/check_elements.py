"""The element table, entry by entry, against Debian's python3-periodictable.

Usage: check_elements.py <target_tables_listing>

Atomic weights. periodictable's are the IUPAC values of 2001 (T. B. Coplen,
Pure Appl. Chem. 73 (2001) 667, via NIST's "Atomic Weights and Isotopic
Compositions", Coursey et al.); ours are IUPAC/CIAAW 2021 (T. Prohaska et al.,
Pure Appl. Chem. 94 (2022) 573). Where the two editions agree, the two values
must agree to half a unit in the last digit the coarser of them gives, so a
wrong digit in our table shows. The elements whose standard atomic weight
IUPAC revised between the two editions are listed in REVISED with the 2021
value and its uncertainty: ours must lie within it, and periodictable's older
value must differ from it by no more than the revision did.

Densities. Ours are those ICRU Report 37 and NIST's ESTAR/PSTAR tables use;
periodictable's are the handbook values at room temperature (CRC). Solids and
liquids agree to 1 %, except for the forms ICRU 37 chose otherwise
(DENSITY_DEPARTURES, each with how far and why). periodictable gives gases as
liquids at their boiling points, so our gases (20 °C, 101.325 kPa) are checked
against the ideal gas of periodictable's atomic weight instead, to 1 %, apart
from the three in GAS_DEPARTURES.
"""

import math
import subprocess
import sys
import unittest

import periodictable

# Standard atomic weights IUPAC revised after 2001: symbol -> (2021 value,
# its standard uncertainty, the largest shift from the 2001 value). Values
# from Prohaska et al. 2022, table 1; the year of each revision in the comment.
REVISED = {
    "Be": (9.0121831, 0.0000005, 2e-6),  # 2013
    "P": (30.973761998, 0.000000005, 2e-6),  # 2013
    "Mn": (54.938043, 0.000002, 1e-5),  # 2017
    "Zn": (65.38, 0.02, 0.04),  # 2007
    "Ge": (72.630, 0.008, 0.02),  # 2009
    "Se": (78.971, 0.008, 0.02),  # 2013
    "Y": (88.905838, 0.000002, 2e-5),  # 2021
    "Nb": (92.90637, 0.00001, 2e-5),  # 2017
    "Mo": (95.95, 0.01, 0.02),  # 2013
    "Cd": (112.414, 0.004, 0.005),  # 2013
    "Pr": (140.90766, 0.00001, 2e-5),  # 2017
    "Tb": (158.925354, 0.000007, 2e-5),  # 2021
    "Ho": (164.930329, 0.000005, 2e-5),  # 2021
    "Tm": (168.934219, 0.000005, 2e-5),  # 2021
    "Pt": (195.084, 0.009, 0.01),  # 2005
    "Au": (196.966570, 0.000004, 3e-5),  # 2017
    "Bi": (208.98040, 0.00001, 3e-5),  # 2013
    "Th": (232.0377, 0.0004, 0.0005),  # 2013
}

# Solids whose ICRU 37 density is another form than the handbook's:
# symbol -> largest relative difference from periodictable.
DENSITY_DEPARTURES = {
    "B": 0.02,  # 2.37 g/cm3 (beta-rhombohedral) against 2.34
    "C": 0.10,  # 2.00 (amorphous carbon, ICRU 37) against 2.2 (graphite)
    "P": 0.21,  # 2.20 (red) against 1.82 (white)
    "S": 0.04,  # 2.00 against 2.07 (rhombic)
    "Mn": 0.02,  # 7.44 against 7.33 (alpha)
    "Se": 0.07,  # 4.50 (vitreous) against 4.79 (grey)
    "Ce": 0.02,  # 6.657 against 6.77
    "Nd": 0.02,  # 6.90 against 7.008
    "Yb": 0.04,  # 6.73 against 6.966
    "Tl": 0.02,  # 11.72 against 11.85
}

# Gases away from the ideal gas: symbol -> largest relative difference.
GAS_DEPARTURES = {
    "Cl": 0.02,  # Cl2 at 1 atm is 1.6 % denser than an ideal gas
    "Br": 0.07,  # liquid at 20 °C: ICRU 37 takes a nominal vapour, 7.0721e-3
    "Rn": 0.02,  # ICRU 37's 9.06662e-3 is 1.8 % below the ideal gas of 222 u
}

# Gases of molecules with two atoms; the others are atoms.
DIATOMIC = {"H", "N", "O", "F", "Cl", "Br"}

R = 8.314462618  # J/(mol K), CODATA 2018
TEMPERATURE = 293.15  # K
PRESSURE = 101325.0  # Pa


def decimals(text):
    return len(text.split(".")[1]) if "." in text else 0


def read_elements(listing):
    output = subprocess.run([listing], check=True, capture_output=True, text=True).stdout
    elements = []
    for line in output.splitlines():
        fields = line.split("\t")
        if fields[0] != "element":
            continue
        elements.append({
            "Z": int(fields[1]),
            "symbol": fields[2],
            "weight_text": fields[3],
            "weight": float(fields[3]),
            "mass_number_only": fields[4] == "1",
            "density": float(fields[5]),
            "gas": fields[6] == "1",
        })
    return elements


class ElementTable(unittest.TestCase):
    elements = []

    def test_every_element_is_there(self):
        self.assertEqual([e["Z"] for e in self.elements], list(range(1, 99)))
        for e in self.elements:
            self.assertEqual(e["symbol"], periodictable.elements[e["Z"]].symbol)

    def test_atomic_weights(self):
        for e in self.elements:
            with self.subTest(e["symbol"]):
                reference = periodictable.elements[e["Z"]].mass
                if e["symbol"] in REVISED:
                    value, uncertainty, shift = REVISED[e["symbol"]]
                    self.assertLessEqual(abs(e["weight"] - value), uncertainty + 1e-12)
                    self.assertLessEqual(abs(reference - value), shift)
                    continue
                # Half a unit in the last digit of the coarser value.
                digits = min(decimals(e["weight_text"]), decimals(repr(reference)))
                self.assertLessEqual(abs(e["weight"] - reference), 0.5 * 10**-digits + 1e-12,
                                     f"ours {e['weight_text']}, periodictable {reference}")
                if e["mass_number_only"]:
                    self.assertEqual(e["weight"], reference)

    def test_densities_of_solids_and_liquids(self):
        compared = 0
        for e in self.elements:
            reference = periodictable.elements[e["Z"]].density
            if e["gas"] or not reference:
                continue
            compared += 1
            with self.subTest(e["symbol"]):
                bound = DENSITY_DEPARTURES.get(e["symbol"], 0.01)
                self.assertLessEqual(abs(e["density"] / reference - 1), bound,
                                     f"ours {e['density']}, periodictable {reference}")
                if e["symbol"] in DENSITY_DEPARTURES:
                    # A departure listed is one: it is not within 1 %.
                    self.assertGreater(abs(e["density"] / reference - 1), 0.01)
        self.assertGreater(compared, 75)  # At, Fr, Ra, Ac, Cf have no handbook density

    def test_gas_densities_against_the_ideal_gas(self):
        gases = [e for e in self.elements if e["gas"]]
        self.assertEqual({e["symbol"] for e in gases},
                         {"H", "He", "N", "O", "F", "Ne", "Cl", "Ar", "Br", "Kr", "Xe", "Rn"})
        for e in gases:
            with self.subTest(e["symbol"]):
                atoms = 2 if e["symbol"] in DIATOMIC else 1
                ideal = PRESSURE * atoms * periodictable.elements[e["Z"]].mass / (
                    R * TEMPERATURE) * 1e-6  # g/cm3
                bound = GAS_DEPARTURES.get(e["symbol"], 0.01)
                self.assertLessEqual(abs(e["density"] / ideal - 1), bound,
                                     f"ours {e['density']}, ideal gas {ideal:.6g}")


if __name__ == "__main__":
    ElementTable.elements = read_elements(sys.argv.pop(1))
    unittest.main(verbosity=1)
