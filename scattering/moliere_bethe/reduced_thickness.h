// From the number of collisions to the width of the transport solution.
//
// With Ω₀ = χc²/χa² collisions on average, b = ln Ω₀ − 0.1544 (= ln(Ω₀/1.167))
// and B is the root of B − ln B = b (Molière's reduced thickness). The exact
// small-angle transport solution (scattering/distribution/transport_solution.h)
// is a function of the reduced angle ϑ = θ / (χc √B) alone, so its 1/e angle
// is θ₁/ₑ = χc √B ϑ₁/ₑ(B).
#pragma once

#include <optional>

namespace veltrano::moliere_bethe {

// B for b ≥ 1 (Newton's method from above, to the last bits of a double);
// nullopt for b < 1 or b not finite (too few collisions: no root).
std::optional<double> ReducedThickness(double b);

// ϑ₁/ₑ(B) for 1 ≤ B ≤ TransportSolution::kLargestB, where the space-angle
// density S_T(ϑ) has fallen to S_T(0)/e: 1 for a Gaussian (B → ∞), 0.564 at
// its least (B ≈ 2). Piecewise Chebyshev series in 1/B through the transport
// solution's own 1/e angle at their nodes, built at the first call (tens of
// milliseconds), then about 100 ns; within 1e-9 relative of the root of the
// transport solution. Throws std::invalid_argument outside the range.
double ReducedOneOverEAngle(double B);

}  // namespace veltrano::moliere_bethe
