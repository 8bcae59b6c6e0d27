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

// 10 to the power `exponent` as printed: "10⁻²⁰", "10³".
QString PowerOfTen(int exponent);

// `value` to `digits` significant digits as a physicist writes it: plain
// from 0.001 to below 1e6 ("0.0123", "4560"), otherwise with a power of ten
// in superscript ("1.2 × 10⁻²⁰"); "0" for zero.
QString ShownForPeople(double value, int digits, const NumberFormat& format);

// A length in metres, to `digits` significant digits, in the unit among
// nm, µm, mm and m that keeps its number from 1 to below 1000 where one
// does ("3.17 nm", "12.5 µm", "2.04 mm", "1.5 m").
QString ShownLength(double metres, int digits, const NumberFormat& format);

}  // namespace veltrano
