// What a detector plane at a distance L behind the foil sees: a particle
// that leaves at the projected angles (θx, θy) lands at (L tan θx, L tan θy).
// The share on a centred circle of radius r is F(arctan(r/L)); on a centred
// rectangle it is the integral of the (radially symmetric) two-dimensional
// density over it; the spot radii hold a given share of the beam. The
// displacement inside the foil is left out (it matters only where the foil
// is not thin against L; see LateralDisplacementRms). Lengths are metres.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "scattering/distribution/angular_distribution.h"

namespace veltrano {

struct Aperture {
  enum class Shape { kCircle, kRectangle };
  Shape shape = Shape::kCircle;
  double radius = 0;  // circle
  double width = 0;   // rectangle, along x
  double height = 0;  // rectangle, along y
};

struct Detector {
  double distance = 0;  // L
  Aperture aperture;
};

// The shares whose spot radii the detector line gives.
inline constexpr std::array<double, 5> kSpotShares{0.50, 0.68, 0.90, 0.95, 0.99};

struct DetectorView {
  double on = 0;   // the share on the aperture, the unscattered share included
  double off = 0;  // 1 − on, computed as such (accurate when on is near 1)
  std::array<double, kSpotShares.size()> spotRadii{};  // radius holding each share, at L
};

// Needs L > 0 and an aperture of positive finite size (std::invalid_argument).
// Accurate to 1e-10 absolute for the shares; a radius is +inf where the
// share is reached only beyond 90°.
DetectorView ViewOnDetector(const AngularDistribution& distribution, const Detector& detector);

double ShareOnCircle(const AngularDistribution& distribution, double distance, double radius);
double ShareOnRectangle(const AngularDistribution& distribution, double distance, double width,
                        double height);
// The share within the space angle θ is `share` (0 where the unscattered
// spike alone holds it).
double SpotRadius(const AngularDistribution& distribution, double distance, double share);

// σx = θ₀ t / √3: the rms lateral displacement at the back of a uniform foil
// of thickness t (metres), θ₀ the rms projected angle.
double LateralDisplacementRms(double projectedRmsAngle, double thickness);

// "L,APERTURE" as the batch program's --detector takes it: a length, a
// comma, then a radius ("1m,5mm") or WIDTHxHEIGHT ("1m,10mmx20mm"); lengths
// are a plain decimal number ("." as the decimal point) and a unit, m, cm or
// mm. nullopt and `error` says why for anything else.
std::optional<Detector> ParseDetector(std::string_view text, std::string& error);

}  // namespace veltrano
