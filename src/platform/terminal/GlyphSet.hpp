#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/terminal/Charset.hpp"

namespace seiler {

// The bytes that show one code page 437 code on a terminal, and whether they must
// be sent while the terminal's line-drawing set is switched on.
struct Glyph {
  std::array<char, 3> bytes{};  // a code page 437 glyph takes at most three UTF-8 bytes
  std::uint8_t length = 0;
  bool lineDrawing = false;

  constexpr std::string_view view() const { return {bytes.data(), length}; }
};

// How every code page 437 code is shown on a terminal with character set `charset`
// and the line-drawing map `lineDrawingMap` (terminfo acsc): in UTF-8 as itself;
// otherwise in the character set where it has the glyph, else through the
// line-drawing set where the map offers a close form (a double line as a single
// one), else as the closest ASCII character.
class GlyphSet {
 public:
  GlyphSet(Charset charset, std::string_view lineDrawingMap);

  const Glyph& operator[](std::uint8_t code) const { return glyphs_[code]; }
  bool usesLineDrawing() const { return usesLineDrawing_; }

 private:
  std::array<Glyph, 256> glyphs_{};
  bool usesLineDrawing_ = false;
};

}  // namespace seiler
