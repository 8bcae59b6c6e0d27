// What a detector plane at a distance L behind the foil sees: a particle
// that leaves at the polar angle θ and the azimuth φ lands at
// L tan θ (cos φ, sin φ). The share on a centred circle of radius r is
// F(arctan(r/L)); on a centred rectangle, or on a strip |x| < X, it is the
// integral of the density over that region of the plane, where no particle
// scattered past 90° arrives; the spot radii hold a given share of the beam.
// The displacement inside the foil is left out (it matters only where the
// foil is not thin against L; see LateralDisplacementRms). Lengths are
// metres.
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

// The spot along x: where the particles land across the plane, whatever
// their y (x = L tan θ cos φ). The share with |x| < halfWidth, the
// unscattered spike included (halfWidth ≥ 0; 1e-10 absolute), and the
// scattered particles' density per metre of x (1e-10 relative; the spike
// left out). Both count only what reaches the plane, below 90°.
double SpotShareWithinX(const AngularDistribution& distribution, double distance, double halfWidth);
double SpotDensityAlongX(const AngularDistribution& distribution, double distance, double x);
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
