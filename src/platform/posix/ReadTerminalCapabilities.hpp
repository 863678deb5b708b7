#pragma once

#include <string>

#include "platform/terminal/TerminalCapabilities.hpp"

namespace seiler {

// The description from TERM, its terminfo entry, the locale (LC_ALL, LC_CTYPE,
// LANG), NO_COLOR and COLORTERM; the program's global locale is left alone.
TerminalCapabilities readTerminalCapabilities();

// Whether the terminal can show the full screen at all: a terminal that cannot
// address the cursor (TERM unset, "dumb", or an entry without cup) cannot.
bool canShowFullScreen(const TerminalCapabilities& terminal);

// The line that says why it cannot, with the name made safe to print.
std::string fullScreenRefusal(const TerminalCapabilities& terminal);

}  // namespace seiler
