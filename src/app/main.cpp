#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/CommandLine.hpp"
#include "app/Program.hpp"
#include "app/Session.hpp"
#include "console/TextConsole.hpp"
#include "platform/ProgramEnd.hpp"
#include "platform/TerminalDevice.hpp"

int main(int argc, char** argv) {
  const auto commandLine = seiler::readCommandLine(argc, argv);
  if (commandLine.action != seiler::CommandLineAction::Run) {
    return seiler::answerCommandLine(commandLine);
  }
  std::string error;
  auto terminal = seiler::TerminalDevice::open(STDIN_FILENO, STDOUT_FILENO, error);
  if (!terminal) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return seiler::TerminalDevice::FailureStatus;
  }
  seiler::TextConsole console(*terminal);
  seiler::Session session{console};
  try {
    return seiler::runProgram(session);
  } catch (const seiler::ProgramEnd& end) {
    terminal->restore();
    // "*Break*" is the program's own last word; anything said on a failure is an error.
    if (!end.message.empty()) std::fputs(end.message.c_str(), end.status == 0 ? stdout : stderr);
    return end.status;
  }
}
