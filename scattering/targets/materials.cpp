#include "scattering/targets/materials.h"

#include "scattering/targets/edit_distance.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace veltrano::targets {
namespace {

// "NIST": the material compositions, densities and mean excitation energies
// of NIST's stopping-power tables ESTAR/PSTAR (M. J. Berger et al.), after
// ICRU Report 37 (1984) and ICRU Report 49 (1993). "Ideal gas": ρ = pM/(RT)
// at 20 °C and 101.325 kPa with the molar mass M of the formula
// (R = 8.314462618 J/(mol K)).
// clang-format off
constexpr std::array<Material, 33> kMaterials{{
    {"water", "H2O|water, liquid", "H2O", 1.0, false, 75.0,
     "NIST (Water, Liquid)"},
    {"air", "dry air|air, dry", "C 0.000124 N 0.755268 O 0.231781 Ar 0.012827", 1.20479e-3, true, 85.7,
     "NIST (Air, Dry, near sea level)"},
    {"polyethylene", "PE", "C2H4", 0.94, false, 57.4,
     "NIST (Polyethylene)"},
    {"polypropylene", "PP", "C3H6", 0.90, false, 56.5,
     "NIST (Polypropylene)"},
    {"polystyrene", "PS", "C8H8", 1.06, false, 68.7,
     "NIST (Polystyrene)"},
    {"PMMA", "lucite|perspex|plexiglas|plexiglass|acrylic", "C5H8O2", 1.19, false, 74.0,
     "NIST (Polymethyl Methacrylate)"},
    {"PTFE", "teflon", "C2F4", 2.2, false, 99.1,
     "NIST (Polytetrafluoroethylene)"},
    {"Mylar", "PET|polyethylene terephthalate", "C10H8O4", 1.4, false, 78.7,
     "NIST (Polyethylene Terephthalate, Mylar)"},
    {"Kapton", "polyimide", "C22H10N2O5", 1.42, false, 79.6,
     "NIST (Kapton Polyimide Film)"},
    {"CH2", "", "CH2", 0.94, false, 57.4,
     "NIST (Polyethylene)"},
    {"CD2", "deuterated polyethylene", "CD2", 1.075, false, 57.4,
     "formula; density: polyethylene's (NIST) at the same number of molecules per volume, "
     "0.94 x M(CD2)/M(CH2); I of polyethylene (NIST)"},
    {"nylon-6", "nylon6|nylon|nylon 6", "C6H11NO", 1.14, false, 63.9,
     "NIST (Nylon, type 6 and type 6/6)"},
    {"PVT", "polyvinyltoluene|vinyltoluene|plastic scintillator", "H 0.085 C 0.915", 1.032, false, 64.7,
     "NIST (Plastic Scintillator, Vinyltoluene based)"},
    {"Havar", "", "Co 0.42 Cr 0.195 Ni 0.127 W 0.027 Mo 0.022 Mn 0.016 C 0.002 Fe 0.191", 8.3, false, 0.0,
     "nominal composition and density of the alloy (Hamilton Precision Metals, Havar data sheet)"},
    {"SS304", "stainless steel|stainless steel 304|stainless-steel-304|steel 304|AISI 304",
     "C 0.0004 Si 0.005 P 0.00023 S 0.00015 Cr 0.19 Mn 0.01 Fe 0.70173 Ni 0.0925", 8.0, false, 0.0,
     "PNNL-15870 Rev. 1, Compendium of Material Composition Data (Steel, Stainless 304)"},
    {"brass", "cartridge brass|C26000", "Cu 0.7 Zn 0.3", 8.53, false, 0.0,
     "cartridge brass C26000, nominal (ASM Handbook, Vol. 2)"},
    {"Al2O3", "aluminium oxide|aluminum oxide|alumina|sapphire", "Al2O3", 3.97, false, 145.2,
     "NIST (Aluminum Oxide)"},
    {"SiO2", "silicon dioxide|silica|quartz", "SiO2", 2.32, false, 139.2,
     "NIST (Silicon Dioxide)"},
    {"Si3N4", "silicon nitride", "Si3N4", 3.17, false, 0.0,
     "formula; density: CRC Handbook of Chemistry and Physics (silicon nitride)"},
    {"LiF", "lithium fluoride", "LiF", 2.635, false, 94.0,
     "NIST (Lithium Fluoride)"},
    {"P10", "P-10|P10 gas", "Ar0.9C0.1H0.4", 1.56139e-3, true, 0.0,
     "90 % argon and 10 % methane by volume; density: ideal gas"},
    {"isobutane", "iC4H10|i-C4H10|2-methylpropane", "C4H10", 2.41628e-3, true, 48.3,
     "formula; density: ideal gas; I: NIST (Butane)"},
    {"CF4", "tetrafluoromethane|carbon tetrafluoride", "CF4", 3.65846e-3, true, 0.0,
     "formula; density: ideal gas"},
    {"CsI", "cesium iodide|caesium iodide", "CsI", 4.51, false, 553.1,
     "NIST (Cesium Iodide)"},
    {"NaI", "sodium iodide", "NaI", 3.667, false, 452.0,
     "NIST (Sodium Iodide)"},
    {"BGO", "bismuth germanate|bismuth germanium oxide|Bi4Ge3O12", "Bi4Ge3O12", 7.13, false, 534.1,
     "NIST (Bismuth Germanium Oxide)"},
    {"G10", "G-10|FR4|FR-4|glass epoxy", "SiO2 0.6 C11H12O3 0.4", 1.82, false, 0.0,
     "a model of the laminate: 60 % glass (as SiO2) and 40 % bisphenol-A epoxy (C11H12O3) by "
     "mass; density: the specific gravity of NEMA grade G10/FR4 (MIL-I-24768/2 and /27), 1.82"},
    {"graphite", "", "C", 1.7, false, 78.0,
     "NIST (Graphite)"},
    {"amorphous carbon", "carbon", "C", 2.0, false, 78.0,
     "NIST (Carbon, Amorphous), as NIST's element table gives carbon"},
    {"diamond", "", "C", 3.515, false, 0.0,
     "formula; density: CRC Handbook of Chemistry and Physics (diamond); I: carbon's by Bragg's "
     "rule, 78 eV (ICRU 37)"},
    {"Ti-6Al-4V", "Ti6Al4V|Ti64|titanium grade 5", "Ti 0.9 Al 0.06 V 0.04", 4.43, false, 0.0,
     "nominal composition of ASTM B265 grade 5 (5.5-6.75 % Al, 3.5-4.5 % V, balance Ti) and its "
     "density (ASM Handbook, Vol. 2)"},
    {"helium", "helium gas", "He", 1.66322e-4, true, 41.8,
     "NIST (Helium)"},
    {"Ar/CO2 70/30", "Ar/CO2|ArCO2|Ar-CO2|Ar/CO2 70:30", "Ar0.7C0.3O0.6", 1.71139e-3, true, 0.0,
     "70 % argon and 30 % carbon dioxide by volume; density: ideal gas"},
}};
// clang-format on

std::string Lowered(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// Every name and alias in lower case, sorted, with its material.
using NameIndex = std::vector<std::pair<std::string, const Material*>>;

const NameIndex& Names() {
  static const NameIndex kNames = [] {
    NameIndex names;
    for (const Material& material : kMaterials) {
      names.emplace_back(Lowered(material.name), &material);
      std::string_view aliases = material.aliases;
      while (!aliases.empty()) {
        const size_t bar = aliases.find('|');
        names.emplace_back(Lowered(aliases.substr(0, bar)), &material);
        aliases = bar == std::string_view::npos ? std::string_view() : aliases.substr(bar + 1);
      }
    }
    std::sort(names.begin(), names.end());
    return names;
  }();
  return kNames;
}

constexpr size_t kLongestName = 32;

}  // namespace

std::span<const Material> Materials() { return kMaterials; }

const Material* FindMaterial(std::string_view name) {
  if (name.empty() || name.size() > kLongestName) return nullptr;
  const std::string lower = Lowered(name);
  const NameIndex& names = Names();
  const auto found = std::lower_bound(names.begin(), names.end(), lower,
                                      [](const std::pair<std::string, const Material*>& entry,
                                         const std::string& key) { return entry.first < key; });
  return found != names.end() && found->first == lower ? found->second : nullptr;
}

}  // namespace veltrano::targets

namespace veltrano::targets {

std::string NearestMaterialNames(std::span<const std::string_view> words) {
  size_t best = std::string::npos;
  std::vector<const Material*> nearest;
  std::string typed;
  for (size_t k = 0; k < words.size() && k < 4; ++k) {
    if (k > 0) typed += ' ';
    typed += Lowered(words[k]);
    if (typed.size() > kLongestName) break;
    for (const auto& [name, material] : Names()) {
      const size_t distance = EditDistance(typed, name);
      if (distance == 0 || distance > SuggestionTolerance(std::min(typed.size(), name.size())))
        continue;
      if (distance < best) {
        best = distance;
        nearest.clear();
      }
      if (distance == best && std::find(nearest.begin(), nearest.end(), material) == nearest.end())
        nearest.push_back(material);
    }
  }
  std::string names;
  for (size_t i = 0; i < nearest.size() && i < 3; ++i) {
    if (i > 0) names += i + 1 == std::min<size_t>(nearest.size(), 3) ? " or " : ", ";
    names += nearest[i]->name;
  }
  return names;
}

}  // namespace veltrano::targets
