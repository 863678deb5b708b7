#include "app/RunOnConsole.hpp"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "console/TextConsole.hpp"
#include "platform/device/OpenDevice.hpp"
#include "platform/device/ProgramEnd.hpp"

namespace seiler {

namespace {

int internalError(std::unique_ptr<ConsoleDevice>& device, const char* what) {
  device.reset();  // the console goes back before the line is said
  std::fprintf(stderr, "seiler: internal error: %s\n", what);
  return InternalErrorStatus;
}

}  // namespace

int runOnConsole(int (*program)(Session&)) {
  std::unique_ptr<ConsoleDevice> device;
  try {
    std::string error;
    device = openDevice(error);
    if (!device) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return DeviceFailureStatus;
    }
    TextConsole console(*device);
    Session session{console};
    return program(session);
  } catch (const ProgramEnd& end) {
    // The console goes back first, so that the last word lands on the user's own screen.
    device.reset();
    // "*Break*" is the program's own last word; anything said on a failure is an error.
    if (!end.message.empty()) std::fputs(end.message.c_str(), end.status == 0 ? stdout : stderr);
    return end.status;
  } catch (const std::exception& exception) {
    return internalError(device, exception.what());
  } catch (...) {
    return internalError(device, "an exception that is not a std::exception");
  }
}

}  // namespace seiler
