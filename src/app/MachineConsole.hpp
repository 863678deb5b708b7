#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/RunOnConsole.hpp"
#include "platform/device/ConsoleDevice.hpp"

namespace seiler {

// The console of the machine the program runs on (openDevice), whose last words go
// to the standard streams once it is given back: to standard output after an ending
// with status 0, to standard error after a failure.
class MachineConsole : public ProgramConsole {
 public:
  ConsoleDevice* open(std::string& error) override;
  void close(int status, std::string_view lastWords) override;

 private:
  std::unique_ptr<ConsoleDevice> device_;
};

}  // namespace seiler
