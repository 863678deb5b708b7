#pragma once

#include <string>

namespace seiler::calc {

// Exit statuses: bad input (an option, a value, a refused data set, a curve file), a
// result that cannot be delivered (standard output or the plot file cannot be written)
// and any other exception.
inline constexpr int BadInputStatus = 2;
inline constexpr int FailureStatus = 1;
// EX_SOFTWARE (sysexits.h), as for the screens' program: the tool itself went wrong.
inline constexpr int InternalErrorStatus = 70;

// Ends a run before anything is printed; the message is one line without the
// program's name.
struct CalcError {
  std::string message;
  int status = BadInputStatus;
};

}  // namespace seiler::calc
