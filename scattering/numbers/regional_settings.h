// The user's number separators, read from the regional settings.
#pragma once

#include "scattering/numbers/number_format.h"

namespace veltrano {

// Decimal and digit-group separators of the numeric locale that the
// environment selects (LC_ALL, then LC_NUMERIC, then LANG), as UTF-8.
// A locale that is not installed falls back to the "C" conventions
// ("." and no grouping). Call again to pick up a change.
NumberFormat ReadRegionalNumberFormat();

}  // namespace veltrano
