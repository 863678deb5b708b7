#include <gtest/gtest.h>

#include "platform/terminal/Charset.hpp"

namespace seiler {
namespace {

TEST(Charset, CodesetNamesInAnySpelling) {
  const struct {
    const char* codeset;
    Charset charset;
  } cases[] = {
      {"UTF-8", Charset::Utf8},
      {"utf8", Charset::Utf8},
      {"ISO-8859-1", Charset::Latin1},
      {"iso88591", Charset::Latin1},
      {"ISO-8859-15", Charset::Latin9},
      {"ISO_8859-15", Charset::Latin9},
      {"ANSI_X3.4-1968", Charset::Ascii},
      {"KOI8-R", Charset::Ascii},
      {"", Charset::Ascii},
  };
  for (const auto& c : cases) EXPECT_EQ(charsetFromCodeset(c.codeset), c.charset) << c.codeset;
}

TEST(Charset, SingleBytesBothWays) {
  EXPECT_EQ(singleByteCharacter(Charset::Latin1, 0xE1), U'á');
  EXPECT_EQ(singleByteCharacter(Charset::Latin1, 0xB5), U'µ');
  EXPECT_EQ(singleByteCharacter(Charset::Latin1, 0xA4), U'¤');
  EXPECT_EQ(singleByteCharacter(Charset::Latin9, 0xA4), U'€');
  EXPECT_EQ(singleByteCharacter(Charset::Latin9, 0xE1), U'á');
  EXPECT_EQ(singleByteCharacter(Charset::Latin1, 0x9B), std::nullopt) << "a C1 control";
  EXPECT_EQ(singleByteCharacter(Charset::Ascii, 0xE1), std::nullopt);
  EXPECT_EQ(singleByteCharacter(Charset::Ascii, 'a'), U'a');

  EXPECT_EQ(singleByteOf(Charset::Latin1, U'ñ'), 0xF1);
  EXPECT_EQ(singleByteOf(Charset::Latin9, U'µ'), 0xB5);
  EXPECT_EQ(singleByteOf(Charset::Latin9, U'€'), 0xA4);
  EXPECT_EQ(singleByteOf(Charset::Latin9, U'¼'), std::nullopt) << "replaced by Œ";
  EXPECT_EQ(singleByteOf(Charset::Latin1, U'€'), std::nullopt);
  EXPECT_EQ(singleByteOf(Charset::Latin1, U'═'), std::nullopt);
  EXPECT_EQ(singleByteOf(Charset::Ascii, U'á'), std::nullopt);
  EXPECT_EQ(singleByteOf(Charset::Ascii, U'#'), '#');
}

}  // namespace
}  // namespace seiler
