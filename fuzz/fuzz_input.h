// How the fuzzers turn their bytes into separators and extended values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "scattering/numbers/number_format.h"

namespace veltrano::fuzz {

// Takes the separators from the front of `data`. The first byte chooses:
//   bits 0..2  the decimal separator from a list of real ones, one to three
//              bytes long ("." "," U+066B U+00B7 U+2396 U+FF0E ...);
//   bits 3..5  the digit-group separator, empty included ("" "," "." "'"
//              U+202F U+00A0 U+066C U+2019);
//   bit 6      both are instead taken raw from the next bytes: a length byte
//              (0..3) and that many bytes for each, so any bytes at all,
//              digits and an empty decimal separator included, are tried.
// Returns the rest of the data.
std::string_view TakeNumberFormat(std::string_view data, NumberFormat& format);

// The finite extended value whose 80 bits are the next ten bytes (as stored
// in memory, little-endian): the explicit integer bit is set or cleared to
// match the exponent, so every pattern is a canonical zero, subnormal or
// normal value. Returns false for the all-ones exponent (infinities and
// NaNs, outside every contract). Missing bytes count as zero.
bool TakeExtended(std::string_view& data, long double& value);

}  // namespace veltrano::fuzz
