#include "app/PlaceholderScreen.hpp"

#include <string_view>

namespace seiler {

namespace {

std::string_view nameOf(ScreenId id) {
  switch (id) {
    case ScreenId::CapacitanceAnalysisMenu:
      return "CapacitanceAnalysisMenu";
    case ScreenId::IntervalEntry:
      return "IntervalEntry";
    case ScreenId::SweepTableScreen:
      return "SweepTableScreen";
    case ScreenId::CapacitanceGraph:
      return "CapacitanceGraph";
    case ScreenId::VaricapAnalysisMenu:
      return "VaricapAnalysisMenu";
    case ScreenId::VaricapTableEntry:
      return "VaricapTableEntry";
    case ScreenId::VaricapFrequencyTable:
      return "VaricapFrequencyTable";
    case ScreenId::VaricapGraph:
      return "VaricapGraph";
    case ScreenId::CoilInductance:
      return "CoilInductance";
    case ScreenId::DesignDataEntry:
      return "DesignDataEntry";
    case ScreenId::checkDesignData:
      return "checkDesignData";
    case ScreenId::DesignDataModification:
      return "DesignDataModification";
    case ScreenId::OscillatorDesign:
      return "OscillatorDesign";
    case ScreenId::CoilWinding:
      return "CoilWinding";
    default:
      return "?";
  }
}

}  // namespace

ScreenId PlaceholderScreen(Session& session, ScreenId id, ScreenId menu) {
  TextConsole& console = session.console;
  console.clear();
  console.print(nameOf(id), PrintEnding::NewLine);
  console.print("", PrintEnding::NewLine);
  console.print("EN CONSTRUCCION - PULSE UNA TECLA", PrintEnding::NewLine);
  console.waitKey();
  return menu;
}

}  // namespace seiler
