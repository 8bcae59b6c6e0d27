// The distribution as one TSV block, for programs: "." and no grouping.
#include "scattering/distribution/distribution_block.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <ostream>
#include <stdexcept>
#include <string>

#include "scattering/distribution/angle_units.h"
#include "scattering/distribution/distribution_table.h"
#include "scattering/distribution/table_notes.h"

namespace veltrano {

namespace {

// 15 significant digits, shortest form, "." whatever the locale.
std::string PlainNumber(double value) {
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::general, 15);
  return std::string(buffer.data(), result.ptr);
}

// The smallest form's θ whose table steps (θ/50) are still normal doubles.
constexpr double kSmallestThetaDegrees = 1e-280;

void WriteHeader(std::ostream& out, bool projected) {
  for (size_t i = 0; i < kDistributionColumns.size(); ++i)
    out << (i > 0 ? "\t" : "") << kDistributionColumns[i].name;
  if (projected)
    for (const DistributionColumn& column : kProjectedColumns) out << '\t' << column.name;
  out << '\n';
}

void WriteRows(std::ostream& out, const std::vector<DistributionRow>& rows, bool projected) {
  for (const DistributionRow& row : rows) {
    for (size_t i = 0; i < kDistributionColumns.size(); ++i)
      out << (i > 0 ? "\t" : "") << PlainNumber(row.*kDistributionColumns[i].field);
    if (projected)
      for (const DistributionColumn& column : kProjectedColumns)
        out << '\t' << PlainNumber(row.*column.field);
    out << '\n';
  }
}

std::string DescribeAperture(const Aperture& aperture) {
  if (aperture.shape == Aperture::Shape::kCircle)
    return "circle r=" + PlainNumber(aperture.radius) + " m";
  return "rectangle " + PlainNumber(aperture.width) + " m x " + PlainNumber(aperture.height) + " m";
}

void WriteDetectorLine(std::ostream& out, const AngularDistribution& distribution,
                       const Detector& detector, std::optional<double> foilThicknessMetres) {
  const DetectorView view = ViewOnDetector(distribution, detector);
  out << "# detector: L=" << PlainNumber(detector.distance)
      << " m, aperture=" << DescribeAperture(detector.aperture) << ", on=" << PlainNumber(view.on)
      << ", off=" << PlainNumber(view.off);
  for (size_t i = 0; i < kSpotShares.size(); ++i)
    out << ", r" << std::lround(kSpotShares[i] * 100) << '=' << PlainNumber(view.spotRadii[i])
        << " m";
  if (foilThicknessMetres)
    out << ", sigma_x="
        << PlainNumber(
               LateralDisplacementRms(distribution.ProjectedRmsAngle(), *foilThicknessMetres))
        << " m";
  out << '\n';
}

}  // namespace

std::optional<std::string> WhyNoTable(const DistributionSource& source) {
  if (!(source.formThetaDegrees >= kSmallestThetaDegrees) ||
      !std::isfinite(source.formThetaDegrees))
    return "theta = " + ShortNumber(source.formThetaDegrees) +
           " deg is beyond the range of this table";
  if (TableAnglesDegrees(source.formThetaDegrees).size() < 2)
    return "theta = " + PlainNumber(source.formThetaDegrees) +
           " deg leaves no angle of this table but 0 below " + PlainNumber(kTableLastDegrees) +
           " deg";
  if (!(source.B >= 1))
    return "B = " + ShortNumber(source.B) + " is below 1, where the distribution has no meaning";
  if (!(source.B <= TransportSolution::kLargestB))
    return "B = " + ShortNumber(source.B) + " is beyond the range of this table";
  if (!(std::isfinite(source.chiC) && source.chiC > 0 &&
        std::isfinite(source.chiC * std::sqrt(source.B))))
    return "chi_c = " + ShortNumber(source.chiC) + " rad is beyond the range of this table";
  return std::nullopt;
}

// The density must be a normal double at 0° and at the table's last angle,
// the single-scattering tail finite after 0°.
std::optional<std::string> WhyNoDensities(const AngularDistribution& distribution,
                                          double formThetaDegrees) {
  const double lastRadians = RadiansFromDegrees(TableAnglesDegrees(formThetaDegrees).back());
  const long double chiC = distribution.ChiC();
  const long double perSr = 1 / (2 * std::numbers::pi_v<long double> * chiC * chiC *
                                 static_cast<long double>(distribution.B()));
  const TransportSolution& transport = distribution.Transport();
  const long double atZero = perSr * transport.Density(0);
  if (!(atZero <= std::numeric_limits<double>::max()))
    return "density_per_sr = " + ShortNumber(atZero) +
           " per sr at 0 deg is beyond the range of a double (chi_c = " + ShortNumber(chiC) +
           " rad)";
  // The single-scattering tail 2/(Bϑ⁴) at the first angle after 0° (θ/50).
  const double firstRadians = RadiansFromDegrees(formThetaDegrees) / 50;
  if (!std::isfinite(distribution.SingleScatteringRelative(firstRadians)))
    return "theta = " + ShortNumber(formThetaDegrees) +
           " deg is beyond the range of this table against chi_c = " + ShortNumber(chiC) + " rad";
  const long double atLast = perSr * transport.Density(distribution.ReducedAngle(lastRadians));
  if (atLast > 0 && atLast < std::numeric_limits<double>::min())
    return "density_per_sr = " + ShortNumber(atLast) + " per sr at " +
           PlainNumber(DegreesFromRadians(lastRadians)) +
           " deg is below the range of a double (chi_c = " + ShortNumber(chiC) + " rad)";
  return std::nullopt;
}

void WriteDistributionBlock(std::ostream& out, long lineNumber,
                            const std::optional<DistributionSource>& source,
                            const std::string& failure, const std::optional<Detector>& detector,
                            std::optional<double> foilThicknessMetres) {
  out << "# format " << kDistributionFormat << '\n';
  out << "# line " << std::to_string(lineNumber) << ": ";
  if (!source) {
    out << "no distribution: " << failure << '\n';
    return;
  }
  if (const std::optional<std::string> why = WhyNoTable(*source)) {
    out << "no distribution: " << *why << '\n';
    return;
  }
  const AngularDistribution distribution(source->chiC, source->B);
  if (const std::optional<std::string> why =
          WhyNoDensities(distribution, source->formThetaDegrees)) {
    out << "no distribution: " << *why << '\n';
    return;
  }
  const bool projected = detector.has_value();
  const std::vector<DistributionRow> rows =
      Tabulate(distribution, source->formThetaDegrees,
               projected ? TableColumns::kWithProjected : TableColumns::kSpaceAngle);
  out << "chi_c=" << PlainNumber(source->chiC) << " rad, B=" << PlainNumber(source->B)
      << ", theta=" << PlainNumber(source->formThetaDegrees)
      << " deg (form), theta_1/e=" << PlainNumber(DegreesFromRadians(distribution.OneOverEAngle()))
      << " deg (curve), unscattered=" << PlainNumber(distribution.Unscattered());
  const TableNotes notes = NotesOnTable(distribution, source->formThetaDegrees);
  if (notes.moliereUntrusted)
    out << "; B < " << PlainNumber(kMoliereTrustedFromB)
        << ": Molière's expansion (moliere_relative) is not trusted here";
  if (notes.moliereNegativeFromDegrees)
    out << "; Molière's expansion negative from θ = "
        << PlainNumber(*notes.moliereNegativeFromDegrees) << " deg";
  if (notes.smallAngleTheoryEndsDegrees)
    out << "; beyond " << PlainNumber(*notes.smallAngleTheoryEndsDegrees)
        << " deg the small-angle theory does not hold";
  if (notes.rowsStopAtDegrees)
    out << "; rows stop at " << PlainNumber(*notes.rowsStopAtDegrees) << " deg";
  out << '\n';
  if (detector) WriteDetectorLine(out, distribution, *detector, foilThicknessMetres);
  WriteHeader(out, projected);
  WriteRows(out, rows, projected);
}

}  // namespace veltrano
