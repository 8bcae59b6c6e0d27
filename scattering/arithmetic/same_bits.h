// Equality of two floating values bit for bit, so that -0 and 0 differ and
// a NaN equals itself. For the 80-bit extended format only its 10 bytes are
// compared; the padding that long double carries in memory is not.
#pragma once

#include <cstring>
#include <limits>

namespace veltrano {

template <typename Real>
bool SameBits(const Real& a, const Real& b) {
  if constexpr (sizeof(Real) > 10 && std::numeric_limits<Real>::digits == 64) {
    return std::memcmp(&a, &b, 10) == 0;
  } else {
    return std::memcmp(&a, &b, sizeof(Real)) == 0;
  }
}

}  // namespace veltrano
