#include "scattering/moliere_bethe/reduced_thickness.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "scattering/distribution/angular_distribution.h"
#include "scattering/distribution/transport_solution.h"

namespace veltrano::moliere_bethe {
namespace {

// A Chebyshev series of ϑ₁/ₑ in u = 1/B over [low, high].
struct Piece {
  double low;
  double high;
  std::vector<double> coefficients;
};

double ExactReducedAngle(double u) {
  const double B = u > 0 ? 1 / u : TransportSolution::kLargestB;
  // χc = 1/√B makes the reduced angle the angle itself.
  return AngularDistribution(1 / std::sqrt(B), B).OneOverEAngle();
}

Piece FitPiece(double low, double high, int nodes) {
  std::vector<double> values(nodes);
  for (int k = 0; k < nodes; ++k) {
    const double x = std::cos(std::numbers::pi * (k + 0.5) / nodes);
    values[k] = ExactReducedAngle(low + (high - low) * (x + 1) / 2);
  }
  Piece piece{low, high, std::vector<double>(nodes)};
  for (int j = 0; j < nodes; ++j) {
    double sum = 0;
    for (int k = 0; k < nodes; ++k)
      sum += values[k] * std::cos(std::numbers::pi * j * (k + 0.5) / nodes);
    piece.coefficients[j] = 2.0 / nodes * sum;
  }
  return piece;
}

double Evaluate(const Piece& piece, double u) {
  const double x = 2 * (u - piece.low) / (piece.high - piece.low) - 1;
  double b0 = 0;
  double b1 = 0;
  for (std::size_t j = piece.coefficients.size() - 1; j >= 1; --j) {
    const double next = 2 * x * b0 - b1 + piece.coefficients[j];
    b1 = b0;
    b0 = next;
  }
  return x * b0 - b1 + piece.coefficients[0] / 2;
}

// The pieces and their orders hold the series within 1e-9 of the nodes'
// function (the last coefficients are below 1e-9).
const std::array<Piece, 3>& Pieces() {
  static const std::array<Piece, 3> pieces{FitPiece(0, 0.25, 24), FitPiece(0.25, 0.5, 24),
                                           FitPiece(0.5, 1, 20)};
  return pieces;
}

}  // namespace

std::optional<double> ReducedThickness(double b) {
  if (!(b >= 1) || !std::isfinite(b)) return std::nullopt;
  // f(B) = B − ln B − b is increasing and convex for B > 1, and f > 0 at
  // b + ln b + 1: Newton's steps from there fall monotonically to the root.
  double B = b + std::log(b) + 1;
  for (int pass = 0; pass < 200; ++pass) {
    const double step = (B - std::log(B) - b) / (1 - 1 / B);
    if (!(step > 0) || !std::isfinite(step)) break;
    const double next = B - step;
    if (!(next < B) || next <= 1) break;
    B = next;
  }
  return B;
}

double ReducedOneOverEAngle(double B) {
  if (!(B >= 1 && B <= TransportSolution::kLargestB))
    throw std::invalid_argument("the 1/e angle needs 1 <= B <= 1e15");
  const double u = 1 / B;
  for (const Piece& piece : Pieces())
    if (u <= piece.high) return Evaluate(piece, std::max(u, piece.low));
  return Evaluate(Pieces().back(), 1);
}

}  // namespace veltrano::moliere_bethe
