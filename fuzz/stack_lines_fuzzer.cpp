// Fuzzes veltrano-batch --stack on one input line.
//
// Input: one line of TAB-separated texts (projectile, energy, layers, gaps,
// a detector). Checks: the line is either computed or refused with
// InputError (a field it cannot read, a stack too long) or
// std::invalid_argument (numbers the model cannot take), nothing else
// escapes; a computed line gives one row per layer up to where the beam
// stops and then the stack's row; every number is finite; the energy is
// carried from layer to layer (each layer is entered with the energy the one
// before left, and loses what it takes in between); the beam stops at most
// once, in the last layer shown, and then nothing is computed for the stack;
// the share on the detector lies in [0, 1] and the spot radii grow with the
// share they hold.
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "batch/stack_lines.h"
#include "fuzz/fuzz_check.h"
#include "scattering/targets/input_error.h"

using veltrano::fuzz::Quote;

namespace {

// Column indices in the rows (see StackColumnNames).
constexpr std::size_t kTIn = 0, kTOut = 1, kLost = 2, kSpread = 3, kXOverX0 = 4, kOn = 11,
                      kFirstRadius = 12, kLastRadius = 16;

bool Near(double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(std::abs(a), 1.0); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  const std::string line(reinterpret_cast<const char*>(data), size);
  if (line.find('\n') != std::string::npos) return 0;
  std::vector<veltrano::batch::StackRow> rows;
  try {
    rows = veltrano::batch::StackRows(line);
  } catch (const veltrano::targets::InputError&) {
    return 0;
  } catch (const std::invalid_argument&) {
    return 0;
  }
  FUZZ_REQUIRE(rows.size() >= 2 && rows.back().what == "stack", Quote(line));
  for (const auto& row : rows)
    for (const auto& value : row.values)
      FUZZ_REQUIRE(!value || std::isfinite(*value), row.what + " of " + Quote(line));

  const std::size_t layers = rows.size() - 1;
  for (std::size_t i = 0; i < layers; ++i) {
    const auto& v = rows[i].values;
    const std::string where = rows[i].what + " of " + Quote(line);
    FUZZ_REQUIRE(rows[i].what == "layer " + std::to_string(i + 1), where);
    FUZZ_REQUIRE(v[kTIn] && v[kLost] && v[kXOverX0], where);
    FUZZ_REQUIRE(*v[kTIn] > 0 && *v[kLost] >= 0 && *v[kXOverX0] > 0, where);
    const bool stops = !v[kTOut];
    FUZZ_REQUIRE(stops == !v[kSpread], where);
    FUZZ_REQUIRE(!stops || i + 1 == layers, where + ": rows after the beam stopped");
    if (!stops) {
      FUZZ_REQUIRE(*v[kTOut] >= 0 && *v[kSpread] >= 0, where);
      FUZZ_REQUIRE(Near(*v[kTIn] - *v[kTOut], *v[kLost]), where + ": energy lost");
    }
    if (i > 0) FUZZ_REQUIRE(Near(*rows[i - 1].values[kTOut], *v[kTIn]), where + ": energy carried");
  }

  const auto& summary = rows.back().values;
  const bool stopped = !rows[layers - 1].values[kTOut];
  if (stopped) {
    for (const auto& value : summary)
      FUZZ_REQUIRE(!value, Quote(line) + ": the stack computed past where the beam stops");
    return 0;
  }
  if (summary[kOn]) FUZZ_REQUIRE(*summary[kOn] >= 0 && *summary[kOn] <= 1 + 1e-9, Quote(line));
  for (std::size_t k = kFirstRadius; k < kLastRadius; ++k)
    if (summary[k] && summary[k + 1])
      FUZZ_REQUIRE(*summary[k] >= 0 && *summary[k] <= *summary[k + 1] * (1 + 1e-6),
                   Quote(line) + ": spot radii");
  // Printing the rows never fails where computing them did not.
  FUZZ_REQUIRE(!veltrano::batch::StackLines(line).empty(), Quote(line));
  return 0;
}
