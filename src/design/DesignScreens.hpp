#pragma once

#include "app/ScreenId.hpp"
#include "console/TextConsole.hpp"
#include "data/CircuitParameters.hpp"

namespace seiler {

// The design calculations. The coil inductance calculator sits on the analysis
// menu, but it is the same coil formula as the winding calculator.
ScreenId OscillatorDesign(TextConsole& console, CircuitParameters& circuit);
ScreenId CoilInductance(TextConsole& console);
ScreenId CoilWinding(TextConsole& console);

}  // namespace seiler
