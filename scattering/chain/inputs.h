// The six inputs of the chain in physical units, and how the six input texts
// are read into them.
#pragma once

#include <array>
#include <string_view>

#include "scattering/numbers/number_format.h"

namespace veltrano {

// The inputs in reading order T, Z, z, A, t, a, each an extended value.
struct Inputs {
  long double T = 0;  // kinetic energy of the projectile, MeV
  long double Z = 0;  // atomic number of the target
  long double z = 0;  // charge number of the projectile
  long double A = 0;  // mass number of the target
  long double t = 0;  // thickness of the target, mg/cm²
  long double a = 0;  // mass of the projectile in units of 938.279 MeV
};

// Reads the texts in the order T, Z, z, A, t, a; the first text that is not a
// number throws EConvertError ("'<text>' is not a valid floating point
// value") and the texts after it are not read.
Inputs ReadInputs(const std::array<std::string_view, 6>& texts, const NumberFormat& format);

}  // namespace veltrano
