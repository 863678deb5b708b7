#include <cstdio>

#include "app/CommandLine.hpp"
#include "app/MachineConsole.hpp"
#include "app/Program.hpp"
#include "app/RunOnCircuitFile.hpp"
#include "app/RunOnConsole.hpp"
#include "platform/device/ProgramArguments.hpp"

int main(int argc, char** argv) {
  const auto commandLine = seiler::readCommandLine(argc, argv);
  if (commandLine.action != seiler::CommandLineAction::Run) {
    return seiler::answerCommandLine(commandLine);
  }
  seiler::MachineConsole console;
  if (!commandLine.circuitFile) {
    return seiler::runOnConsole(console, seiler::runProgram, nullptr, commandLine.language);
  }
  // The arguments after the program's name are counted from 0.
  const int place = static_cast<int>(*commandLine.circuitFile) + 1;
  const seiler::CircuitFileRunEnd end =
      seiler::runOnCircuitFile(console, seiler::runProgram, seiler::argumentPath(argc, argv, place),
                               argv[place], commandLine.language);
  std::fputs(end.message.c_str(), stderr);
  return end.status;
}
