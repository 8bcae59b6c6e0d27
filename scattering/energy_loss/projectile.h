// A projectile as the energy loss sees it.
#pragma once

#include "scattering/targets/beam.h"

namespace veltrano::energy_loss {

enum class ProjectileKind {
  kElectron,
  kPositron,
  kHeavy  // μ, π, p, d, t, ³He, α and ions: heavier than the electron
};

struct Projectile {
  ProjectileKind kind;
  int z;           // charge number, signed
  int nuclearZ;    // the nucleus' Z (of an ion), 1 for p, d, t, 0 for μ, π, e
  int massNumber;  // 0 for e, μ, π
  double massMeV;  // M c²
  double massInU() const;
};

Projectile MakeProjectile(const targets::Beam& beam);

}  // namespace veltrano::energy_loss
