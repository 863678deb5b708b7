#include "platform/windows/ConsoleKeyEvent.hpp"

#include <array>

#include "platform/device/PcKeys.hpp"

namespace seiler {
namespace {

namespace vk = virtual_keys;
using namespace console_keys;

struct NamedVirtualKey {
  std::uint16_t virtualKey;
  NamedKey key;
};

// The keys without a character. The keypad's keys with Num Lock off report the same
// virtual keys, and a PC gives them the same codes.
constexpr auto NamedVirtualKeys = std::to_array<NamedVirtualKey>({
    {vk::Up, NamedKey::Up},
    {vk::Down, NamedKey::Down},
    {vk::Left, NamedKey::Left},
    {vk::Right, NamedKey::Right},
    {vk::Home, NamedKey::Home},
    {vk::End, NamedKey::End},
    {vk::PageUp, NamedKey::PageUp},
    {vk::PageDown, NamedKey::PageDown},
    {vk::Insert, NamedKey::Insert},
    {vk::Delete, NamedKey::Delete},
});

// Enter, Tab, Esc and Backspace by their virtual keys: under Ctrl the console reports
// other characters for them (Ctrl-Enter as a line feed), and some consoles none for Esc.
struct EditingVirtualKey {
  std::uint16_t virtualKey;
  ControlCode code;
};

constexpr auto EditingVirtualKeys = std::to_array<EditingVirtualKey>({
    {vk::Enter, ControlCode::Enter},
    {vk::Tab, ControlCode::Tab},
    {vk::Esc, ControlCode::Esc},
    {vk::Backspace, ControlCode::Backspace},
});

constexpr char32_t FirstPrintable = 0x20;
constexpr char32_t Del = 0x7F;

std::optional<NamedKey> namedKeyOf(std::uint16_t virtualKey) {
  if (virtualKey >= vk::F1 && virtualKey <= vk::F12) {
    return static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + (virtualKey - vk::F1));
  }
  for (const NamedVirtualKey& row : NamedVirtualKeys) {
    if (row.virtualKey == virtualKey) return row.key;
  }
  return std::nullopt;
}

// The character a key types alone, where its virtual key says it whatever the
// layout: for the combinations the console reports without a character.
std::optional<char32_t> baseCharacterOf(std::uint16_t virtualKey) {
  if (virtualKey >= vk::LetterA && virtualKey <= vk::LetterZ) {
    return U'a' + (virtualKey - vk::LetterA);
  }
  if (virtualKey >= vk::Digit0 && virtualKey <= vk::Digit9) {
    return U'0' + (virtualKey - vk::Digit0);
  }
  if (virtualKey == vk::Space) return U' ';
  if (virtualKey == vk::Minus) return U'-';
  if (virtualKey == vk::Equals) return U'=';
  return std::nullopt;
}

// The key behind a control character that the console made of Ctrl with it:
// 1 to 26 the letters, 27 to 31 "[ \ ] ^ _".
char32_t characterBehindControl(char32_t control) {
  return control <= 26 ? U'a' + (control - 1) : U'[' + (control - 27);
}

bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

}  // namespace

std::optional<KeyText> keyEventToKeyText(const ConsoleKeyEvent& event) {
  const char32_t c = event.character;
  if (!event.keyDown) {
    // Alt held while digits are typed on the keypad makes a character, which the
    // console reports with Alt's release.
    if (event.virtualKey == vk::Alt && c != 0 && !isSurrogate(c)) {
      return characterKeyText(c, NoModifiers);
    }
    return std::nullopt;
  }
  const bool shift = (event.controlKeys & Shift) != 0;
  const bool ctrl = (event.controlKeys & (LeftCtrl | RightCtrl)) != 0;
  const bool alt = (event.controlKeys & (LeftAlt | RightAlt)) != 0;
  if (const auto named = namedKeyOf(event.virtualKey)) {
    return namedKeyText(*named, Modifiers{shift, ctrl, alt, false});
  }
  if (event.virtualKey == vk::Cancel) return std::nullopt;
  if (alt && event.virtualKey >= vk::Keypad0 && event.virtualKey <= vk::Keypad9) {
    return std::nullopt;  // the digits of a character made with Alt
  }
  for (const EditingVirtualKey& row : EditingVirtualKeys) {
    if (row.virtualKey == event.virtualKey) {
      return characterKeyText(static_cast<char32_t>(row.code), Modifiers{shift, ctrl, alt, false});
    }
  }
  if (isSurrogate(c)) return std::nullopt;  // beyond code page 437 in any case
  // The layout has applied Shift to the character already (Caps Lock too).
  const Modifiers held{false, ctrl, alt, false};
  if (c >= FirstPrintable && c != Del) {
    // Ctrl with Alt and a character is AltGr, which chose the character.
    return characterKeyText(c, ctrl && alt ? NoModifiers : held);
  }
  if (c != 0 && c < FirstPrintable && ctrl) {
    return characterKeyText(characterBehindControl(c), held);
  }
  if (c == 0 && (ctrl || alt)) {
    if (const auto base = baseCharacterOf(event.virtualKey)) return characterKeyText(*base, held);
    return std::nullopt;
  }
  if (c == 0) return std::nullopt;  // a lone modifier, a dead key
  return characterKeyText(c, held);
}

}  // namespace seiler
