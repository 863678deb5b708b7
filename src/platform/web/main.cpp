#include <string>

#include "app/Program.hpp"
#include "app/Session.hpp"
#include "console/TextConsole.hpp"
#include "platform/device/ProgramEnd.hpp"
#include "platform/web/BrowserPage.hpp"
#include "platform/web/PageDevice.hpp"

// The program in a web page: the same run as on a terminal, on the page's terminal
// emulator. Each run is a fresh module instance, so nothing is left from a run before.
int main() {
  seiler::BrowserPage page;
  seiler::PageDevice device(page);
  device.start();
  seiler::TextConsole console(device);
  seiler::Session session{console};
  int status = 0;
  std::string message;
  try {
    status = seiler::runProgram(session);
  } catch (const seiler::ProgramEnd& end) {
    status = end.status;
    message = end.message;
  }
  device.finish(message);
  page.ended(status, message);
  return status;
}
