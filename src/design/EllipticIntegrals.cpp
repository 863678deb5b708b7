#include "design/EllipticIntegrals.hpp"

#include <cmath>
#include <numbers>

namespace seiler {

CompleteEllipticIntegrals completeEllipticIntegrals(double m) {
  // K = π/(2·AGM(1, k')) and K − E = K·Σ 2ⁿ⁻¹·cₙ², with c₀² = m and
  // cₙ₊₁ = (aₙ − bₙ)/2. The convergence is quadratic: a handful of steps reach the
  // last bit, and the loop stops once cₙ no longer adds to the sum.
  double a = 1;
  double b = std::sqrt(1 - m);
  double weight = 0.5;
  double sum = weight * m;
  for (int step = 0; step < 64; ++step) {
    const double c = (a - b) / 2;
    const double next = (a + b) / 2;
    b = std::sqrt(a * b);
    a = next;
    weight *= 2;
    const double term = weight * c * c;
    sum += term;
    if (term <= sum * 1e-18 || c == 0) break;
  }
  CompleteEllipticIntegrals integrals;
  integrals.K = std::numbers::pi / (2 * a);
  integrals.KMinusE = integrals.K * sum;
  integrals.E = integrals.K - integrals.KMinusE;
  return integrals;
}

}  // namespace seiler
