// The fourteen edit boxes of the window by what they hold.
//
// Each value is the box's number in the window (Edit1 ... Edit14): the inputs
// T, Z, z, A, t, a are Edit1 ... Edit6 and are read in that order; the results
// β², (pv)², χc², χc, b, B, xw, θ are Edit7 ... Edit14 and are written in that
// order.
#pragma once

#include <array>
#include <cstddef>

namespace veltrano {

enum class Box : int {
  T = 1,  // kinetic energy of the projectile, MeV
  Z,      // atomic number of the target
  z,      // charge number of the projectile
  A,      // mass number of the target
  t,      // thickness of the target, mg/cm²
  a,      // mass of the projectile, in units of 938.279 MeV
  beta2,  // β², the square of the velocity ratio
  pv2,    // (pv)², MeV²
  chi2,   // χc², the square of the characteristic angle, rad²
  chi,    // χc, rad
  b,      // the logarithmic thickness parameter
  B,      // the root of B − ln B = b
  xw,     // the width factor
  theta,  // θ, the 1/e angle, degrees
};

// The inputs in reading order and the results in writing order.
inline constexpr std::array<Box, 6> kInputBoxes{Box::T, Box::Z, Box::z, Box::A, Box::t, Box::a};
inline constexpr std::array<Box, 8> kResultBoxes{Box::beta2, Box::pv2, Box::chi2, Box::chi,
                                                 Box::b,     Box::B,   Box::xw,   Box::theta};

// The box's number in the window: 1 for Edit1 ... 14 for Edit14.
constexpr int BoxNumber(Box box) { return static_cast<int>(box); }

// The place of an input box in kInputBoxes (T is 0) and of a result box in
// kResultBoxes (β² is 0).
constexpr std::size_t InputIndex(Box box) {
  return static_cast<std::size_t>(BoxNumber(box) - BoxNumber(kInputBoxes.front()));
}
constexpr std::size_t ResultIndex(Box box) {
  return static_cast<std::size_t>(BoxNumber(box) - BoxNumber(kResultBoxes.front()));
}

}  // namespace veltrano
