// Targets as physicists name them, and the one element the form's chain
// computes them as.
//
// Molière's theory for a compound (Bethe's rule, H. A. Bethe, Phys. Rev. 89
// (1953) 1256; W. T. Scott, Rev. Mod. Phys. 35 (1963) 231): χc² is summed over
// the elements with weights Zᵢ(Zᵢ+1), and ln χa² averaged with the same
// weights. The form computes χc² ∝ Z(Z+1)/A and the screening through
// Z^(1/3)(Z+1)/A = [Z(Z+1)/A]·Z^(−2/3), so a target of nᵢ atoms of element i
// is exactly the element with
//   S = Σ nᵢ Zᵢ(Zᵢ+1) / Σ nᵢ Aᵢ,
//   ln Z_eff = Σ nᵢ Zᵢ(Zᵢ+1) ln Zᵢ / Σ nᵢ Zᵢ(Zᵢ+1),
//   A_eff = Z_eff (Z_eff + 1) / S.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scattering/targets/elements.h"
#include "scattering/targets/materials.h"

namespace veltrano::targets {

struct TargetComponent {
  const Element* element;
  double atoms;         // atoms per formula unit; for a mixture, mol per g
  double massFraction;  // share of the target's mass
  double chiShare;      // share of χc²: nᵢ Zᵢ(Zᵢ+1) / Σ nⱼ Zⱼ(Zⱼ+1)
};

struct Target {
  std::string text;                         // as given, without outer spaces
  const Material* material;                 // the named material, or nullptr
  bool mixture;                             // given by mass fractions
  std::vector<TargetComponent> components;  // one per element, by Z then by A
  std::optional<double> density;            // g/cm³ in use; nullopt when unknown
  std::string densityOrigin;                // "given", "table", "table, at p and T",
                                            // "ideal gas at p and T" or ""
  bool gas;
  double S;                     // Σ nᵢ Zᵢ(Zᵢ+1) / Σ nᵢ Aᵢ, mol/g
  double zEff;                  // the form's Z (exactly Z for one element)
  double aEff;                  // the form's A (the atomic weight for one element)
  double meanExcitationEnergy;  // I, eV: the material's, else Bragg's rule
};

// Reads a target text:
//  - an element symbol ("Au"), a formula with counts, parentheses and decimal
//    counts ("C10H8O4", "Ca5(PO4)3F", "CH1.5"), D and T for ²H and ³H ("CD2");
//  - mass fractions of elements or formulas ("H 0.111894 O 0.888106"), which
//    must add up to 1 within 1e-4;
//  - a named material (Materials()), in any case;
// then optionally a density ("1.39 g/cm3"; also g/cm^3, g/cc, kg/m3, mg/cm3),
// and for a gas a pressure (Pa, hPa, kPa, mbar, bar, atm, Torr) and a
// temperature (K, C, °C): a tabulated gas is scaled from 20 °C and
// 1013.25 hPa, a formula taken as an ideal gas. Throws InputError.
Target ParseTarget(std::string_view text);

// Bethe's rule (above) for atoms nᵢ of elements, in a canonical order, so that
// the order and the splitting of the list do not matter. One element gives
// exactly its Z and atomic weight.
struct EffectiveElement {
  double S;
  double zEff;
  double aEff;
};
EffectiveElement BetheEffectiveElement(const std::vector<TargetComponent>& components);

}  // namespace veltrano::targets
