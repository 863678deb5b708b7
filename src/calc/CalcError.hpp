#pragma once

#include <string>

namespace seiler::calc {

// Exit statuses: bad input (an option, a value, a refused data set, a curve file)
// and a result that cannot be delivered (a plot file that cannot be written).
inline constexpr int BadInputStatus = 2;
inline constexpr int FailureStatus = 1;

// Ends a run before anything is printed; the message is one line without the
// program's name.
struct CalcError {
  std::string message;
  int status = BadInputStatus;
};

}  // namespace seiler::calc
