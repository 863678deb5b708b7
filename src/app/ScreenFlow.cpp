#include "app/ScreenFlow.hpp"

#include "analysis/AnalysisScreens.hpp"
#include "app/Screens.hpp"
#include "data/DataScreens.hpp"
#include "design/DesignScreens.hpp"

namespace seiler {

ScreenId runScreen(ScreenId id, Session& session) {
  switch (id) {
    case ScreenId::TitleScreen:
      return TitleScreen(session);
    case ScreenId::AnalysisMenu:
      return AnalysisMenu(session);
    case ScreenId::DesignMenu:
      return DesignMenu(session);
    case ScreenId::AnalysisDataEntry:
      return AnalysisDataEntry(session);
    case ScreenId::checkAnalysisData:
      return checkAnalysisData(session);
    case ScreenId::AnalysisDataModification:
      return AnalysisDataModification(session);
    case ScreenId::CapacitanceAnalysisMenu:
      return CapacitanceAnalysisMenu(session);
    case ScreenId::IntervalEntry:
      return IntervalEntry(session);
    case ScreenId::SweepTableScreen:
      return SweepTableScreen(session);
    case ScreenId::CapacitanceGraph:
      return CapacitanceGraph(session);
    case ScreenId::VaricapAnalysisMenu:
      return VaricapAnalysisMenu(session);
    case ScreenId::VaricapTableEntry:
      return VaricapTableEntry(session);
    case ScreenId::VaricapFrequencyTable:
      return VaricapFrequencyTable(session);
    case ScreenId::VaricapGraph:
      return VaricapGraph(session);
    case ScreenId::CoilInductance:
      return CoilInductance(session);
    case ScreenId::DesignDataEntry:
      return DesignDataEntry(session);
    case ScreenId::checkDesignData:
      return checkDesignData(session);
    case ScreenId::DesignDataModification:
      return DesignDataModification(session);
    case ScreenId::OscillatorDesign:
      return OscillatorDesign(session);
    case ScreenId::CoilWinding:
      return CoilWinding(session);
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
