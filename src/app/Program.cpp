#include "app/Program.hpp"

#include "app/ScreenFlow.hpp"

namespace seiler {

namespace {

constexpr int LightGrey = 7;
constexpr int ProgramBlue = 9;  // shows as blue: only its low three bits reach a cell
constexpr int Black = 0;

void startProgram(TextConsole& console) {
  console.selectTextMode();
  console.setColour(LightGrey, ProgramBlue);
}

int exitProgram(TextConsole& console) {
  console.clear();
  console.setColour(LightGrey, Black, Black);
  console.clear();
  return 0;
}

}  // namespace

int runProgram(Session& session) {
  startProgram(session.console);
  runScreens(ScreenId::TitleScreen, session);
  return exitProgram(session.console);
}

}  // namespace seiler
