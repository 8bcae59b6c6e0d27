// The number that an input text spells, as a plain C decimal for the MPFR
// reference, read by a direct transcription of the accepted form:
//
//   spaces, [+|-], digits [<sep> digits] (a digit or the separator needed),
//   [E|e [+|-] digits taken while their value is below 500], spaces.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veltrano::fuzz {

// "<sign>0<integer digits>.<fraction digits>0e<exponent>", or nullopt when
// the text is not of the accepted form.
std::optional<std::string> PlainDecimal(std::string_view text, std::string_view decimalSeparator);

}  // namespace veltrano::fuzz
