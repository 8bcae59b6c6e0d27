// The chemical elements H … Cf (Z = 1 … 98) and the hydrogen isotopes D and T,
// as targets are made of them.
#pragma once

#include <span>
#include <string_view>

namespace veltrano::targets {

struct Element {
  int Z;                              // atomic number
  std::string_view symbol;            // "H" … "Cf", and "D", "T"
  double atomicWeight;                // g/mol: standard atomic weight
  std::string_view atomicWeightText;  // the tabulated digits of atomicWeight
  bool massNumberOnly;                // no standard atomic weight: the mass
                                      // number of the longest-lived isotope
  double density;                     // g/cm³; gases at 20 °C and 1013.25 hPa
  bool gas;                           // density is that of the gas
  double meanExcitationEnergy;        // I, eV (for the energy loss)
};

// Z = 1 … 98 in order: Elements()[Z - 1].Z == Z.
std::span<const Element> Elements();

// Deuterium ²H and tritium ³H, which formulas write D and T.
const Element& Deuterium();
const Element& Tritium();

// The element of a symbol, spelled exactly ("Co", not "CO"); D and T are
// found too. nullptr when there is none.
const Element* FindElement(std::string_view symbol);

// The element of an atomic number 1 … 98, else nullptr.
const Element* ElementOfZ(int Z);

}  // namespace veltrano::targets
