#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/device/PcPalette.hpp"

namespace seiler {

// The PC palette as a console's colour table (COLORREF, 0x00BBGGRR), for the
// program's own screen buffer: today's consoles ship other default colours.
constexpr std::array<std::uint32_t, 16> consolePalette() {
  std::array<std::uint32_t, 16> table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::uint32_t rgb = PcPalette[i];
    table[i] = (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
  }
  return table;
}

}  // namespace seiler
