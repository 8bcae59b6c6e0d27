// Degrees and radians: the one place where the distribution converts them.
// Angles are radians inside the core; the tables, the form's θ and the
// window speak degrees.
#pragma once

#include <numbers>

namespace veltrano {

inline constexpr double kDegreesPerRadian = 180 / std::numbers::pi;

constexpr double DegreesFromRadians(double radians) { return radians * kDegreesPerRadian; }
constexpr double RadiansFromDegrees(double degrees) { return degrees / kDegreesPerRadian; }

}  // namespace veltrano
