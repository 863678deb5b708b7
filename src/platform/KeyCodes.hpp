#pragma once

#include <cstdint>
#include <string>

namespace seiler {

// A key text: empty for no key, one character for a key with a character code,
// or two characters, code 0 and the PC scan code, for an extended key.
using KeyText = std::string;

// PC scan codes of the extended keys.
enum class ScanCode : std::uint8_t {
  ShiftTab = 15,
  AltQ = 16,
  AltW = 17,
  AltE = 18,
  AltR = 19,
  AltT = 20,
  AltY = 21,
  AltU = 22,
  AltI = 23,
  AltO = 24,
  AltP = 25,
  AltA = 30,
  AltS = 31,
  AltD = 32,
  AltF = 33,
  AltG = 34,
  AltH = 35,
  AltJ = 36,
  AltK = 37,
  AltL = 38,
  AltZ = 44,
  AltX = 45,
  AltC = 46,
  AltV = 47,
  AltB = 48,
  AltN = 49,
  AltM = 50,
  F1 = 59,
  F2 = 60,
  F3 = 61,
  F4 = 62,
  F5 = 63,
  F6 = 64,
  F7 = 65,
  F8 = 66,
  F9 = 67,
  F10 = 68,
  Home = 71,
  Up = 72,
  PageUp = 73,
  Left = 75,
  Right = 77,
  End = 79,
  Down = 80,
  PageDown = 81,
  Insert = 82,
  Delete = 83,
  ShiftF1 = 84,  // Shift-F1 to Shift-F10: 84 to 93
  CtrlF1 = 94,   // Ctrl-F1 to Ctrl-F10: 94 to 103
  AltF1 = 104,   // Alt-F1 to Alt-F10: 104 to 113
  CtrlPrintScreen = 114,
  CtrlLeft = 115,
  CtrlRight = 116,
  CtrlEnd = 117,
  CtrlPageDown = 118,
  CtrlHome = 119,
  Alt1 = 120,  // Alt-1 to Alt-9, Alt-0: 120 to 129
  AltMinus = 130,
  AltEquals = 131,
  CtrlPageUp = 132,
  F11 = 133,
  F12 = 134,
};

inline KeyText extendedKey(ScanCode code) { return KeyText{'\0', static_cast<char>(code)}; }

inline KeyText extendedKey(int scanCode) { return KeyText{'\0', static_cast<char>(scanCode)}; }

inline bool isExtendedKey(const KeyText& key) { return key.size() == 2 && key[0] == '\0'; }

inline std::uint8_t scanCodeOf(const KeyText& key) { return static_cast<std::uint8_t>(key[1]); }

}  // namespace seiler
