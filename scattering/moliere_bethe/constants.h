// Physical constants of the scattering model (CODATA 2018).
#pragma once

namespace veltrano::moliere_bethe {

inline constexpr double kFineStructure = 7.2973525693e-3;               // α
inline constexpr double kHbarCMeVFm = 197.3269804;                      // ħc, MeV fm
inline constexpr double kBohrRadiusFm = 52917.721090;                   // a₀, fm
inline constexpr double kClassicalElectronRadiusCm = 2.8179403262e-13;  // r_e
inline constexpr double kAvogadro = 6.02214076e23;                      // N_A, 1/mol
inline constexpr double kSpeedOfLightCmPerS = 2.99792458e10;            // c

// χc² = kChiCSquaredConstant z² Σ wᵢ Zᵢ(Zᵢ+1)/Aᵢ ∫ ds/(pv)², s in g/cm², pv in
// MeV, χc in rad: 4π N_A e⁴ = 4π N_A (r_e m_e c²)² in these units, 0.1569 as
// Bethe (Phys. Rev. 89 (1953) 1256) and Hanson et al. (Phys. Rev. 84 (1951)
// 634) write it.
inline constexpr double kChiCSquaredConstant = 0.1569;

// The Thomas–Fermi radius a_TF = 0.885 a₀ Z^(−1/3); χ₀ = ħ/(p a_TF), so
// χ₀ = kScreeningMomentumMeV Z^(1/3) / (pc in MeV).
inline constexpr double kThomasFermiFactor = 0.885;
inline constexpr double kScreeningMomentumMeV = kHbarCMeVFm / (kThomasFermiFactor * kBohrRadiusFm);

// ln 1.167 to the four decimals the transport solution's Ω₀ = exp(B − ln B +
// 0.1544) and the form's b use: the model's b = ln(χc²/χa²) − 0.1544.
inline constexpr double kLog1167 = 0.1544;

}  // namespace veltrano::moliere_bethe
