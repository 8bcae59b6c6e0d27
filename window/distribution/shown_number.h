// Numbers as the distribution window shows them: a few significant digits,
// with the decimal separator the main window uses.
#pragma once

#include <QString>

#include "scattering/numbers/number_format.h"

namespace veltrano {

// `value` to `digits` significant digits, fixed or scientific as is
// shorter, trailing zeros dropped ("0.000123", "1.5e-07").
QString ShownNumber(double value, int digits, const NumberFormat& format);

// `value` to exactly `digits` significant digits, trailing zeros kept, so
// that numbers side by side show the same precision ("97.5340", "2.46600").
QString ShownDigits(double value, int digits, const NumberFormat& format);

}  // namespace veltrano
