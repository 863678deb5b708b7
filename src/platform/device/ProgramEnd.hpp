#pragma once

#include <string>

namespace seiler {

// Ends the run from wherever it stands (a break key in the middle of an entry, a
// terminal that went away, a signal from outside). It unwinds to main, which gives
// the terminal back and then writes `message` on the normal screen: on standard
// output after an ending with status 0, on standard error after a failure.
struct ProgramEnd {
  int status = 0;
  std::string message;
};

}  // namespace seiler
