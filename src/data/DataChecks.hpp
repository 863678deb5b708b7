#pragma once

#include "data/CircuitParameters.hpp"

namespace seiler {

// The acceptance rules of the analysis phase: L, C2, C3, C4 and MINCV above zero,
// C, CS, CP, CGS and CDS not negative, MAXCV above MINCV, CP and CGS not both zero.
bool isAnalysisDataValid(const CircuitParameters& circuit);

// The acceptance rules of the design phase: the same rules on the capacitances,
// FMIN above zero and FMAX above FMIN; L and C are not looked at.
bool isDesignDataValid(const CircuitParameters& circuit);

}  // namespace seiler
