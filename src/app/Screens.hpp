#pragma once

#include "app/ScreenId.hpp"
#include "app/Session.hpp"

namespace seiler {

// The screens of the program shell. Each draws itself, waits, and names the next screen.
ScreenId TitleScreen(Session& session);
ScreenId AnalysisMenu(Session& session);
ScreenId DesignMenu(Session& session);

}  // namespace seiler
