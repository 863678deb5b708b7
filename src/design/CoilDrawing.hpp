#pragma once

#include <string_view>

#include "console/TextConsole.hpp"

namespace seiler {

// Rows 4 to 11 of both coil screens: the turns label and the side view of the coil
// with its diameter and length marks. The print cursor must stand at row 4, column 1.
void printCoilDrawing(TextConsole& console);

// Asks at `row`, column 10, until the value is above zero. A refused value gets no
// message, only a pause; its row is blanked from the prompt on before the prompt
// comes again, so the new entry does not mix with what was typed before.
float readPositive(TextConsole& console, int row, std::string_view prompt);

}  // namespace seiler
