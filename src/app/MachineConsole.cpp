#include "app/MachineConsole.hpp"

#include <cstdio>

#include "platform/device/OpenDevice.hpp"

namespace seiler {

ConsoleDevice* MachineConsole::open(std::string& error) {
  device_ = openDevice(error);
  return device_.get();
}

void MachineConsole::close(int status, std::string_view lastWords) {
  // The console goes back first, so that the last words land on the user's own screen.
  device_.reset();
  std::fwrite(lastWords.data(), 1, lastWords.size(), status == 0 ? stdout : stderr);
}

}  // namespace seiler
