#pragma once

#include "data/CircuitParameters.hpp"

namespace seiler {

// The acceptance rules of the analysis phase: L, C2, C3, C4 and MINCV above zero,
// C, CS, CP, CGS and CDS not negative, MAXCV above MINCV, CP and CGS not both zero.
bool isAnalysisDataValid(const CircuitParameters& circuit);

}  // namespace seiler
