#include "scattering/energy_loss/projectile.h"

#include <cctype>
#include <cmath>
#include <string>

#include "scattering/energy_loss/physical_constants.h"
#include "scattering/targets/elements.h"

namespace veltrano::energy_loss {
namespace {

// The nucleus' atomic number of a beam with a mass number: an ion's from the
// element symbol after its mass number ("12C 4+"), the light nuclei's from
// their mass number (t and triton are the A = 3 nucleus of hydrogen).
int NuclearZ(const targets::Beam& beam) {
  const std::string& name = beam.name;
  size_t i = 0;
  while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) ++i;
  if (i > 0) {
    size_t end = i;
    while (end < name.size() && std::isalpha(static_cast<unsigned char>(name[end]))) ++end;
    if (const targets::Element* element = targets::FindElement(name.substr(i, end - i)))
      return element->Z;
  }
  std::string first = name.substr(0, name.find(' '));
  for (char& c : first) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (beam.massNumber <= 2 || first == "t" || first == "triton") return 1;
  if (beam.massNumber <= 4) return 2;
  return beam.z;
}

}  // namespace

double Projectile::massInU() const { return massMeV / kAtomicMassUnitMeV; }

Projectile MakeProjectile(const targets::Beam& beam) {
  Projectile projectile{};
  projectile.z = beam.z;
  projectile.massNumber = beam.massNumber;
  projectile.massMeV = beam.restEnergyMeV;
  const bool electronMass = std::fabs(beam.restEnergyMeV - kElectronMassMeV) < 1e-6;
  if (electronMass)
    projectile.kind = beam.z < 0 ? ProjectileKind::kElectron : ProjectileKind::kPositron;
  else
    projectile.kind = ProjectileKind::kHeavy;
  projectile.nuclearZ = beam.massNumber > 0 ? NuclearZ(beam) : 0;
  return projectile;
}

}  // namespace veltrano::energy_loss
