// Checks that a number text has the shape of its form, written apart from
// the code that produces the texts.
//
// Both checks assume separators that cannot be mistaken for part of a
// number (no digit, sign, "E" or blank in them, the decimal separator not
// empty, neither separator inside the other); the fuzzers only call them then.
#pragma once

#include <string_view>

namespace veltrano::fuzz {

// The general number text: "0"; or fixed notation with at most 15
// significant digits, no trailing fraction zeros and at most three zeros
// after "0<sep>"; or scientific notation d[<sep>ddd]E[-]p with at most 15
// digits, a power of at least 15 or at most -5, never "+", no leading zeros.
bool IsGeneralText(std::string_view text, std::string_view decimalSeparator);

// The grouped fixed text with `decimals` places: [-]integer part ("0", or
// digits grouped by three from the right with `groupSeparator`), then, when
// decimals > 0, the decimal separator and exactly `decimals` digits; at most
// 18 significant digits and no "-" on a text whose digits are all zero. Or,
// for 19 integer digits or more, the scientific form with at most 18 digits
// and a power of at least 18.
bool IsGroupedFixedText(std::string_view text, int decimals, std::string_view decimalSeparator,
                        std::string_view groupSeparator);

// True when a separator pair meets the assumption above.
bool SeparatorsAreClean(std::string_view decimalSeparator, std::string_view groupSeparator);

}  // namespace veltrano::fuzz
