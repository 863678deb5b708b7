#pragma once

#include "analysis/SweepTable.hpp"
#include "analysis/VaricapTable.hpp"
#include "app/ScreenId.hpp"
#include "console/TextConsole.hpp"
#include "data/CircuitParameters.hpp"

namespace seiler {

// The analysis by variable capacitance: its menu, the count of frequencies, the
// paged table and the linearity graph against capacitance.
ScreenId CapacitanceAnalysisMenu(TextConsole& console);
ScreenId IntervalEntry(TextConsole& console, SweepTable& sweep);
ScreenId SweepTableScreen(TextConsole& console, const CircuitParameters& circuit,
                          SweepTable& sweep);
ScreenId CapacitanceGraph(TextConsole& console, const CircuitParameters& circuit);

// The analysis by varicap voltage: its menu, the voltage/capacitance curve, and the
// frequency table and linearity graph against voltage.
ScreenId VaricapAnalysisMenu(TextConsole& console);
ScreenId VaricapTableEntry(TextConsole& console, const CircuitParameters& circuit,
                           VaricapTable& varicap);
ScreenId VaricapFrequencyTable(TextConsole& console, const CircuitParameters& circuit,
                               const VaricapTable& varicap);
ScreenId VaricapGraph(TextConsole& console, const CircuitParameters& circuit,
                      const VaricapTable& varicap);

}  // namespace seiler
