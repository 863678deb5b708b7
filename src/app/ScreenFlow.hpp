#pragma once

#include "app/ScreenId.hpp"
#include "app/Session.hpp"

namespace seiler {

// Runs the screen named `id` and returns the one it leads to.
ScreenId runScreen(ScreenId id, Session& session);

// The driver: one screen at a time, each handing back the next, so transitions
// never nest however long the run. Returns when a screen leads to exitProgram.
void runScreens(ScreenId first, Session& session);

}  // namespace seiler
