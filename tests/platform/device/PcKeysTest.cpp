#include <gtest/gtest.h>

#include <string>

#include "platform/device/PcKeys.hpp"

namespace seiler {
namespace {

using namespace std::string_literals;
using enum ScanCode;

TEST(PcKeys, AltOutranksCtrlWhichOutranksShift) {
  EXPECT_EQ(namedKeyText(NamedKey::F5, NoModifiers), extendedKey(F5));
  EXPECT_EQ(namedKeyText(NamedKey::F5, WithShift), extendedKey(ShiftF5));
  EXPECT_EQ(namedKeyText(NamedKey::F5, WithShift | WithCtrl), extendedKey(CtrlF5));
  EXPECT_EQ(namedKeyText(NamedKey::F5, WithCtrl | WithAlt), extendedKey(AltF5));
  EXPECT_EQ(namedKeyText(NamedKey::F5, WithMeta), extendedKey(AltF5));
  EXPECT_EQ(namedKeyText(NamedKey::Up, WithShift), extendedKey(Up)) << "Shift leaves the arrows";
  EXPECT_EQ(namedKeyText(NamedKey::F12, WithShift), extendedKey(ShiftF12));
}

TEST(PcKeys, IsPcKeyTextTakesExactlyWhatAPcKeyboardGives) {
  struct Case {
    KeyText key;
    bool pc;
  };
  const Case cases[] = {
      {"a", true},
      {"\x01", true},
      {"\xff", true},
      {extendedKey(Up), true},
      {extendedKey(CtrlAt), true},
      {extendedKey(AltDelete), true},
      {""s, false},
      {"\0"s, false},
      {"\0\x8e"s, false},  // between Ctrl-Up and Ctrl-Down: no key has it
      {"\0\0"s, false},
      {"ab", false},
      {"\0Hx"s, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isPcKeyText(c.key), c.pc) << ::testing::PrintToString(c.key);
  }
}

}  // namespace
}  // namespace seiler
