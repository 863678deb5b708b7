#pragma once

#include <cstddef>
#include <string>

#include "platform/terminal/Charset.hpp"
#include "platform/terminal/TerminalControls.hpp"

namespace seiler {

// How colours are drawn: none at all (the terminal's own default colours), the
// sixteen SGR colours, or 24-bit ones.
enum class ColourMode { None, Standard16, TrueColour };

// The longest smacs, rmacs or enacs taken from a terminfo entry; a longer one leaves
// the line-drawing set unused, so that a switch always fits beside an SGR.
inline constexpr std::size_t MaxLineDrawingSwitch = 16;
// The longest smkx or rmkx taken from a terminfo entry, so that the end string
// always fits its record.
inline constexpr std::size_t MaxKeypadSwitch = 16;

// What the terminal says it is, read once at start: its name, its terminfo entry,
// the locale's character set and the colour settings of the environment. The
// defaults describe an xterm-like terminal in UTF-8 without back colour erase,
// which is also what a name missing from the terminfo database is taken for.
struct TerminalCapabilities {
  std::string name;              // TERM
  bool addressesCursor = true;   // terminfo cup
  bool backColourErase = false;  // terminfo bce: an erase paints the current background
  ColourMode colours = ColourMode::Standard16;
  Charset charset = Charset::Utf8;
  // terminfo acsc: pairs of a VT100 line-drawing character and what the terminal
  // takes for it while lineDrawingOn (smacs) is in force, until lineDrawingOff (rmacs).
  // Some terminals need lineDrawingSetup (enacs) first, to give the set a place.
  std::string lineDrawingMap;
  std::string lineDrawingSetup;
  std::string lineDrawingOn;
  std::string lineDrawingOff;
  // The erases, moves and scrolls beyond cup, each used only where the entry has it
  // in xterm's own form. An erase paints the current background only with bce.
  bool erasesCharacters = true;    // ech: CSI n X
  bool erasesLines = true;         // el: CSI K, and el1: CSI 1 K
  bool erasesDisplay = true;       // ed: CSI J
  bool movesToColumn = true;       // hpa: CSI n G
  bool movesToRow = true;          // vpa: CSI n d
  bool setsScrollRegion = true;    // csr: CSI t ; b r
  bool scrollsByCount = true;      // indn and rin: CSI n S and CSI n T
  bool repeatsCharacters = false;  // rep: CSI n b repeats the character before it
  // smcup switches to the alternate screen (CSI ? 1049 h), which keeps what the
  // shell showed: no need to clear the last frame away at the end.
  bool hasAlternateScreen = false;
  // Keypad transmit mode on and off (smkx, rmkx), as xterm has them by default.
  std::string keypadOn{controlBytes(Control::KeypadOn)};
  std::string keypadOff{controlBytes(Control::KeypadOff)};
};

}  // namespace seiler
