#pragma once

#include <string>
#include <vector>

#include "platform/device/Frame.hpp"

namespace seiler::testing {

// Row `row` of the frame as UTF-8 glyphs, all 80 cells.
std::string rowText(const Frame& frame, int row);

// All 25 rows of the frame, for whole-screen comparisons.
std::vector<std::string> screenText(const Frame& frame);

// The expected screen: the given rows padded with blanks to 80 cells, and blank
// rows after them up to row 25. Write rows as they read on the screen, in UTF-8.
std::vector<std::string> expectedScreen(const std::vector<std::string>& rows);

// True when every cell has these colours.
bool allCellsHaveColours(const Frame& frame, int foreground, int background);

}  // namespace seiler::testing
