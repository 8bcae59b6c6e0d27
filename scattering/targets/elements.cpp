#include "scattering/targets/elements.h"

#include <array>

namespace veltrano::targets {
namespace {

// Sources, column by column:
//  - atomicWeight: IUPAC/CIAAW standard atomic weights 2021 (T. Prohaska et
//    al., Pure Appl. Chem. 94 (2022) 573), abridged to five significant digits
//    where IUPAC gives an interval ("conventional" values: H 1.008, C 12.011,
//    N 14.007, O 15.999, Si 28.085, S 32.06, Cl 35.45, Ar 39.95, Pb 207.2 …);
//    elements without a standard atomic weight (massNumberOnly) carry the mass
//    number of their longest-lived isotope, as IUPAC's table prints it in
//    brackets.
//  - density: the densities NIST lists with its stopping-power tables for the
//    elements (ESTAR/PSTAR, M. J. Berger et al., NIST, after ICRU Report 37,
//    1984); gases (and bromine vapour) at 20 °C and 101.325 kPa.
//  - meanExcitationEnergy: ICRU Report 37 (1984), the values NIST's
//    ESTAR/PSTAR use (ICRU Report 49, 1993, keeps them).
// clang-format off
constexpr std::array<Element, 98> kElements{{
    {1, "H", 1.008, "1.008", false, 8.37480e-5, true, 19.2},
    {2, "He", 4.002602, "4.002602", false, 1.66322e-4, true, 41.8},
    {3, "Li", 6.94, "6.94", false, 0.534, false, 40.0},
    {4, "Be", 9.0121831, "9.0121831", false, 1.848, false, 63.7},
    {5, "B", 10.81, "10.81", false, 2.37, false, 76.0},
    {6, "C", 12.011, "12.011", false, 2, false, 78.0},
    {7, "N", 14.007, "14.007", false, 1.16528e-3, true, 82.0},
    {8, "O", 15.999, "15.999", false, 1.33151e-3, true, 95.0},
    {9, "F", 18.998403162, "18.998403162", false, 1.58029e-3, true, 115.0},
    {10, "Ne", 20.1797, "20.1797", false, 8.38505e-4, true, 137.0},
    {11, "Na", 22.98976928, "22.98976928", false, 0.971, false, 149.0},
    {12, "Mg", 24.305, "24.305", false, 1.74, false, 156.0},
    {13, "Al", 26.9815384, "26.9815384", false, 2.6989, false, 166.0},
    {14, "Si", 28.085, "28.085", false, 2.33, false, 173.0},
    {15, "P", 30.973761998, "30.973761998", false, 2.2, false, 173.0},
    {16, "S", 32.06, "32.06", false, 2, false, 180.0},
    {17, "Cl", 35.45, "35.45", false, 2.99473e-3, true, 174.0},
    {18, "Ar", 39.95, "39.95", false, 1.66201e-3, true, 188.0},
    {19, "K", 39.0983, "39.0983", false, 0.862, false, 190.0},
    {20, "Ca", 40.078, "40.078", false, 1.55, false, 191.0},
    {21, "Sc", 44.955907, "44.955907", false, 2.989, false, 216.0},
    {22, "Ti", 47.867, "47.867", false, 4.54, false, 233.0},
    {23, "V", 50.9415, "50.9415", false, 6.11, false, 245.0},
    {24, "Cr", 51.9961, "51.9961", false, 7.18, false, 257.0},
    {25, "Mn", 54.938043, "54.938043", false, 7.44, false, 272.0},
    {26, "Fe", 55.845, "55.845", false, 7.874, false, 286.0},
    {27, "Co", 58.933194, "58.933194", false, 8.9, false, 297.0},
    {28, "Ni", 58.6934, "58.6934", false, 8.902, false, 311.0},
    {29, "Cu", 63.546, "63.546", false, 8.96, false, 322.0},
    {30, "Zn", 65.38, "65.38", false, 7.133, false, 330.0},
    {31, "Ga", 69.723, "69.723", false, 5.904, false, 334.0},
    {32, "Ge", 72.630, "72.630", false, 5.323, false, 350.0},
    {33, "As", 74.921595, "74.921595", false, 5.73, false, 347.0},
    {34, "Se", 78.971, "78.971", false, 4.5, false, 348.0},
    {35, "Br", 79.904, "79.904", false, 7.07210e-3, true, 343.0},
    {36, "Kr", 83.798, "83.798", false, 3.47832e-3, true, 352.0},
    {37, "Rb", 85.4678, "85.4678", false, 1.532, false, 363.0},
    {38, "Sr", 87.62, "87.62", false, 2.54, false, 366.0},
    {39, "Y", 88.905838, "88.905838", false, 4.469, false, 379.0},
    {40, "Zr", 91.224, "91.224", false, 6.506, false, 393.0},
    {41, "Nb", 92.90637, "92.90637", false, 8.57, false, 417.0},
    {42, "Mo", 95.95, "95.95", false, 10.22, false, 424.0},
    {43, "Tc", 98, "98", true, 11.5, false, 428.0},
    {44, "Ru", 101.07, "101.07", false, 12.41, false, 441.0},
    {45, "Rh", 102.90549, "102.90549", false, 12.41, false, 449.0},
    {46, "Pd", 106.42, "106.42", false, 12.02, false, 470.0},
    {47, "Ag", 107.8682, "107.8682", false, 10.5, false, 470.0},
    {48, "Cd", 112.414, "112.414", false, 8.65, false, 469.0},
    {49, "In", 114.818, "114.818", false, 7.31, false, 488.0},
    {50, "Sn", 118.710, "118.710", false, 7.31, false, 488.0},
    {51, "Sb", 121.760, "121.760", false, 6.691, false, 487.0},
    {52, "Te", 127.60, "127.60", false, 6.24, false, 485.0},
    {53, "I", 126.90447, "126.90447", false, 4.93, false, 491.0},
    {54, "Xe", 131.293, "131.293", false, 5.48536e-3, true, 482.0},
    {55, "Cs", 132.90545196, "132.90545196", false, 1.873, false, 488.0},
    {56, "Ba", 137.327, "137.327", false, 3.5, false, 491.0},
    {57, "La", 138.90547, "138.90547", false, 6.154, false, 501.0},
    {58, "Ce", 140.116, "140.116", false, 6.657, false, 523.0},
    {59, "Pr", 140.90766, "140.90766", false, 6.71, false, 535.0},
    {60, "Nd", 144.242, "144.242", false, 6.9, false, 546.0},
    {61, "Pm", 145, "145", true, 7.22, false, 560.0},
    {62, "Sm", 150.36, "150.36", false, 7.46, false, 574.0},
    {63, "Eu", 151.964, "151.964", false, 5.243, false, 580.0},
    {64, "Gd", 157.25, "157.25", false, 7.9004, false, 591.0},
    {65, "Tb", 158.925354, "158.925354", false, 8.229, false, 614.0},
    {66, "Dy", 162.500, "162.500", false, 8.55, false, 628.0},
    {67, "Ho", 164.930329, "164.930329", false, 8.795, false, 650.0},
    {68, "Er", 167.259, "167.259", false, 9.066, false, 658.0},
    {69, "Tm", 168.934219, "168.934219", false, 9.321, false, 674.0},
    {70, "Yb", 173.045, "173.045", false, 6.73, false, 684.0},
    {71, "Lu", 174.9668, "174.9668", false, 9.84, false, 694.0},
    {72, "Hf", 178.486, "178.486", false, 13.31, false, 705.0},
    {73, "Ta", 180.94788, "180.94788", false, 16.654, false, 718.0},
    {74, "W", 183.84, "183.84", false, 19.3, false, 727.0},
    {75, "Re", 186.207, "186.207", false, 21.02, false, 736.0},
    {76, "Os", 190.23, "190.23", false, 22.57, false, 746.0},
    {77, "Ir", 192.217, "192.217", false, 22.42, false, 757.0},
    {78, "Pt", 195.084, "195.084", false, 21.45, false, 790.0},
    {79, "Au", 196.966570, "196.966570", false, 19.32, false, 790.0},
    {80, "Hg", 200.592, "200.592", false, 13.546, false, 800.0},
    {81, "Tl", 204.38, "204.38", false, 11.72, false, 810.0},
    {82, "Pb", 207.2, "207.2", false, 11.35, false, 823.0},
    {83, "Bi", 208.98040, "208.98040", false, 9.747, false, 823.0},
    {84, "Po", 209, "209", true, 9.32, false, 830.0},
    {85, "At", 210, "210", true, 9.32, false, 825.0},
    {86, "Rn", 222, "222", true, 9.06662e-3, true, 794.0},
    {87, "Fr", 223, "223", true, 1, false, 827.0},
    {88, "Ra", 226, "226", true, 5, false, 826.0},
    {89, "Ac", 227, "227", true, 10.07, false, 841.0},
    {90, "Th", 232.0377, "232.0377", false, 11.72, false, 847.0},
    {91, "Pa", 231.03588, "231.03588", false, 15.37, false, 878.0},
    {92, "U", 238.02891, "238.02891", false, 18.95, false, 890.0},
    {93, "Np", 237, "237", true, 20.25, false, 902.0},
    {94, "Pu", 244, "244", true, 19.84, false, 921.0},
    {95, "Am", 243, "243", true, 13.67, false, 934.0},
    {96, "Cm", 247, "247", true, 13.51, false, 939.0},
    {97, "Bk", 247, "247", true, 14, false, 952.0},
    {98, "Cf", 251, "251", true, 10, false, 966.0},
}};
// clang-format on

// ²H and ³H: atomic masses of AME 2020 (M. Wang et al., Chin. Phys. C 45
// (2021) 030003); density of the molecular gas D₂ and T₂ at 20 °C and
// 101.325 kPa as an ideal gas (ρ = pM/RT, R = 8.314462618 J/(mol K));
// I of hydrogen (ICRU Report 37).
constexpr Element kDeuterium{1,     "D",        2.014101777844, "2.014101777844",
                             false, 1.67457e-4, true,           19.2};
constexpr Element kTritium{1, "T", 3.01604928132, "3.01604928132", false, 2.50762e-4, true, 19.2};

}  // namespace

std::span<const Element> Elements() { return kElements; }
const Element& Deuterium() { return kDeuterium; }
const Element& Tritium() { return kTritium; }

const Element* FindElement(std::string_view symbol) {
  if (symbol == kDeuterium.symbol) return &kDeuterium;
  if (symbol == kTritium.symbol) return &kTritium;
  for (const Element& element : kElements)
    if (element.symbol == symbol) return &element;
  return nullptr;
}

const Element* ElementOfZ(int Z) {
  if (Z < 1 || Z > static_cast<int>(kElements.size())) return nullptr;
  return &kElements[static_cast<size_t>(Z - 1)];
}

}  // namespace veltrano::targets
