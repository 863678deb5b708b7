// Every key event of a Windows console must read as the key text that a terminal
// gives for the same key, by the same PC rules.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/device/PcKeys.hpp"
#include "platform/terminal/KeyDecoder.hpp"
#include "platform/windows/ConsoleKeyEvent.hpp"

namespace seiler {
namespace {

namespace vk = virtual_keys;
using namespace console_keys;
using enum ScanCode;

constexpr std::uint16_t OemLeftBracket = 0xDB;  // VK_OEM_4 on a US layout
constexpr std::uint16_t NumpadClear = 0x0C;     // keypad 5 with Num Lock off

ConsoleKeyEvent down(std::uint16_t virtualKey, char16_t character, std::uint32_t controlKeys = 0) {
  return {true, 1, virtualKey, 0, character, controlKeys};
}

// What the terminal device makes of `bytes` sent all at once.
std::optional<KeyText> terminalKey(std::string_view bytes) {
  KeyDecoder decoder;
  decoder.feed(bytes, 0);
  return decoder.next(KeyDecoder::SequenceWait + 1);
}

struct SameKeyCase {
  const char* name;
  ConsoleKeyEvent event;
  std::string_view terminalBytes;  // what xterm sends for the key, in keypad mode
};

TEST(ConsoleKeyEventTest, GivesWhatTheTerminalGivesForTheSameKey) {
  const SameKeyCase cases[] = {
      {"a", down('A', u'a'), "a"},
      {"Shift-a", down('A', u'A', Shift), "A"},
      {"digit", down('7', u'7'), "7"},
      {"keypad digit", down(vk::Keypad0 + 5, u'5', NumLock), "5"},
      {"space", down(vk::Space, u' '), " "},
      {"ñ", down(0xC0, u'ñ'), "\xc3\xb1"},
      {"Enter", down(vk::Enter, u'\r'), "\r"},
      {"Tab", down(vk::Tab, u'\t'), "\t"},
      {"Shift-Tab", down(vk::Tab, u'\t', Shift), "\x1b[Z"},
      {"Backspace", down(vk::Backspace, 8), "\x7f"},
      {"Esc without a character", down(vk::Esc, 0), "\x1b"},
      {"Up", down(vk::Up, 0, Enhanced), "\x1bOA"},
      {"keypad Home", down(vk::Home, 0), "\x1bOH"},
      {"End", down(vk::End, 0, Enhanced), "\x1bOF"},
      {"Delete", down(vk::Delete, 0, Enhanced), "\x1b[3~"},
      {"Insert", down(vk::Insert, 0, Enhanced), "\x1b[2~"},
      {"PageDown", down(vk::PageDown, 0, Enhanced), "\x1b[6~"},
      {"F1", down(vk::F1, 0), "\x1bOP"},
      {"F12", down(vk::F12, 0), "\x1b[24~"},
      {"Shift-F5", down(vk::F1 + 4, 0, Shift), "\x1b[15;2~"},
      {"Ctrl-Left", down(vk::Left, 0, LeftCtrl | Enhanced), "\x1b[1;5D"},
      {"Alt-Up", down(vk::Up, 0, LeftAlt | Enhanced), "\x1b[1;3A"},
      {"Ctrl-Shift-Home: Ctrl outranks Shift", down(vk::Home, 0, RightCtrl | Shift), "\x1b[1;6H"},
      {"Ctrl-C", down('C', 3, LeftCtrl), "\x03"},
      {"Ctrl-Z", down('Z', 26, RightCtrl), "\x1a"},
      {"Ctrl-[", down(OemLeftBracket, 0x1B, LeftCtrl), "\x1b"},
      {"Ctrl-6", down('6', 0x1E, LeftCtrl), "\x1e"},
      {"Ctrl-2 without a character", down('2', 0, LeftCtrl), std::string_view("\0", 1)},
      {"Ctrl-space", down(vk::Space, u' ', LeftCtrl), std::string_view("\0", 1)},
      {"Alt-x", down('X', u'x', LeftAlt), "\x1bx"},
      {"Alt-Shift-x", down('X', u'X', LeftAlt | Shift), "\x1bX"},
      {"Alt-1", down('1', u'1', LeftAlt),
       "\x1b"
       "1"},
      {"Alt-minus", down(vk::Minus, u'-', LeftAlt), "\x1b-"},
      {"Ctrl-Enter, a line feed on the console", down(vk::Enter, u'\n', LeftCtrl), "\r"},
      {"Ctrl-Backspace, DEL on the console", down(vk::Backspace, 0x7F, LeftCtrl), "\x7f"},
  };
  for (const SameKeyCase& c : cases) {
    const auto expected = terminalKey(c.terminalBytes);
    ASSERT_TRUE(expected) << c.name << ": the terminal gives no key";
    EXPECT_EQ(keyEventToKeyText(c.event), expected) << c.name;
  }
}

struct KeyCase {
  const char* name;
  ConsoleKeyEvent event;
  std::optional<KeyText> key;
};

// What only a console reports: AltGr, Alt codes, Ctrl-Break, releases, modifiers alone.
TEST(ConsoleKeyEventTest, ReadsWhatOnlyAConsoleReports) {
  const KeyCase cases[] = {
      {"Caps Lock with Shift: the layout's small letter", down('A', u'a', Shift | CapsLock), "a"},
      {"Ctrl-Alt with a letter and no character", down('Q', 0, LeftCtrl | LeftAlt),
       extendedKey(AltQ)},
      {"AltGr-2 choosing @", down('2', u'@', RightAlt | LeftCtrl), "@"},
      {"AltGr choosing a character beyond code page 437", down('E', u'€', RightAlt | LeftCtrl),
       std::nullopt},
      {"micro sign", down('M', u'µ'), "\xe6"},
      {"Greek mu for the micro sign", down('M', u'\u03bc'), "\xe6"},
      {"half of a surrogate pair", down(0, u'\xd83d'), std::nullopt},
      {"key released", {false, 1, 'A', 0, u'a', 0}, std::nullopt},
      {"Alt released after an Alt code", {false, 1, vk::Alt, 0, u'ñ', 0}, "\xa4"},
      {"a keypad digit of an Alt code", down(vk::Keypad0 + 1, 0, LeftAlt | NumLock), std::nullopt},
      {"Shift alone", down(vk::Shift, 0, Shift), std::nullopt},
      {"Ctrl alone", down(vk::Control, 0, LeftCtrl), std::nullopt},
      {"Alt alone", down(vk::Alt, 0, LeftAlt), std::nullopt},
      {"Ctrl-Break, which comes as a control event", down(vk::Cancel, 3, LeftCtrl), std::nullopt},
      {"keypad 5 with Num Lock off", down(NumpadClear, 0), std::nullopt},
      {"a sequence the console did not know", down(0, 0), std::nullopt},
      {"Alt-Enter, no PC key", down(vk::Enter, u'\r', LeftAlt), std::nullopt},
      {"Alt-F4", down(vk::F1 + 3, 0, LeftAlt), extendedKey(AltF4)},
      {"Ctrl-F12", down(vk::F12, 0, RightCtrl), extendedKey(CtrlF12)},
      {"Ctrl-Esc keeps Esc", down(vk::Esc, 0x1B, LeftCtrl), controlKey(ControlCode::Esc)},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(keyEventToKeyText(c.event), c.key) << c.name;
  }
}

// Whatever an event holds, a key that comes out is one a PC keyboard gives.
TEST(ConsoleKeyEventTest, EveryKeyIsAPcKey) {
  const std::uint32_t states[] = {0,
                                  Shift,
                                  LeftCtrl,
                                  LeftAlt,
                                  RightAlt | LeftCtrl,
                                  LeftCtrl | LeftAlt | Shift,
                                  Enhanced | RightCtrl};
  const char16_t characters[] = {0, 3, 8, 0x1B, 0x1F, u' ', u'a', u'Z', 0x7F, u'é', u'ß', u'€'};
  for (std::uint16_t virtualKey = 0; virtualKey < 0x100; ++virtualKey) {
    for (const std::uint32_t state : states) {
      for (const char16_t character : characters) {
        const auto key = keyEventToKeyText(down(virtualKey, character, state));
        if (key) {
          EXPECT_TRUE(isPcKeyText(*key)) << "virtual key " << virtualKey << ", state " << state
                                         << ", character " << int(character);
        }
      }
    }
  }
}

}  // namespace
}  // namespace seiler
