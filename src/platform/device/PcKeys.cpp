#include "platform/device/PcKeys.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/device/Cp437.hpp"

namespace seiler {
namespace {

using enum ScanCode;

struct NamedKeyCodes {
  NamedKey key;
  ScanCode plain, shift, ctrl, alt;
};

// Shift changes the function keys only.
constexpr auto NamedKeyTable = std::to_array<NamedKeyCodes>({
    {NamedKey::Up, Up, Up, CtrlUp, AltUp},
    {NamedKey::Down, Down, Down, CtrlDown, AltDown},
    {NamedKey::Left, Left, Left, CtrlLeft, AltLeft},
    {NamedKey::Right, Right, Right, CtrlRight, AltRight},
    {NamedKey::Home, Home, Home, CtrlHome, AltHome},
    {NamedKey::End, End, End, CtrlEnd, AltEnd},
    {NamedKey::PageUp, PageUp, PageUp, CtrlPageUp, AltPageUp},
    {NamedKey::PageDown, PageDown, PageDown, CtrlPageDown, AltPageDown},
    {NamedKey::Insert, Insert, Insert, CtrlInsert, AltInsert},
    {NamedKey::Delete, Delete, Delete, CtrlDelete, AltDelete},
    {NamedKey::F1, F1, ShiftF1, CtrlF1, AltF1},
    {NamedKey::F2, F2, ShiftF2, CtrlF2, AltF2},
    {NamedKey::F3, F3, ShiftF3, CtrlF3, AltF3},
    {NamedKey::F4, F4, ShiftF4, CtrlF4, AltF4},
    {NamedKey::F5, F5, ShiftF5, CtrlF5, AltF5},
    {NamedKey::F6, F6, ShiftF6, CtrlF6, AltF6},
    {NamedKey::F7, F7, ShiftF7, CtrlF7, AltF7},
    {NamedKey::F8, F8, ShiftF8, CtrlF8, AltF8},
    {NamedKey::F9, F9, ShiftF9, CtrlF9, AltF9},
    {NamedKey::F10, F10, ShiftF10, CtrlF10, AltF10},
    {NamedKey::F11, F11, ShiftF11, CtrlF11, AltF11},
    {NamedKey::F12, F12, ShiftF12, CtrlF12, AltF12},
});

constexpr bool inNamedKeyOrder() {
  for (std::size_t i = 0; i < NamedKeyTable.size(); ++i) {
    if (NamedKeyTable[i].key != static_cast<NamedKey>(i)) return false;
  }
  return true;
}
static_assert(inNamedKeyOrder(), "namedKeyText looks a key's row up by the key's value");

struct AltCode {
  char32_t character;
  ScanCode code;
};

// Alt with a letter or a digit-row key gives the scan code of the key itself, so the
// codes follow the keyboard's rows.
// clang-format off
constexpr auto AltCodes = std::to_array<AltCode>({
    {U'1', Alt1}, {U'2', Alt2}, {U'3', Alt3}, {U'4', Alt4}, {U'5', Alt5}, {U'6', Alt6},
    {U'7', Alt7}, {U'8', Alt8}, {U'9', Alt9}, {U'0', Alt0}, {U'-', AltMinus}, {U'=', AltEquals},
    {U'q', AltQ}, {U'w', AltW}, {U'e', AltE}, {U'r', AltR}, {U't', AltT},
    {U'y', AltY}, {U'u', AltU}, {U'i', AltI}, {U'o', AltO}, {U'p', AltP},
    {U'a', AltA}, {U's', AltS}, {U'd', AltD}, {U'f', AltF}, {U'g', AltG},
    {U'h', AltH}, {U'j', AltJ}, {U'k', AltK}, {U'l', AltL},
    {U'z', AltZ}, {U'x', AltX}, {U'c', AltC}, {U'v', AltV}, {U'b', AltB},
    {U'n', AltN}, {U'm', AltM},
});
// clang-format on

struct CtrlCode {
  char32_t character;
  ControlCode code;
};

// Ctrl with a key that is no letter: the few that have a control code.
constexpr auto CtrlCodes = std::to_array<CtrlCode>({
    {U'[', ControlCode::Esc},
    {U'\\', ControlCode::CtrlBackslash},
    {U']', ControlCode::CtrlRightBracket},
    {U'^', ControlCode::CtrlCaret},
    {U'6', ControlCode::CtrlCaret},
    {U'_', ControlCode::CtrlUnderscore},
    {U'-', ControlCode::CtrlUnderscore},
});

// Ctrl with these gives NUL, which the PC reports as an extended key.
constexpr std::u32string_view CtrlAtCharacters = U" @2";

constexpr char32_t Nul = 0;
constexpr char32_t Del = 0x7F;  // what most terminals send for Backspace
constexpr char32_t AsciiEnd = 0x80;

char32_t code(ControlCode c) { return static_cast<char32_t>(c); }

KeyText character(char32_t c) { return KeyText(1, static_cast<char>(c)); }

bool isLowerLetter(char32_t c) { return c >= U'a' && c <= U'z'; }
bool isUpperLetter(char32_t c) { return c >= U'A' && c <= U'Z'; }
char32_t toUpper(char32_t c) { return isLowerLetter(c) ? c - U'a' + U'A' : c; }
char32_t toLower(char32_t c) { return isUpperLetter(c) ? c - U'A' + U'a' : c; }

std::optional<ScanCode> altCode(char32_t c) {
  const char32_t lower = toLower(c);
  for (const AltCode& row : AltCodes) {
    if (row.character == lower) return row.code;
  }
  return std::nullopt;
}

std::optional<KeyText> ctrlCode(char32_t c) {
  const char32_t lower = toLower(c);
  if (isLowerLetter(lower)) {
    return character(code(ControlCode::CtrlA) + (lower - U'a'));
  }
  if (CtrlAtCharacters.find(c) != std::u32string_view::npos) {
    return extendedKey(CtrlAt);
  }
  for (const CtrlCode& row : CtrlCodes) {
    if (row.character == c) return character(code(row.code));
  }
  return std::nullopt;
}

// The key's own text, before Ctrl and Alt.
std::optional<KeyText> plainKeyText(char32_t c, Modifiers modifiers) {
  if (c == Nul) return extendedKey(CtrlAt);
  if (c == code(ControlCode::Backspace) || c == Del) return character(code(ControlCode::Backspace));
  if (c == code(ControlCode::Tab) && modifiers.shift) return extendedKey(ShiftTab);
  if (c < AsciiEnd) {
    // A device may report a letter unshifted with Shift beside it: that is the capital.
    return character(modifiers.shift ? toUpper(c) : c);
  }
  if (const auto cp437 = cp437CodeOfTypedCharacter(c)) return character(*cp437);
  return std::nullopt;
}

}  // namespace

KeyText namedKeyText(NamedKey key, Modifiers modifiers) {
  const NamedKeyCodes& codes = NamedKeyTable[static_cast<std::size_t>(key)];
  if (modifiers.alt || modifiers.meta) return extendedKey(codes.alt);
  if (modifiers.ctrl) return extendedKey(codes.ctrl);
  return extendedKey(modifiers.shift ? codes.shift : codes.plain);
}

std::optional<KeyText> characterKeyText(char32_t c, Modifiers modifiers) {
  const std::optional<KeyText> plain = plainKeyText(c, modifiers);
  if (!plain) return std::nullopt;
  // Enter, Tab, Esc and Backspace keep their codes under Ctrl; Alt gives them none.
  const bool editingKey = c == code(ControlCode::Backspace) || c == code(ControlCode::Tab) ||
                          c == code(ControlCode::Enter) || c == code(ControlCode::Esc) || c == Del;
  const std::optional<KeyText> ctrl = editingKey ? plain : ctrlCode(c);
  if (modifiers.alt || modifiers.meta) {
    if (const auto alt = editingKey ? std::nullopt : altCode(c)) return extendedKey(*alt);
    if (modifiers.ctrl && ctrl) return ctrl;
    // Ctrl-Alt is often AltGr, which already chose the character.
    if (modifiers.ctrl || modifiers.meta) return plain;
    return std::nullopt;
  }
  if (modifiers.ctrl) return ctrl;
  return plain;
}

bool isPcKeyText(const KeyText& key) {
  if (key.size() == 1) return key[0] != '\0';
  return isExtendedKey(key) && isNamedScanCode(static_cast<std::uint8_t>(key[1]));
}

}  // namespace seiler
