#include "app/Program.hpp"

#include "app/ScreenFlow.hpp"

namespace seiler {

namespace {

void startProgram(TextConsole& console) {
  console.selectTextMode();
  console.setColour(7, 9);  // background 9 shows as blue
}

int exitProgram(TextConsole& console) {
  console.clear();
  console.setColour(7, 0, 0);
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
