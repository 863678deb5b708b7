#pragma once

#include "console/TextConsole.hpp"
#include "data/CircuitParameters.hpp"

namespace seiler {

// How the oscillator design ended: shown, or left at once for want of the design data.
enum class DesignScreenEnd { Done, NoDesignData };

// What a coil calculator was told after its result: another calculation, or leave.
enum class CalculatorChoice { Again, Leave };

// The design calculations. The coil inductance calculator sits on the analysis
// menu, but it is the same coil formula as the winding calculator.
DesignScreenEnd OscillatorDesign(TextConsole& console, CircuitParameters& circuit);
CalculatorChoice CoilInductance(TextConsole& console);
CalculatorChoice CoilWinding(TextConsole& console);

}  // namespace seiler
