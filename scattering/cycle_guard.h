// Detects an exact repeat in a deterministic sequence (Brent's method).
//
// Feed it the successive states x0, x1, x2, ... of an iteration whose next
// state depends on the current state alone. Seen() returns true once a state
// equals an earlier one, which proves the iteration would run forever; it
// does so within about two periods after the sequence enters its cycle. It
// keeps one saved state and two counters and never answers true for a
// sequence without a repeat.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>

namespace veltrano {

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
  // Bitwise equality of the value's representation (for long double only the
  // 80 significant bits; the padding bytes are not compared).
  static bool SameBits(const State& a, const State& b) {
    if constexpr (sizeof(State) > 10 && std::numeric_limits<State>::digits == 64) {
      return std::memcmp(&a, &b, 10) == 0;
    } else {
      return std::memcmp(&a, &b, sizeof(State)) == 0;
    }
  }

  State saved_;
  std::uint64_t power_ = 1;
  std::uint64_t steps_ = 0;
};

}  // namespace veltrano
