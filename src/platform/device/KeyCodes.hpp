#pragma once

#include <cstdint>
#include <string>

namespace seiler {

// A key text: empty for no key, one character for a key with a character code,
// or two characters, code 0 and the PC scan code, for an extended key.
using KeyText = std::string;

// The PC scan codes of the extended keys, as the BIOS reports them. Every code the
// program sends or compares has a name here; isNamedScanCode lists them all again.
enum class ScanCode : std::uint8_t {
  CtrlAt = 3,  // NUL, from Ctrl-2, Ctrl-@ and Ctrl-space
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
  ShiftF1 = 84,
  ShiftF2 = 85,
  ShiftF3 = 86,
  ShiftF4 = 87,
  ShiftF5 = 88,
  ShiftF6 = 89,
  ShiftF7 = 90,
  ShiftF8 = 91,
  ShiftF9 = 92,
  ShiftF10 = 93,
  CtrlF1 = 94,
  CtrlF2 = 95,
  CtrlF3 = 96,
  CtrlF4 = 97,
  CtrlF5 = 98,
  CtrlF6 = 99,
  CtrlF7 = 100,
  CtrlF8 = 101,
  CtrlF9 = 102,
  CtrlF10 = 103,
  AltF1 = 104,
  AltF2 = 105,
  AltF3 = 106,
  AltF4 = 107,
  AltF5 = 108,
  AltF6 = 109,
  AltF7 = 110,
  AltF8 = 111,
  AltF9 = 112,
  AltF10 = 113,
  CtrlPrintScreen = 114,
  CtrlLeft = 115,
  CtrlRight = 116,
  CtrlEnd = 117,
  CtrlPageDown = 118,
  CtrlHome = 119,
  Alt1 = 120,
  Alt2 = 121,
  Alt3 = 122,
  Alt4 = 123,
  Alt5 = 124,
  Alt6 = 125,
  Alt7 = 126,
  Alt8 = 127,
  Alt9 = 128,
  Alt0 = 129,
  AltMinus = 130,
  AltEquals = 131,
  CtrlPageUp = 132,
  F11 = 133,
  F12 = 134,
  ShiftF11 = 135,
  ShiftF12 = 136,
  CtrlF11 = 137,
  CtrlF12 = 138,
  AltF11 = 139,
  AltF12 = 140,
  CtrlUp = 141,
  CtrlDown = 145,
  CtrlInsert = 146,
  CtrlDelete = 147,
  AltHome = 151,
  AltUp = 152,
  AltPageUp = 153,
  AltLeft = 155,
  AltRight = 157,
  AltEnd = 159,
  AltDown = 160,
  AltPageDown = 161,
  AltInsert = 162,
  AltDelete = 163,
};

// Whether `code` has a name in ScanCode. The switch has no default, so a name
// added above and not here is a compiler warning.
constexpr bool isNamedScanCode(std::uint8_t code) {
  using enum ScanCode;
  switch (static_cast<ScanCode>(code)) {
    // clang-format off
    case CtrlAt: case ShiftTab:
    case AltQ: case AltW: case AltE: case AltR: case AltT: case AltY: case AltU: case AltI:
    case AltO: case AltP:
    case AltA: case AltS: case AltD: case AltF: case AltG: case AltH: case AltJ: case AltK:
    case AltL:
    case AltZ: case AltX: case AltC: case AltV: case AltB: case AltN: case AltM:
    case F1: case F2: case F3: case F4: case F5: case F6: case F7: case F8: case F9: case F10:
    case F11: case F12:
    case ShiftF1: case ShiftF2: case ShiftF3: case ShiftF4: case ShiftF5: case ShiftF6:
    case ShiftF7: case ShiftF8: case ShiftF9: case ShiftF10: case ShiftF11: case ShiftF12:
    case CtrlF1: case CtrlF2: case CtrlF3: case CtrlF4: case CtrlF5: case CtrlF6:
    case CtrlF7: case CtrlF8: case CtrlF9: case CtrlF10: case CtrlF11: case CtrlF12:
    case AltF1: case AltF2: case AltF3: case AltF4: case AltF5: case AltF6:
    case AltF7: case AltF8: case AltF9: case AltF10: case AltF11: case AltF12:
    case Home: case Up: case PageUp: case Left: case Right: case End: case Down: case PageDown:
    case Insert: case Delete:
    case CtrlHome: case CtrlUp: case CtrlPageUp: case CtrlLeft: case CtrlRight: case CtrlEnd:
    case CtrlDown: case CtrlPageDown: case CtrlInsert: case CtrlDelete: case CtrlPrintScreen:
    case AltHome: case AltUp: case AltPageUp: case AltLeft: case AltRight: case AltEnd:
    case AltDown: case AltPageDown: case AltInsert: case AltDelete:
    case Alt1: case Alt2: case Alt3: case Alt4: case Alt5: case Alt6: case Alt7: case Alt8:
    case Alt9: case Alt0: case AltMinus: case AltEquals:
      return true;
      // clang-format on
  }
  return false;
}

// The character codes of the keys whose code is a control character: Ctrl with a
// letter gives the letter's place in the alphabet, and a few keys have their own.
enum class ControlCode : std::uint8_t {
  CtrlA = 1,
  CtrlB = 2,
  CtrlC = 3,
  CtrlD = 4,
  CtrlE = 5,
  CtrlF = 6,
  CtrlG = 7,
  CtrlH = 8,
  CtrlI = 9,
  CtrlJ = 10,
  CtrlK = 11,
  CtrlL = 12,
  CtrlM = 13,
  CtrlN = 14,
  CtrlO = 15,
  CtrlP = 16,
  CtrlQ = 17,
  CtrlR = 18,
  CtrlS = 19,
  CtrlT = 20,
  CtrlU = 21,
  CtrlV = 22,
  CtrlW = 23,
  CtrlX = 24,
  CtrlY = 25,
  CtrlZ = 26,
  Backspace = CtrlH,
  Tab = CtrlI,
  Enter = CtrlM,
  Esc = 27,  // also Ctrl-[
  CtrlBackslash = 28,
  CtrlRightBracket = 29,
  CtrlCaret = 30,       // also Ctrl-6
  CtrlUnderscore = 31,  // also Ctrl-minus
};

inline KeyText extendedKey(ScanCode code) { return KeyText{'\0', static_cast<char>(code)}; }

inline KeyText controlKey(ControlCode code) { return KeyText(1, static_cast<char>(code)); }

inline bool isExtendedKey(const KeyText& key) { return key.size() == 2 && key[0] == '\0'; }

// The scan code of an extended key.
inline ScanCode scanCodeOf(const KeyText& key) { return static_cast<ScanCode>(key[1]); }

}  // namespace seiler
