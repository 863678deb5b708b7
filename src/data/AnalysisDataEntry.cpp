#include "console/Cp437Text.hpp"
#include "console/NumberInput.hpp"
#include "data/DataChecks.hpp"
#include "data/DataScreens.hpp"

namespace seiler {

ScreenId AnalysisDataEntry(Session& session) {
  struct Question {
    std::string_view prompt;
    float CircuitParameters::*field;
  };
  static constexpr Question questions[] = {
      {"L  µHR"_cp437, &CircuitParameters::L},
      {"C  pF"_cp437, &CircuitParameters::C},
      {"C2  pF"_cp437, &CircuitParameters::C2},
      {"C3  pF"_cp437, &CircuitParameters::C3},
      {"C4  pF"_cp437, &CircuitParameters::C4},
      {"CP  pF"_cp437, &CircuitParameters::CP},
      {"CGS  pF"_cp437, &CircuitParameters::CGS},
      {"CDS  pF"_cp437, &CircuitParameters::CDS},
      {"CS  pF"_cp437, &CircuitParameters::CS},
      {"MINCV  pF"_cp437, &CircuitParameters::MINCV},
      {"MAXCV  pF"_cp437, &CircuitParameters::MAXCV},
  };

  TextConsole& console = session.console;
  console.clear();
  console.print(" ", PrintEnding::Stay);
  console.printTab(10);
  console.print("ENTRADA DE  DATOS", PrintEnding::NewLine);
  console.print("", PrintEnding::NewLine);
  console.print("", PrintEnding::NewLine);
  for (const Question& question : questions) {
    // Stored at once: a later rejection of the whole set keeps what was typed.
    session.circuit.*question.field = readNumber(console, question.prompt);
    if (&question != &questions[std::size(questions) - 1]) {
      console.print("", PrintEnding::NewLine);
    }
  }
  console.pause(300);
  return ScreenId::checkAnalysisData;
}

ScreenId checkAnalysisData(Session& session) {
  if (isAnalysisDataValid(session.circuit)) {
    normalizeSeriesCapacitor(session.circuit);
    return ScreenId::AnalysisMenu;
  }
  TextConsole& console = session.console;
  console.clear();
  console.print("DATOS INCORRECTOS", PrintEnding::NewLine);
  console.pause(1500);
  return ScreenId::AnalysisDataModification;
}

}  // namespace seiler
