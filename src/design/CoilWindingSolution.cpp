#include "design/CoilWindingSolution.hpp"

#include <algorithm>
#include <cmath>

namespace seiler {

namespace {

constexpr double RelativeTolerance = 1e-10;

double inductanceAt(CoilFormula formula, double meanDiameter, double pitch,
                    const std::optional<WireSpacing>& wire, double length) {
  return coilInductanceBy(formula, {length / pitch, length, meanDiameter}, wire);
}

}  // namespace

CoilWindingSolution solveCoilWinding(CoilFormula formula, double meanDiameter, double pitch,
                                     const std::optional<WireSpacing>& wire, double inductance) {
  // At a fixed pitch every formula's inductance grows with the length, so bisection
  // between a length that gives too little and one that gives enough always closes
  // in; it halves the bracket each step, which is safe where a formula bends, like
  // Rosa's at a few turns.
  const auto at = [&](double length) {
    return inductanceAt(formula, meanDiameter, pitch, wire, length);
  };
  double low = pitch;
  double high = pitch;
  while (at(high) < inductance && high < 1e12) high *= 2;
  while (at(low) >= inductance && low > 1e-12) low /= 2;
  while ((high - low) > RelativeTolerance * high) {
    const double middle = (low + high) / 2;
    (at(middle) < inductance ? low : high) = middle;
  }

  CoilWindingSolution solution;
  solution.length = (low + high) / 2;
  solution.turns = solution.length / pitch;
  solution.wholeTurns = std::max(1.0, std::round(solution.turns));
  solution.wholeTurnsLength = solution.wholeTurns * pitch;
  solution.wholeTurnsInductance = at(solution.wholeTurnsLength);
  return solution;
}

}  // namespace seiler
