// Extended values as text, exactly as the result boxes and the solver's
// residual show them. The values are finite: the checked arithmetic stops
// every infinity and NaN before it could reach a text.
#pragma once

#include <string>

#include "scattering/numbers/number_format.h"

namespace veltrano {

// The general number text: 15 significant digits (halves away from zero),
// trailing zeros dropped; fixed notation for decimal exponents -3..15,
// scientific ("1E-5", "1.5E20", never a "+") otherwise; "0" for zero of either
// sign and for every value below the smallest normal extended value.
std::string GeneralText(long double value, const NumberFormat& format);

// The grouped fixed text with `decimals` decimal places (0..18): rounded at
// that place, halves away from zero, at most 18 significant digits; "-" for
// negative values that do not round to zero; integer part grouped by three
// with the group separator; the decimal separator followed by exactly
// `decimals` digits (no separator when `decimals` is 0; values outside 0..18
// are clamped). A value with more than 18 integer digits falls back to
// the scientific general text with up to 18 significant digits and no
// grouping.
std::string GroupedFixedText(long double value, int decimals, const NumberFormat& format);

}  // namespace veltrano
