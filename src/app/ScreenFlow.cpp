#include "app/ScreenFlow.hpp"

#include "analysis/AnalysisScreens.hpp"
#include "app/Screens.hpp"
#include "data/DataScreens.hpp"
#include "design/DesignScreens.hpp"

namespace seiler {

// The one place that knows every screen: each gets the parts of the session it
// works on, and nothing else.
ScreenId runScreen(ScreenId id, Session& session) {
  TextConsole& console = session.console;
  CircuitParameters& circuit = session.circuit;
  switch (id) {
    case ScreenId::TitleScreen:
      return TitleScreen(console);
    case ScreenId::AnalysisMenu:
      return AnalysisMenu(console);
    case ScreenId::DesignMenu:
      return DesignMenu(console);
    case ScreenId::AnalysisDataEntry:
      return AnalysisDataEntry(console, circuit);
    case ScreenId::checkAnalysisData:
      return checkAnalysisData(console, circuit);
    case ScreenId::AnalysisDataModification:
      return AnalysisDataModification(console, circuit);
    case ScreenId::CapacitanceAnalysisMenu:
      return CapacitanceAnalysisMenu(console);
    case ScreenId::IntervalEntry:
      return IntervalEntry(console, session.sweep);
    case ScreenId::SweepTableScreen:
      return SweepTableScreen(console, circuit, session.sweep);
    case ScreenId::CapacitanceGraph:
      return CapacitanceGraph(console, circuit);
    case ScreenId::VaricapAnalysisMenu:
      return VaricapAnalysisMenu(console);
    case ScreenId::VaricapTableEntry:
      return VaricapTableEntry(console, circuit, session.varicap);
    case ScreenId::VaricapFrequencyTable:
      return VaricapFrequencyTable(console, circuit, session.varicap);
    case ScreenId::VaricapGraph:
      return VaricapGraph(console, circuit, session.varicap);
    case ScreenId::CoilInductance:
      return CoilInductance(console);
    case ScreenId::DesignDataEntry:
      return DesignDataEntry(console, circuit);
    case ScreenId::checkDesignData:
      return checkDesignData(console, circuit);
    case ScreenId::DesignDataModification:
      return DesignDataModification(console, circuit);
    case ScreenId::OscillatorDesign:
      return OscillatorDesign(console, circuit);
    case ScreenId::CoilWinding:
      return CoilWinding(console);
    case ScreenId::exitProgram:
      break;
  }
  return ScreenId::exitProgram;
}

void runScreens(ScreenId first, Session& session) {
  for (ScreenId next = first; next != ScreenId::exitProgram;) {
    next = runScreen(next, session);
  }
}

}  // namespace seiler
