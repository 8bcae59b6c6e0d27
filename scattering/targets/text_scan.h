// Small pieces shared by the readers of target, beam, energy and thickness
// texts: words, numbers, exact decimal counts and character positions.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano::targets {

// A word of a text and its byte offset in the whole text.
struct Word {
  std::string_view text;
  size_t offset;
};

// The words of `text` separated by spaces and TABs.
std::vector<Word> SplitWords(std::string_view text);

// The 1-based character position (UTF-8 code points) of a byte offset.
int CharacterColumn(std::string_view text, size_t offset);

// Length of the longest prefix of `text` that spells a decimal number:
// digits, an optional '.' and digits (at least one digit in all), an optional
// exponent "e"/"E", sign, digits. 0 when there is none.
size_t NumberPrefixLength(std::string_view text);

// The double nearest to a whole text that spells a decimal number (see
// NumberPrefixLength), or nullopt; never infinite.
std::optional<double> ParseDecimal(std::string_view text);

// ASCII lower case.
std::string LowerAscii(std::string_view text);

// Whether `name` is one of `names`, a list separated by '|' ("e-|electron").
bool IsOneOfNames(std::string_view names, std::string_view name);

// An exact decimal mantissa × 10^(−scale), scale ≥ 0, for the counts of
// formulas and the mass fractions of mixtures: sums and products of them are
// exact, so the same target written in pieces gives the same numbers.
struct ExactDecimal {
  __extension__ typedef __int128 Mantissa;
  Mantissa mantissa = 0;
  int scale = 0;

  // nullopt when the text is not a decimal number (NumberPrefixLength must
  // take it whole) or does not fit (more than 30 digits or a scale past 30).
  static std::optional<ExactDecimal> Parse(std::string_view text);
  static ExactDecimal Integer(long value) { return ExactDecimal{value, 0}; }

  // nullopt on overflow.
  std::optional<ExactDecimal> Plus(const ExactDecimal& other) const;
  std::optional<ExactDecimal> Times(const ExactDecimal& other) const;

  bool Positive() const { return mantissa > 0; }
  long double Value() const;
};

}  // namespace veltrano::targets
