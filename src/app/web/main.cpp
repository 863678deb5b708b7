#include "app/Program.hpp"
#include "app/RunOnConsole.hpp"
#include "app/web/PageConsole.hpp"
#include "platform/web/BrowserPage.hpp"

// The program in a web page: the same run as on a terminal, on the page's terminal
// emulator. Each run is a fresh module instance, so nothing is left from a run before.
int main() {
  seiler::BrowserPage page;
  seiler::PageConsole console(page);
  return seiler::runOnConsole(console, seiler::runProgram);
}
