#pragma once

#include <string>
#include <string_view>

#include "app/RunOnConsole.hpp"
#include "platform/web/PageDevice.hpp"
#include "platform/web/PageLink.hpp"

namespace seiler {

// The terminal emulator of the page the program runs in. Given back, it shows the
// last words on its normal screen, and the page hears how the run ended.
class PageConsole : public ProgramConsole {
 public:
  explicit PageConsole(PageLink& page);

  ConsoleDevice* open(std::string& error) override;
  void close(int status, std::string_view lastWords) override;

 private:
  PageLink& page_;
  PageDevice device_;
};

}  // namespace seiler
