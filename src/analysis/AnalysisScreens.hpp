#pragma once

#include "app/ScreenId.hpp"
#include "app/Session.hpp"

namespace seiler {

// The analysis by variable capacitance: its menu, the count of frequencies, the
// paged table and the linearity graph against capacitance.
ScreenId CapacitanceAnalysisMenu(Session& session);
ScreenId IntervalEntry(Session& session);
ScreenId SweepTableScreen(Session& session);
ScreenId CapacitanceGraph(Session& session);

// The analysis by varicap voltage: its menu, the voltage/capacitance curve, and the
// frequency table and linearity graph against voltage.
ScreenId VaricapAnalysisMenu(Session& session);
ScreenId VaricapTableEntry(Session& session);
ScreenId VaricapFrequencyTable(Session& session);
ScreenId VaricapGraph(Session& session);

}  // namespace seiler
