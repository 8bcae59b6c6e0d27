#include "scattering/arithmetic/checked_math.h"

namespace veltrano::checked {

// Kept out of line so the inline fast paths stay small.
void ThrowOverflow() { throw EOverflow(); }
void ThrowZeroDivide() { throw EZeroDivide(); }
void ThrowInvalidOp() { throw EInvalidOp(); }

}  // namespace veltrano::checked
