#pragma once

#include "app/ScreenId.hpp"
#include "console/TextConsole.hpp"

namespace seiler {

// The screens of the program shell. Each draws itself, waits, and names the next screen.
ScreenId TitleScreen(TextConsole& console);
ScreenId AnalysisMenu(TextConsole& console);
ScreenId DesignMenu(TextConsole& console);

}  // namespace seiler
