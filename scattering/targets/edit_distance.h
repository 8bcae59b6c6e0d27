// How far a mistyped word is from a known one, for suggestions in messages.
#pragma once

#include <cstddef>
#include <string_view>

namespace veltrano::targets {

// The optimal string alignment distance: the least number of insertions,
// deletions, substitutions and swaps of neighbouring characters (bytes)
// that turn `a` into `b`; case matters.
size_t EditDistance(std::string_view a, std::string_view b);

// The most edits a name of `length` characters may be off and still be
// suggested: 1 up to 4 characters, 2 up to 8, then 3.
size_t SuggestionTolerance(size_t length);

}  // namespace veltrano::targets
