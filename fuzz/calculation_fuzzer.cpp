// Fuzzes the whole calculation from six random input texts, behind a window
// that records what the calculation does to it.
//
// Input: one byte choosing the separators (fuzz/fuzz_input.h), then the six
// texts separated by TAB, as veltrano-batch reads a line (missing texts are
// empty; the sixth takes the rest). Checks:
//   - the inputs are read in order up to the first that is not a number; it
//     ends the calculation with EConvertError and its exact message before
//     any box is written; nothing else ever leaves the calculation;
//   - otherwise the results are written to boxes 7, 8, ... in order, each a
//     general number text; a failure shows exactly one of the two error
//     messages and nothing is written after it; "hej zero" comes right after
//     box 9 when chi_c^2 is negative and is followed by "inny blad";
//   - a complete calculation has B solving B - ln B = b for the texts shown;
//   - a second click with the same texts does exactly the same;
//   - every calculation ends (libFuzzer's -timeout catches one that hangs).
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/text_grammar.h"
#include "scattering/calculation.h"
#include "scattering/errors.h"
#include "scattering/number_parsing.h"
#include "tests/scattering/recording_window.h"

using namespace veltrano;
using namespace veltrano::fuzz;

namespace {

std::array<std::string, 6> SplitInputs(std::string_view line) {
  std::array<std::string, 6> inputs;
  for (size_t box = 0; box < 6; ++box) {
    const size_t tab = box < 5 ? line.find('\t') : std::string_view::npos;
    inputs[box] = std::string(line.substr(0, tab));
    if (tab == std::string_view::npos) break;
    line.remove_prefix(tab + 1);
  }
  return inputs;
}

struct Click {
  std::vector<std::string> events;
  std::vector<int> reads;
  std::map<int, std::string> results;
  std::optional<std::string> conversionError;
};

Click Press(const std::array<std::string, 6>& inputs, const NumberFormat& format) {
  testing::RecordingWindow window(inputs);
  Click click;
  try {
    RunCalculation(window, format);
  } catch (const EConvertError& error) {
    click.conversionError = error.Message();
  }
  click.events = window.events;
  click.reads = window.reads;
  click.results = window.results;
  return click;
}

std::string Events(const Click& click) {
  std::string all;
  for (const std::string& event : click.events) all += Quote(event) + " ";
  return all;
}

void CheckConversionFailure(const Click& click, const std::array<std::string, 6>& inputs,
                            const NumberFormat& format) {
  FUZZ_REQUIRE(click.events.empty(), Events(click));
  const size_t failing = click.reads.size();
  for (size_t box = 1; box < failing; ++box)
    FUZZ_REQUIRE(TryParseNumber(inputs[box - 1], format), "box " + std::to_string(box));
  FUZZ_REQUIRE(failing >= 1 && !TryParseNumber(inputs[failing - 1], format),
               "box " + std::to_string(failing));
  FUZZ_REQUIRE(*click.conversionError ==
                   "'" + inputs[failing - 1] + "' is not a valid floating point value",
               Quote(*click.conversionError));
}

void CheckResults(const Click& click, const NumberFormat& format, bool cleanSeparators) {
  for (size_t i = 0; i < click.reads.size(); ++i)
    FUZZ_REQUIRE(click.reads[i] == static_cast<int>(i) + 1 && click.reads.size() == 6,
                 "inputs read out of order");
  int nextBox = kFirstResultBox;
  std::vector<std::string> messages;
  for (const std::string& event : click.events) {
    if (event.starts_with("message: ")) {
      messages.push_back(event.substr(9));
      continue;
    }
    FUZZ_REQUIRE(messages.empty() && event == "Edit" + std::to_string(nextBox) + "=" +
                                                  click.results.at(nextBox),
                 Events(click));
    if (cleanSeparators)
      FUZZ_REQUIRE(IsGeneralText(click.results.at(nextBox), format.decimalSeparator),
                   Events(click));
    ++nextBox;
  }
  const bool complete = nextBox == kLastResultBox + 1;
  const bool warned = !messages.empty() && messages.front() == kNegativeChiWarning;
  const size_t errors = messages.size() - (warned ? 1 : 0);
  FUZZ_REQUIRE(errors == (complete ? 0u : 1u), Events(click));
  if (errors == 1) {
    FUZZ_REQUIRE(messages.back() == kDivisionByZeroMessage || messages.back() == kOtherErrorMessage,
                 Events(click));
  }
  if (warned) {
    FUZZ_REQUIRE(nextBox == 10 && messages.back() == kOtherErrorMessage, Events(click));
  }
  if (nextBox > 9 && click.results.at(9).starts_with('-')) FUZZ_REQUIRE(warned, Events(click));

  if (complete && cleanSeparators) {
    // B solves B − ln B = b to within the solver's tolerance, up to the
    // 15-digit rounding of the two texts.
    const long double b = ParseNumber(click.results.at(11), format);
    const long double B = ParseNumber(click.results.at(12), format);
    FUZZ_REQUIRE(B > 0 && std::fabs((B - b) - std::log(B)) <=
                              1.06e-7L + 1e-14L * (std::fabs(b) + B),
                 Events(click));
    FUZZ_REQUIRE(!click.results.at(14).starts_with('-'), Events(click));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  NumberFormat format;
  const std::array<std::string, 6> inputs =
      SplitInputs(TakeNumberFormat({reinterpret_cast<const char*>(data), size}, format));

  const Click click = Press(inputs, format);
  if (click.conversionError) {
    CheckConversionFailure(click, inputs, format);
  } else {
    CheckResults(click, format, SeparatorsAreClean(format.decimalSeparator, format.groupSeparator));
  }
  const Click again = Press(inputs, format);
  FUZZ_REQUIRE(again.events == click.events && again.conversionError == click.conversionError,
               Events(click) + " then " + Events(again));
  return 0;
}
