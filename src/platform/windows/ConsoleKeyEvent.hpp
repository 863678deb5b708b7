#pragma once

#include <cstdint>
#include <optional>

#include "platform/device/KeyCodes.hpp"

namespace seiler {

// A key event as the Windows console reports it (KEY_EVENT_RECORD), in plain types so
// that its reading is the same on every build host. The numbers are the Win32 ones.
struct ConsoleKeyEvent {
  bool keyDown = true;
  std::uint16_t repeatCount = 1;
  std::uint16_t virtualKey = 0;
  std::uint16_t scanCode = 0;
  char16_t character = 0;  // UTF-16; 0 for none
  std::uint32_t controlKeys = 0;
};

// The control key state bits of a console key event.
namespace console_keys {
inline constexpr std::uint32_t RightAlt = 0x0001;
inline constexpr std::uint32_t LeftAlt = 0x0002;
inline constexpr std::uint32_t RightCtrl = 0x0004;
inline constexpr std::uint32_t LeftCtrl = 0x0008;
inline constexpr std::uint32_t Shift = 0x0010;
inline constexpr std::uint32_t NumLock = 0x0020;
inline constexpr std::uint32_t CapsLock = 0x0080;
inline constexpr std::uint32_t Enhanced = 0x0100;
}  // namespace console_keys

// The virtual key codes that the reading tells apart.
namespace virtual_keys {
inline constexpr std::uint16_t Cancel = 0x03;  // Ctrl-Break
inline constexpr std::uint16_t Backspace = 0x08;
inline constexpr std::uint16_t Tab = 0x09;
inline constexpr std::uint16_t Enter = 0x0D;
inline constexpr std::uint16_t Shift = 0x10;
inline constexpr std::uint16_t Control = 0x11;
inline constexpr std::uint16_t Alt = 0x12;  // VK_MENU
inline constexpr std::uint16_t Esc = 0x1B;
inline constexpr std::uint16_t Space = 0x20;
inline constexpr std::uint16_t PageUp = 0x21;
inline constexpr std::uint16_t PageDown = 0x22;
inline constexpr std::uint16_t End = 0x23;
inline constexpr std::uint16_t Home = 0x24;
inline constexpr std::uint16_t Left = 0x25;
inline constexpr std::uint16_t Up = 0x26;
inline constexpr std::uint16_t Right = 0x27;
inline constexpr std::uint16_t Down = 0x28;
inline constexpr std::uint16_t Insert = 0x2D;
inline constexpr std::uint16_t Delete = 0x2E;
inline constexpr std::uint16_t Digit0 = 0x30;
inline constexpr std::uint16_t Digit9 = 0x39;
inline constexpr std::uint16_t LetterA = 0x41;
inline constexpr std::uint16_t LetterZ = 0x5A;
inline constexpr std::uint16_t Keypad0 = 0x60;
inline constexpr std::uint16_t Keypad9 = 0x69;
inline constexpr std::uint16_t F1 = 0x70;
inline constexpr std::uint16_t F12 = 0x7B;
inline constexpr std::uint16_t Equals = 0xBB;  // VK_OEM_PLUS, the key of "=" and "+"
inline constexpr std::uint16_t Minus = 0xBD;   // VK_OEM_MINUS
}  // namespace virtual_keys

// The key text that the terminal device gives for the same key, by the PC's rules
// (PcKeys); nothing for a key release, a lone modifier, Ctrl-Break (which arrives as
// a control event) or a combination a PC gives no code. The repeat count is the
// caller's: this is one press.
std::optional<KeyText> keyEventToKeyText(const ConsoleKeyEvent& event);

}  // namespace seiler
