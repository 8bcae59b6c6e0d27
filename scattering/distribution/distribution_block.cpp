// The distribution as one TSV block, for programs: "." and no grouping.
#include <array>
#include <charconv>
#include <numbers>
#include <ostream>
#include <string>

#include "scattering/distribution/angular_distribution.h"

namespace veltrano {

namespace {

// 15 significant digits, shortest form, "." whatever the locale.
std::string PlainNumber(double value) {
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::general, 15);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace

void WriteDistributionBlock(std::ostream& out, long lineNumber,
                            const std::optional<DistributionSource>& source,
                            const std::string& failure) {
  out << "# line " << std::to_string(lineNumber) << ": ";
  if (!source) {
    out << "no distribution: " << failure << '\n';
    return;
  }
  const AngularDistribution distribution(source->chiC, source->B);
  out << "chi_c=" << PlainNumber(source->chiC) << " rad, B=" << PlainNumber(source->B)
      << ", theta=" << PlainNumber(source->formThetaDegrees) << " deg (form), theta_1/e="
      << PlainNumber(distribution.OneOverEAngle() * 180 / std::numbers::pi) << " deg (curve)";
  if (!distribution.Trusted())
    out << "; B < " << PlainNumber(kMoliereTrustedFromB)
        << ": the expansion is not trusted here, shown all the same";
  out << '\n';
  for (size_t i = 0; i < kDistributionColumns.size(); ++i)
    out << (i > 0 ? "\t" : "") << kDistributionColumns[i].name;
  out << '\n';
  for (const DistributionRow& row : Tabulate(distribution, source->formThetaDegrees)) {
    for (size_t i = 0; i < kDistributionColumns.size(); ++i)
      out << (i > 0 ? "\t" : "") << PlainNumber(row.*kDistributionColumns[i].field);
    out << '\n';
  }
}

}  // namespace veltrano
