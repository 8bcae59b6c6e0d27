// Fuzzes the decimal digit form, the general number text and the grouped
// fixed text with random 80-bit patterns: zeros of both signs, subnormals
// and normal values over the whole exponent range.
//
// Input: one byte choosing the separators (fuzz/fuzz_input.h), one byte for
// the number of decimals (-2..20, so clamping is reached too), then the
// ten bytes of the value. Checks: digits and both texts equal those of the
// independent implementation on GNU MPFR, for any separators; a number of
// decimals outside 0..18 acts as the nearest end; with separators that
// cannot be mistaken for part of a number, every text has the grammar of its
// form and reads back as it must.
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/round_trip.h"
#include "fuzz/text_grammar.h"
#include "scattering/numbers/decimal_digits.h"
#include "scattering/numbers/number_text.h"
#include "tests/support/mpfr_reference.h"

using namespace veltrano;
using namespace veltrano::fuzz;
namespace ref = veltrano::mpfr_reference;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  NumberFormat format;
  std::string_view rest = TakeNumberFormat({reinterpret_cast<const char*>(data), size}, format);
  int decimals = 8;
  if (!rest.empty()) {
    decimals = static_cast<unsigned char>(rest[0]) % 23 - 2;
    rest.remove_prefix(1);
  }
  const int clamped = decimals < 0 ? 0 : (decimals > 18 ? 18 : decimals);
  long double value;
  if (!TakeExtended(rest, value)) return 0;

  const DecimalDigits digits = ToDecimalDigits(value);
  const ref::Digits expectedDigits = ref::DecimalDigitsOf(value);
  FUZZ_REQUIRE(std::string(digits.View()) == expectedDigits.digits &&
                   digits.exponent == expectedDigits.exponent &&
                   digits.negative == expectedDigits.negative,
               Describe(value) + ": 0." + std::string(digits.View()) + "e" +
                   std::to_string(digits.exponent) + ", reference 0." + expectedDigits.digits +
                   "e" + std::to_string(expectedDigits.exponent));

  const std::string general = GeneralText(value, format);
  const std::string expectedGeneral = ref::GeneralText(value, format.decimalSeparator);
  FUZZ_REQUIRE(general == expectedGeneral,
               Describe(value) + ": " + Quote(general) + ", reference " + Quote(expectedGeneral));

  for (const int places : {8, clamped}) {
    const std::string grouped = GroupedFixedText(value, places, format);
    const std::string expectedGrouped =
        ref::GroupedFixedText(value, places, format.decimalSeparator, format.groupSeparator);
    FUZZ_REQUIRE(grouped == expectedGrouped, Describe(value) + " with " + std::to_string(places) +
                                                 " decimals: " + Quote(grouped) + ", reference " +
                                                 Quote(expectedGrouped));
  }
  if (decimals != clamped) {
    FUZZ_REQUIRE(
        GroupedFixedText(value, decimals, format) == GroupedFixedText(value, clamped, format),
        Describe(value) + " with " + std::to_string(decimals) + " decimals");
  }

  if (!SeparatorsAreClean(format.decimalSeparator, format.groupSeparator)) return 0;
  CheckGeneralRoundTrip(value, format);
  CheckGroupedRoundTrip(value, 8, format);
  CheckGroupedRoundTrip(value, clamped, format);
  return 0;
}
