#pragma once

#include <optional>

#include "platform/device/KeyCodes.hpp"

namespace seiler {

// What a PC keyboard reports for a key and the modifiers held with it. Knows nothing
// of the bytes a terminal sends: any device that knows which key went down, and with
// which modifiers, turns it into a key text here.

// The modifier keys held with a key.
struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  // A PC has no Meta key. Meta counts as Alt, except that a character without an
  // Alt code stays itself instead of being lost.
  bool meta = false;
};

constexpr Modifiers operator|(Modifiers a, Modifiers b) {
  return {a.shift || b.shift, a.ctrl || b.ctrl, a.alt || b.alt, a.meta || b.meta};
}

inline constexpr Modifiers NoModifiers{};
inline constexpr Modifiers WithShift{true, false, false, false};
inline constexpr Modifiers WithCtrl{false, true, false, false};
inline constexpr Modifiers WithAlt{false, false, true, false};
inline constexpr Modifiers WithMeta{false, false, false, true};

// The keys without a character: the PC reports each by a scan code, one for the key
// alone and one each with Shift, Ctrl and Alt.
enum class NamedKey {
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};

// Alt (or Meta) outranks Ctrl, which outranks Shift, as in the PC BIOS.
KeyText namedKeyText(NamedKey key, Modifiers modifiers);

// The key that types `character`, a Unicode code point, with `modifiers`: its code
// page 437 code, Alt's scan code for a letter or a digit-row key, Ctrl's control code,
// or nullopt where a PC gives the combination no code. Both 8 and 127 (DEL) are
// Backspace; 0 is Ctrl-2.
std::optional<KeyText> characterKeyText(char32_t character, Modifiers modifiers);

// True for exactly the key texts a PC keyboard gives this program: one character of
// code 1 to 255, or code 0 followed by a named scan code.
bool isPcKeyText(const KeyText& key);

}  // namespace seiler
