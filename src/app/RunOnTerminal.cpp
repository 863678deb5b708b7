#include "app/RunOnTerminal.hpp"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "console/TextConsole.hpp"
#include "platform/ProgramEnd.hpp"
#include "platform/TerminalDevice.hpp"

namespace seiler {

namespace {

int internalError(TerminalDevice* terminal, const char* what) {
  if (terminal) terminal->restore();
  std::fprintf(stderr, "seiler: internal error: %s\n", what);
  return InternalErrorStatus;
}

}  // namespace

int runOnTerminal(int inputFd, int outputFd, int (*program)(Session&)) {
  std::unique_ptr<TerminalDevice> terminal;
  try {
    std::string error;
    terminal = TerminalDevice::open(inputFd, outputFd, error);
    if (!terminal) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return TerminalDevice::FailureStatus;
    }
    TextConsole console(*terminal);
    Session session{console};
    return program(session);
  } catch (const ProgramEnd& end) {
    if (terminal) terminal->restore();
    // "*Break*" is the program's own last word; anything said on a failure is an error.
    if (!end.message.empty()) std::fputs(end.message.c_str(), end.status == 0 ? stdout : stderr);
    return end.status;
  } catch (const std::exception& exception) {
    return internalError(terminal.get(), exception.what());
  } catch (...) {
    return internalError(terminal.get(), "an exception that is not a std::exception");
  }
}

}  // namespace seiler
