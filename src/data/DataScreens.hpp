#pragma once

#include "app/ScreenId.hpp"
#include "console/TextConsole.hpp"
#include "data/CircuitParameters.hpp"

namespace seiler {

// The data screens of the analysis phase.
ScreenId AnalysisDataEntry(TextConsole& console, CircuitParameters& circuit);
ScreenId checkAnalysisData(TextConsole& console, CircuitParameters& circuit);
ScreenId AnalysisDataModification(TextConsole& console, CircuitParameters& circuit);

// The data screens of the design phase: the same capacitances, with FMIN and FMAX
// in place of L and C.
ScreenId DesignDataEntry(TextConsole& console, CircuitParameters& circuit);
ScreenId checkDesignData(TextConsole& console, CircuitParameters& circuit);
ScreenId DesignDataModification(TextConsole& console, CircuitParameters& circuit);

}  // namespace seiler
