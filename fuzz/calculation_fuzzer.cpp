// Fuzzes the whole calculation from six random input texts, behind a window
// that records what the calculation does to it.
//
// Input: one byte choosing the separators (fuzz/fuzz_input.h), then the six
// texts separated by TAB, as veltrano-batch reads a line (missing texts are
// empty; the sixth takes the rest). Checks:
//   - the inputs are read in order up to the first that is not a number; it
//     ends the calculation with EConvertError and its exact message before
//     any box is written; nothing else ever leaves the calculation;
//   - otherwise the results are written to Edit7, Edit8, ... in order, each a
//     general number text; a failure shows exactly one of the two error
//     messages and nothing is written after it; "hej zero" comes right after
//     Edit9 when chi_c^2 is negative and is followed by "inny blad";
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
#include "scattering/chain/calculation.h"
#include "scattering/arithmetic/errors.h"
#include "scattering/numbers/number_parsing.h"
#include "tests/support/recording_window.h"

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
  std::vector<Box> reads;
  std::map<Box, std::string> results;
  std::optional<std::string> conversionError;
};

Click Press(const std::array<std::string, 6>& inputs, const NumberFormat& format) {
  test_support::RecordingWindow window(inputs);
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

// The inputs are read in order, T first, and never twice.
void CheckReadingOrder(const Click& click) {
  FUZZ_REQUIRE(click.reads.size() <= kInputBoxes.size(), "an input read twice");
  for (size_t i = 0; i < click.reads.size(); ++i)
    FUZZ_REQUIRE(click.reads[i] == kInputBoxes[i], "inputs read out of order");
}

void CheckConversionFailure(const Click& click, const std::array<std::string, 6>& inputs,
                            const NumberFormat& format) {
  FUZZ_REQUIRE(click.events.empty(), Events(click));
  CheckReadingOrder(click);
  FUZZ_REQUIRE(!click.reads.empty(), "no input read");
  // Every box read before the last one holds a number; the last one does not.
  for (const Box box : click.reads) {
    const bool last = box == click.reads.back();
    FUZZ_REQUIRE(TryParseNumber(inputs[InputIndex(box)], format).has_value() != last,
                 test_support::RecordingWindow::Label(box));
  }
  FUZZ_REQUIRE(*click.conversionError == "'" + inputs[InputIndex(click.reads.back())] +
                                             "' is not a valid floating point value",
               Quote(*click.conversionError));
}

void CheckResults(const Click& click, const NumberFormat& format, bool cleanSeparators) {
  CheckReadingOrder(click);
  FUZZ_REQUIRE(click.reads.size() == kInputBoxes.size(), "not every input read");
  size_t written = 0;  // result boxes written so far, in kResultBoxes order
  std::vector<std::string> messages;
  for (const std::string& event : click.events) {
    if (event.starts_with("message: ")) {
      messages.push_back(event.substr(9));
      continue;
    }
    FUZZ_REQUIRE(messages.empty() && written < kResultBoxes.size(), Events(click));
    const Box box = kResultBoxes[written];
    FUZZ_REQUIRE(event == test_support::RecordingWindow::Label(box) + "=" + click.results.at(box),
                 Events(click));
    if (cleanSeparators)
      FUZZ_REQUIRE(IsGeneralText(click.results.at(box), format.decimalSeparator), Events(click));
    ++written;
  }
  const bool complete = written == kResultBoxes.size();
  const bool warned = !messages.empty() && messages.front() == kNegativeChiWarning;
  const size_t errors = messages.size() - (warned ? 1 : 0);
  FUZZ_REQUIRE(errors == (complete ? 0u : 1u), Events(click));
  if (errors == 1) {
    FUZZ_REQUIRE(messages.back() == kDivisionByZeroMessage || messages.back() == kOtherErrorMessage,
                 Events(click));
  }
  if (warned) {
    FUZZ_REQUIRE(written == ResultIndex(Box::chi) && messages.back() == kOtherErrorMessage,
                 Events(click));
  }
  if (written > ResultIndex(Box::chi2) && click.results.at(Box::chi2).starts_with('-'))
    FUZZ_REQUIRE(warned, Events(click));

  if (complete && cleanSeparators) {
    // B solves B − ln B = b to within the solver's tolerance, up to the
    // 15-digit rounding of the two texts.
    const long double b = ParseNumber(click.results.at(Box::b), format);
    const long double B = ParseNumber(click.results.at(Box::B), format);
    FUZZ_REQUIRE(
        B > 0 && std::fabs((B - b) - std::log(B)) <= 1.06e-7L + 1e-14L * (std::fabs(b) + B),
        Events(click));
    FUZZ_REQUIRE(!click.results.at(Box::theta).starts_with('-'), Events(click));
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
