#pragma once

#include "app/Session.hpp"

namespace seiler {

// The whole run: the start steps, the screens from the title screen on, and the
// closing steps after "F". Returns the exit status.
int runProgram(Session& session);

}  // namespace seiler
