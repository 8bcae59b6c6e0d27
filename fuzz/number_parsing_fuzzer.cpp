// Fuzzes number parsing with random texts and random separators.
//
// Input: one byte choosing the separators (fuzz/fuzz_input.h), then the text.
// Checks: TryParseNumber and ParseNumber agree; a text that is not a number
// fails only with EConvertError and its exact message; a number is finite.
// With separators that cannot be mistaken for part of a number, the value is
// the extended value nearest to the decimal the text spells (GNU MPFR,
// bit for bit, the sign of zero included), and its general and grouped
// fixed texts read back as they must.
#include <cmath>
#include <optional>
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/plain_decimal.h"
#include "fuzz/round_trip.h"
#include "fuzz/text_grammar.h"
#include "scattering/arithmetic/errors.h"
#include "scattering/numbers/number_parsing.h"
#include "scattering/arithmetic/same_bits.h"
#include "tests/support/mpfr_reference.h"

using namespace veltrano;
using namespace veltrano::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  NumberFormat format;
  const std::string text(TakeNumberFormat({reinterpret_cast<const char*>(data), size}, format));

  const std::optional<long double> parsed = TryParseNumber(text, format);
  try {
    const long double value = ParseNumber(text, format);
    FUZZ_REQUIRE(parsed && SameBits(value, *parsed), Quote(text));
  } catch (const EConvertError& error) {
    FUZZ_REQUIRE(!parsed, Quote(text) + " parses but ParseNumber throws");
    FUZZ_REQUIRE(error.Message() == "'" + text + "' is not a valid floating point value",
                 Quote(error.Message()));
  }
  if (parsed) FUZZ_REQUIRE(std::isfinite(*parsed), Quote(text));

  if (!SeparatorsAreClean(format.decimalSeparator, format.groupSeparator)) return 0;
  const std::optional<std::string> plain = PlainDecimal(text, format.decimalSeparator);
  const std::optional<long double> expected =
      plain ? mpfr_reference::NearestExtended(*plain) : std::nullopt;
  FUZZ_REQUIRE(
      parsed.has_value() == expected.has_value() && (!parsed || SameBits(*parsed, *expected)),
      Quote(text) + " with separator " + Quote(format.decimalSeparator) + ": " +
          (parsed ? Describe(*parsed) : "fails") + ", reference " +
          (expected ? Describe(*expected) : "fails"));
  if (parsed) {
    CheckGeneralRoundTrip(*parsed, format);
    CheckGroupedRoundTrip(*parsed, 8, format);
  }
  return 0;
}
