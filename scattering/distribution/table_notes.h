// What a reader of the distribution's table is told beside it: the batch
// program's "# line" notes and the distribution window's notes are both
// made from these, so they never disagree.
#pragma once

#include <optional>

#include "scattering/distribution/angular_distribution.h"

namespace veltrano {

// Beyond this angle the small-angle theory (sin θ ≈ θ) is off by more than
// 2 % in the solid angle.
inline constexpr double kSmallAngleLimitDegrees = 20;

struct TableNotes {
  // B is below kMoliereTrustedFromB: Molière's expansion is not to be
  // trusted, the transport solution holds all the same.
  bool moliereUntrusted = false;
  // Where Molière's expansion first goes negative within the table.
  std::optional<double> moliereNegativeFromDegrees;
  // The table reaches beyond kSmallAngleLimitDegrees: the limit, where the
  // small-angle theory stops holding.
  std::optional<double> smallAngleTheoryEndsDegrees;
  // The table's rows (to ten times the form's θ) are cut at this angle.
  std::optional<double> rowsStopAtDegrees;
};

// The notes on the table of `distribution` for the form's θ (degrees).
TableNotes NotesOnTable(const AngularDistribution& distribution, double formThetaDegrees);

}  // namespace veltrano
