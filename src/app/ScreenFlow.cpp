#include "app/ScreenFlow.hpp"

#include "app/PlaceholderScreen.hpp"
#include "app/Screens.hpp"
#include "data/DataScreens.hpp"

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
    case ScreenId::IntervalEntry:
    case ScreenId::SweepTableScreen:
    case ScreenId::CapacitanceGraph:
    case ScreenId::VaricapAnalysisMenu:
    case ScreenId::VaricapTableEntry:
    case ScreenId::VaricapFrequencyTable:
    case ScreenId::VaricapGraph:
    case ScreenId::CoilInductance:
      return PlaceholderScreen(session, id, ScreenId::AnalysisMenu);
    case ScreenId::DesignDataEntry:
    case ScreenId::checkDesignData:
    case ScreenId::DesignDataModification:
    case ScreenId::OscillatorDesign:
    case ScreenId::CoilWinding:
      return PlaceholderScreen(session, id, ScreenId::DesignMenu);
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
