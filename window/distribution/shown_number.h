// Numbers as the distribution window shows them: a few significant digits,
// with the decimal separator the main window uses.
#pragma once

#include <QString>

#include "scattering/form/number_format.h"

namespace veltrano {

// `value` to `digits` significant digits, fixed or scientific as is
// shorter ("0.000123", "1.5e-07").
QString ShownNumber(double value, int digits, const NumberFormat& format);

}  // namespace veltrano
