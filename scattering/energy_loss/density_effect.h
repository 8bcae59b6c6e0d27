// The density effect δ of the stopping number: the polarisation of the medium
// screens distant collisions of fast particles.
//
// Sternheimer's parameterisation (R. M. Sternheimer, M. J. Berger and
// S. M. Seltzer, Atomic Data and Nuclear Data Tables 30 (1984) 261), with
// X = log₁₀(βγ):
//   δ = 2 ln10 · X − C̄                           X ≥ X₁
//   δ = 2 ln10 · X − C̄ + a (X₁ − X)^m            X₀ ≤ X < X₁
//   δ = δ₀ · 10^(2 (X − X₀))                      X < X₀ (δ₀ = 0 but for conductors)
// where −C̄ = 2 ln(I / ħω_p) + 1 and ħω_p = 28.816 eV √(ρ ⟨Z/A⟩), ρ in g/cm³.
#pragma once

#include <optional>
#include <string_view>

namespace veltrano::energy_loss {

struct DensityEffectParameters {
  double minusC;  // −C̄
  double x0;
  double x1;
  double a;
  double m;
  double delta0;
};

// δ at βγ.
double DensityEffect(const DensityEffectParameters& parameters, double betaGamma);

// ħω_p in eV of a medium of density ρ (g/cm³) and electrons per mass ⟨Z/A⟩
// (mol/g).
double PlasmaEnergyEV(double density, double zOverA);

// The published Sternheimer–Berger–Seltzer parameters of an element (by its
// symbol) or a named material (by its name in the material table), at the
// density of the element and material tables; nullopt where none is
// tabulated here.
struct TabulatedDensityEffect {
  DensityEffectParameters parameters;
  double meanExcitationEnergy;  // the I (eV) the parameters were fitted with
  double density;               // the density (g/cm³) they hold for
};
std::optional<TabulatedDensityEffect> SternheimerBergerSeltzer(std::string_view name);

// The general rule of R. M. Sternheimer and R. F. Peierls, Phys. Rev. B 3
// (1971) 3681, for a medium of mean excitation energy I (eV) and plasma
// energy ħω_p (eV), condensed or gaseous.
DensityEffectParameters SternheimerPeierls(double meanExcitationEnergy, double plasmaEnergy,
                                           bool gas);

// Parameters for the same medium at `ratio` times the density they were
// given for (a gas at another pressure or temperature): Sternheimer's
// scaling −C̄ → −C̄ − ln(ratio), X₀,₁ → X₀,₁ − ½ log₁₀(ratio); a, m, δ₀ kept.
DensityEffectParameters RescaledForDensity(const DensityEffectParameters& parameters, double ratio);

}  // namespace veltrano::energy_loss
