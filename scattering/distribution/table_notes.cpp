#include "scattering/distribution/table_notes.h"

#include "scattering/distribution/angle_units.h"
#include "scattering/distribution/distribution_table.h"

namespace veltrano {

TableNotes NotesOnTable(const AngularDistribution& distribution, double formThetaDegrees) {
  TableNotes notes;
  const double lastDegrees = TableAnglesDegrees(formThetaDegrees).back();
  notes.moliereUntrusted = !distribution.Trusted();
  if (const std::optional<double> negative =
          MoliereNegativeFrom(distribution, RadiansFromDegrees(lastDegrees)))
    notes.moliereNegativeFromDegrees = DegreesFromRadians(*negative);
  if (lastDegrees > kSmallAngleLimitDegrees)
    notes.smallAngleTheoryEndsDegrees = kSmallAngleLimitDegrees;
  if (10 * formThetaDegrees > kTableLastDegrees) notes.rowsStopAtDegrees = kTableLastDegrees;
  return notes;
}

}  // namespace veltrano
