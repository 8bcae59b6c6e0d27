// One block of the distribution's TSV table, as `veltrano-batch
// --distribution` prints it and the distribution window exports it.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "scattering/distribution/angular_distribution.h"
#include "scattering/distribution/detector.h"
#include "scattering/distribution/distribution_source.h"

namespace veltrano {

// The format of the block, which its first line names ("# format 2"): 2
// for the columns of the transport solution with moliere_relative beside
// them; files without the line are of format 1, whose density columns held
// Molière's expansion.
inline constexpr int kDistributionFormat = 2;

// The "# format N" line, then the "# line N: ..." line (χc, B, θ, the curve's 1/e angle, the
// unscattered share, and notes where Molière's expansion fails or the table leaves small angles),
// with a detector the "# detector: ..." line, the header and the rows (with a detector, two more
// columns for the projected angle). Where the foil's geometric thickness (metres) is given, the
// detector line ends with σx, the rms displacement inside the foil (LateralDisplacementRms with the
// curve's θ₀); without it that displacement is neglected. With no source, or where the numbers
// would leave the range of a double, the first line gives the reason and the block has no rows.
// Numbers always use "." with no grouping and 15 significant digits. Blocks are separated by the
// caller.
// Why the source's numbers give no table at all (θ, B or χc beyond its
// range), before anything is computed; nullopt when they do. The block's
// "no distribution: " line gives the same reason.
std::optional<std::string> WhyNoTable(const DistributionSource& source);

// Why the table of this distribution for the form's θ (degrees) would have
// a density beyond the range of a double; nullopt when it would not.
std::optional<std::string> WhyNoDensities(const AngularDistribution& distribution,
                                          double formThetaDegrees);

void WriteDistributionBlock(std::ostream& out, long lineNumber,
                            const std::optional<DistributionSource>& source,
                            const std::string& failure,
                            const std::optional<Detector>& detector = std::nullopt,
                            std::optional<double> foilThicknessMetres = std::nullopt);

}  // namespace veltrano
