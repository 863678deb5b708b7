#include "app/CommandLine.hpp"
#include "app/MachineConsole.hpp"
#include "app/Program.hpp"
#include "app/RunOnConsole.hpp"

int main(int argc, char** argv) {
  const auto commandLine = seiler::readCommandLine(argc, argv);
  if (commandLine.action != seiler::CommandLineAction::Run) {
    return seiler::answerCommandLine(commandLine);
  }
  seiler::MachineConsole console;
  return seiler::runOnConsole(console, seiler::runProgram);
}
