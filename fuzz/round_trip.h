// Properties of a number text read back with number parsing, shared by the
// parsing and the text fuzzers. Each aborts through FUZZ_REQUIRE when a
// property fails. They need separators for which SeparatorsAreClean holds.
#pragma once

#include "scattering/numbers/number_format.h"

namespace veltrano::fuzz {

// The general text has its grammar and reads back to the value within the
// rounding of its 18-digit form to 15 significant digits (a relative
// 5.005e-15); writing the value read back gives the same text again. Values
// below the smallest normal extended value are written "0" and read back as
// zero.
void CheckGeneralRoundTrip(long double value, const NumberFormat& format);

// The grouped fixed text has its grammar; it reads back exactly when it
// carries no group separator and its 18 digits do not round beyond the
// extended range, and then lies within half a unit of its last decimal place
// (plus the 18-digit limit) of the value.
void CheckGroupedRoundTrip(long double value, int decimals, const NumberFormat& format);

}  // namespace veltrano::fuzz
