#pragma once

#include <array>
#include <cstdint>

namespace seiler {

// The sixteen text colours of a PC screen as 0xRRGGBB, in the PC's own numbering:
// blue in bit 0, green in bit 1, red in bit 2, bright in bit 3.
inline constexpr std::array<std::uint32_t, 16> PcPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

}  // namespace seiler
