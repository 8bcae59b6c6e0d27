// The solver's stopping test: the residual rounded to eight decimals through
// its grouped fixed text and read back, compared with ±0.0000001.
#pragma once

#include "scattering/numbers/number_format.h"

namespace veltrano {

// The bounds of the stopping test: the rounded residual must lie within
// [−kResidualTolerance, kResidualTolerance].
inline constexpr long double kResidualTolerance = 0.0000001L;

class ResidualRounding {
 public:
  // Keeps its own copy of the separators.
  explicit ResidualRounding(NumberFormat format);

  // True when the rounded residual lies within [−0.0000001, 0.0000001].
  // Throws EConvertError when the residual's text does not read back.
  bool WithinTolerance(long double residual) const;

  // The same decision, always through the real text round trip.
  bool WithinToleranceByText(long double residual) const;

 private:
  NumberFormat format_;
  bool shortcutSafe_;
};

}  // namespace veltrano
