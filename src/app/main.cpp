#include <cstdio>
#include <memory>
#include <string>

#include "app/CommandLine.hpp"
#include "app/Program.hpp"
#include "app/Session.hpp"
#include "console/TextConsole.hpp"
#include "platform/OpenDevice.hpp"
#include "platform/ProgramEnd.hpp"

int main(int argc, char** argv) {
  const auto commandLine = seiler::readCommandLine(argc, argv);
  if (commandLine.action != seiler::CommandLineAction::Run) {
    return seiler::answerCommandLine(commandLine);
  }
  std::string error;
  auto device = seiler::openDevice(error);
  if (!device) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return seiler::DeviceFailureStatus;
  }
  seiler::TextConsole console(*device);
  seiler::Session session{console};
  try {
    return seiler::runProgram(session);
  } catch (const seiler::ProgramEnd& end) {
    // The console goes back first, so that the last word lands on the user's own screen.
    device.reset();
    // "*Break*" is the program's own last word; anything said on a failure is an error.
    if (!end.message.empty()) std::fputs(end.message.c_str(), end.status == 0 ? stdout : stderr);
    return end.status;
  }
}
