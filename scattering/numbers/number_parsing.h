// Texts as extended values, exactly as the input boxes are read.
//
// Accepted: spaces (character 32 only); optional "+" or "-"; digits with an
// optional decimal separator and more digits (at least one digit or the
// separator); optional "E"/"e", optional sign and exponent digits, taken only
// while the exponent's value is below 500 (leftover digits make the text
// invalid; no digits mean exponent 0); spaces; nothing else. The result is the
// extended value nearest to the decimal the text spells (ties to even);
// a result that overflows the extended range makes the text fail. Underflow
// is no failure: the rounded value, possibly zero, is returned.
#pragma once

#include <optional>
#include <string_view>

#include "scattering/numbers/number_format.h"

namespace veltrano {

// nullopt when the text is not a number.
std::optional<long double> TryParseNumber(std::string_view text, const NumberFormat& format);

// Throws EConvertError "'<text>' is not a valid floating point value".
long double ParseNumber(std::string_view text, const NumberFormat& format);

}  // namespace veltrano
