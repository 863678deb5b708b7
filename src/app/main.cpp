#include <unistd.h>

#include "app/CommandLine.hpp"
#include "app/Program.hpp"
#include "app/RunOnTerminal.hpp"

int main(int argc, char** argv) {
  const auto commandLine = seiler::readCommandLine(argc, argv);
  if (commandLine.action != seiler::CommandLineAction::Run) {
    return seiler::answerCommandLine(commandLine);
  }
  return seiler::runOnTerminal(STDIN_FILENO, STDOUT_FILENO, seiler::runProgram);
}
