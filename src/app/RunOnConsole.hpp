#pragma once

#include "app/Session.hpp"

namespace seiler {

// EX_SOFTWARE (sysexits.h): the program itself went wrong.
inline constexpr int InternalErrorStatus = 70;

// The whole run on the machine's console (openDevice): takes it over, runs `program`
// on it and gives it back however the run ends. Returns the exit status: the
// program's own, ProgramEnd's, DeviceFailureStatus when there is no console to take,
// or InternalErrorStatus for any other exception, which is said in one line on
// standard error.
int runOnConsole(int (*program)(Session&));

}  // namespace seiler
