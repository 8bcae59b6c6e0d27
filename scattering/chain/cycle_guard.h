// Detects an exact repeat in a deterministic sequence (Brent's method).
//
// Feed it the successive states x0, x1, x2, ... of an iteration whose next
// state depends on the current state alone. Seen() returns true once a state
// equals an earlier one, which proves the iteration would run forever. It
// keeps one saved state and two counters and never answers true for a
// sequence without a repeat.
//
// How late it answers: the saved state is x0, x1, x3, x7, ..., x(2^k − 1),
// each compared with the 2^k states that follow it. For a sequence that
// enters a cycle of length `period` after a lead-in of `lead` states (x(lead)
// is the first state that comes back), the repeat is seen at the first saved
// state inside the cycle whose window holds a whole period, one period
// later: at x(CycleSeenAt(lead, period)), less than 2·max(lead + 1, period)
// + period. A long lead-in costs up to twice its length: a lead of 1000 into
// a cycle of length 1 is seen at x1024.
#pragma once

#include <cstdint>

#include "scattering/arithmetic/same_bits.h"

namespace veltrano {

// The index of the state at which Seen() first answers true, for a lead-in
// of `lead` states and a cycle of length `period` (at least 1).
constexpr std::uint64_t CycleSeenAt(std::uint64_t lead, std::uint64_t period) {
  std::uint64_t window = 1;
  while (window < lead + 1 || window < period) window *= 2;
  return window - 1 + period;
}

template <typename State>
class CycleGuard {
 public:
  explicit CycleGuard(const State& first) : saved_(first) {}

  bool Seen(const State& next) {
    if (SameBits(next, saved_)) return true;
    if (++steps_ == power_) {  // move the tortoise up to the hare
      saved_ = next;
      power_ *= 2;
      steps_ = 0;
    }
    return false;
  }

 private:
  State saved_;
  std::uint64_t power_ = 1;
  std::uint64_t steps_ = 0;
};

}  // namespace veltrano
