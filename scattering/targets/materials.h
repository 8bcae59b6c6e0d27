// Named target materials: foils, windows, backings and counter gases.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace veltrano::targets {

struct Material {
  std::string_view name;         // as the tables and the window show it
  std::string_view aliases;      // other names, separated by '|'
  std::string_view composition;  // a formula ("C10H8O4") or mass fractions
                                 // ("N 0.755268 O 0.231781 …"), as a target
                                 // text would spell it
  double density;                // g/cm³; gases at 20 °C and 1013.25 hPa
  bool gas;
  double meanExcitationEnergy;  // I, eV; 0 where no value is tabulated
                                // (Bragg's additivity rule gives one)
  std::string_view source;      // where composition, density and I come from
};

std::span<const Material> Materials();

// The material whose name or alias is `name`, compared without regard to
// case (ASCII); nullptr when there is none.
const Material* FindMaterial(std::string_view name);

// The names of the materials nearest to a mistyped name, for a message:
// "Kapton", "PE or PP"; "" when none is near. `words` are the text's words
// from where the name begins; the name may take one or more of them
// ("stainles steel"). Near means a few letters added, dropped, changed or
// swapped (fewer for short names), without regard to case.
std::string NearestMaterialNames(std::span<const std::string_view> words);

}  // namespace veltrano::targets
