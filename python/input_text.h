// How a number given from Python becomes the text of an input box.
//
// The calculation reads texts, as the window does. A number is first written
// as a text and then read by the same parser as a typed one, so a number and
// the text it prints as give the same result: 0.1 reads as the box reads
// "0.1" (the 80-bit value nearest to one tenth), not as the binary double
// nearest to it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "scattering/numbers/number_format.h"

namespace veltrano::python {

// Python's repr of a float: the shortest digits that read back to the same
// double, in fixed notation for decimal exponents -5 < e < 16 (with ".0" for
// whole numbers) and as "1e-05", "1.5e+16" otherwise; "nan", "inf", "-inf"
// for the values that are not numbers (the parser refuses them). Always "."
// as the decimal point.
std::string FloatRepr(double value);

// The shortest text ("1.2345e+02" form) that reads back to the same 80-bit
// value: numpy.longdouble inputs reach the calculation unchanged.
std::string ExtendedText(long double value);

// A number's text with "." replaced by the decimal separator in use; texts
// from FloatRepr and ExtendedText never hold a group separator.
std::string WithDecimalSeparator(std::string_view text, const NumberFormat& format);

}  // namespace veltrano::python
