#pragma once

#include <string_view>

#include "console/TextConsole.hpp"

namespace seiler {

// Writes the prompt and "? " at the print cursor, reads one edited line, and asks
// again after "Redo from start" until the line is a number. Returns with the
// cursor at column 1 of the row below the accepted line.
float readNumber(TextConsole& console, std::string_view prompt);

}  // namespace seiler
