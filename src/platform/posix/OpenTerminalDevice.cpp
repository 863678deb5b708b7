#include <unistd.h>

#include "platform/device/OpenDevice.hpp"
#include "platform/posix/TerminalDevice.hpp"

namespace seiler {

static_assert(TerminalDevice::FailureStatus == DeviceFailureStatus,
              "main reports a terminal that cannot be had with the device's status");

std::unique_ptr<ConsoleDevice> openDevice(std::string& error) {
  return TerminalDevice::open(STDIN_FILENO, STDOUT_FILENO, error);
}

}  // namespace seiler
