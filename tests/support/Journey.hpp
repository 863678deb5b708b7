#pragma once

#include <string>
#include <vector>

#include "platform/device/Frame.hpp"

namespace seiler::testing {

// The keys of a walk through the program's screens, each string one press of the
// keyboard (a value and its Enter come together): the analysis menu, the data entry
// with every value (its screen scrolls), the capacitance sweep table's pages, the
// linearity graph, the design menu, and the end from the title.
const std::vector<std::string>& journeyKeys();

// Every frame the program shows on that walk, in order, from the title's first one.
std::vector<Frame> journeyFrames();

// The screen the program waits on before the walk's first key and after each of
// its keys but the last, which ends the program.
std::vector<Frame> journeyScreens();

}  // namespace seiler::testing
