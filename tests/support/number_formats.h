// The separator pairs the tests use, named by what they hold.
#pragma once

#include "scattering/numbers/number_format.h"

namespace veltrano::test_support {

// "." and "," (English).
inline const NumberFormat kPointAndCommaGroups{".", ","};
// "." and no grouping (the C locale).
inline const NumberFormat kPointNoGroups{".", ""};
// "," and no grouping.
inline const NumberFormat kCommaNoGroups{",", ""};
// "," and a narrow no-break space U+202F (French).
inline const NumberFormat kCommaAndNarrowSpaceGroups{",", "\u202F"};
// "." and a right single quotation mark U+2019 (Swiss).
inline const NumberFormat kPointAndApostropheGroups{".", "\u2019"};
// The Arabic decimal separator U+066B and thousands separator U+066C, two
// bytes each.
inline const NumberFormat kArabicSeparators{"\u066B", "\u066C"};

}  // namespace veltrano::test_support
