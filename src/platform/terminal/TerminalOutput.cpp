#include "platform/terminal/TerminalOutput.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

#include "platform/device/PcPalette.hpp"

namespace seiler::terminal_output {
namespace {

constexpr std::string_view AlternateScreenOn = "\x1b[?1049h";
constexpr std::string_view AlternateScreenOff = "\x1b[?1049l";
constexpr std::string_view AutowrapOff = "\x1b[?7l";
constexpr std::string_view AutowrapOn = "\x1b[?7h";
constexpr std::string_view CursorHome = "\x1b[H";
constexpr std::string_view CursorShapeDefault = "\x1b[0 q";

// The PC puts blue in bit 0 and red in bit 2; SGR has them the other way round.
constexpr std::array<int, 8> SgrColour = {0, 4, 2, 6, 1, 5, 3, 7};

// The longest int in decimal: "-2147483648".
constexpr int IntCharacters = 11;

char* formatNumber(char* at, int value) { return std::to_chars(at, at + IntCharacters, value).ptr; }

// The first `characters` characters of the UTF-8 `text`.
std::string utf8Prefix(const std::string& text, int characters) {
  std::string prefix;
  for (char c : text) {
    const bool startsCharacter = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (startsCharacter && characters-- == 0) {
      break;
    }
    prefix += c;
  }
  return prefix;
}

}  // namespace

std::string startSequence(const TerminalCapabilities& terminal) {
  std::string bytes;
  for (std::string_view part : {AlternateScreenOn, AutowrapOff, CursorHide}) {
    bytes += part;
  }
  return bytes + terminal.keypadOn;
}

std::string endSequence(const TerminalCapabilities& terminal, std::string_view characterSetReset) {
  std::string bytes(characterSetReset);
  bytes += SgrReset;
  // The region's reset also takes the cursor home.
  bytes += terminal.setsScrollRegion ? ScrollRegionReset : CursorHome;
  if (!terminal.hasAlternateScreen) bytes += ClearScreen;
  for (std::string_view part : {CursorShapeDefault, CursorShow, AutowrapOn}) {
    bytes += part;
  }
  return bytes + terminal.keypadOff + std::string(AlternateScreenOff);
}

std::string scrollRegion(int top, int bottom) {
  return "\x1b[" + std::to_string(top) + ";" + std::to_string(bottom) + "r";
}

std::string countedControl(int count, char final) {
  return "\x1b[" + (count == 1 ? std::string() : std::to_string(count)) + final;
}

std::string_view cursorShape(CursorShape shape) {
  return shape == CursorShape::Underline ? "\x1b[3 q" : "\x1b[1 q";
}

std::size_t formatSgr(char* buffer, ColourMode mode, const TextAttributes& from,
                      const TextAttributes& to) {
  char* at = buffer;
  *at++ = '\x1b';
  *at++ = '[';
  const char* const start = at;
  auto separate = [&] {
    if (at != start) {
      *at++ = ';';
    }
  };
  // SGR 38 or 48 (`selector`), then 2 for a direct colour, then red, green and blue.
  auto rgb = [&](int selector, int colour) {
    const std::uint32_t value = PcPalette[colour];
    at = formatNumber(at, selector);
    *at++ = ';';
    *at++ = '2';
    for (int shift : {16, 8, 0}) {
      *at++ = ';';
      at = formatNumber(at, static_cast<int>((value >> shift) & 0xFF));
    }
  };
  if (from.blink != to.blink) {
    separate();
    at = formatNumber(at, to.blink ? 5 : 25);  // blink on, blink off
  }
  if (from.foreground != to.foreground && mode != ColourMode::None) {
    separate();
    if (mode == ColourMode::TrueColour) {
      rgb(38, to.foreground);
    } else {
      // 30 to 37 for the dark colours, 90 to 97 for the bright ones.
      at = formatNumber(at, (to.foreground < 8 ? 30 : 90) + SgrColour[to.foreground & 7]);
    }
  }
  if (from.background != to.background && mode != ColourMode::None) {
    separate();
    if (mode == ColourMode::TrueColour) {
      rgb(48, to.background);
    } else {
      at = formatNumber(at, 40 + SgrColour[to.background & 7]);  // 40 to 47
    }
  }
  if (at == start) {
    return 0;
  }
  *at++ = 'm';
  return static_cast<std::size_t>(at - buffer);
}

std::string_view lineDrawingSwitch(const TerminalCapabilities& terminal, bool on) {
  return on ? terminal.lineDrawingOn : terminal.lineDrawingOff;
}

int borderColour(ColourMode mode, int border) {
  if (mode == ColourMode::None) return -1;
  return mode == ColourMode::TrueColour ? border & 15 : border & 7;
}

bool isTooSmall(TerminalSize size) {
  return size.rows < MinimumSize.rows || size.columns < MinimumSize.columns;
}

std::string tooSmallNotice(TerminalSize size) {
  // The accents as bytes, so that no source or execution charset can change them.
  const std::string notice =
      "Ampl\xC3\xAD"
      "e la terminal a " +
      std::to_string(MinimumSize.columns) + "x" + std::to_string(MinimumSize.rows) +
      " como m\xC3\xAD"
      "nimo (ahora " +
      std::to_string(size.columns) + "x" + std::to_string(size.rows) + ").";
  return utf8Prefix(notice, std::max(size.columns, 0));
}

}  // namespace seiler::terminal_output
