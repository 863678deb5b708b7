#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "platform/device/Cp437.hpp"
#include "platform/device/Frame.hpp"
#include "platform/device/Placement.hpp"
#include "platform/terminal/TerminalEmulator.hpp"
#include "platform/terminal/TerminalOutput.hpp"

namespace seiler::testing {

// In PC order, as the hardware numbers them.
inline constexpr std::array<std::uint32_t, 16> PcRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Where a frame stands on the terminal, worked out here again, apart from the
// Placement the devices follow.
struct FrameArea {
  int top;
  int left;
  int rows;  // frame rows on the terminal
};

FrameArea centred(ScreenSize size);

// What the terminal shows for each code page 437 code.
using ShownGlyphs = std::array<char32_t, 256>;

// The colour shown for PC colour `colour`; without colours, always the default.
std::uint32_t shownColour(ColourMode mode, int colour);

// Every cell of the terminal against the frame placed at `at` in the border colour,
// and the cursor; no error from the terminal, and its own character set in force.
::testing::AssertionResult showsFrame(const TerminalEmulator& terminal, const Frame& frame,
                                      FrameArea at, ColourMode mode,
                                      const ShownGlyphs& glyphs = Cp437Glyphs);

}  // namespace seiler::testing
