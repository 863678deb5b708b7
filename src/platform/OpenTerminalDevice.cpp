/*
 * Opens the console device on the process's standard input and output.
 */
#include <unistd.h>

#include "platform/OpenDevice.hpp"
#include "platform/TerminalDevice.hpp"

namespace seiler {

std::unique_ptr<ConsoleDevice> openDevice(std::string& error) {
  return TerminalDevice::open(STDIN_FILENO, STDOUT_FILENO, error);
}

}  // namespace seiler
