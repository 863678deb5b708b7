#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

#include "console/NumberParser.hpp"

namespace seiler {
namespace {

struct Case {
  std::string_view line;
  ParseOutcome outcome;
  float value;
};

constexpr Case accepts(std::string_view line, float value) {
  return {line, ParseOutcome::Accepted, value};
}
constexpr Case notANumber(std::string_view line) { return {line, ParseOutcome::NotANumber, 0}; }
constexpr Case outOfRange(std::string_view line) { return {line, ParseOutcome::OutOfRange, 0}; }

const char* outcomeName(ParseOutcome outcome) {
  switch (outcome) {
    case ParseOutcome::Accepted:
      return "accepted";
    case ParseOutcome::NotANumber:
      return "not a number";
    case ParseOutcome::OutOfRange:
      return "out of range";
  }
  return "?";
}

std::uint32_t bitsOf(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Values compare bit for bit, so a stray -0 or a neighbouring float fails.
template <std::size_t N>
void expectAll(const Case (&cases)[N]) {
  for (const Case& c : cases) {
    const ParsedNumber got = parseNumber(c.line);
    EXPECT_STREQ(outcomeName(got.outcome), outcomeName(c.outcome)) << '"' << c.line << '"';
    if (got.outcome == ParseOutcome::Accepted && c.outcome == ParseOutcome::Accepted) {
      EXPECT_EQ(bitsOf(got.value), bitsOf(c.value))
          << '"' << c.line << "\" gave " << got.value << ", wanted " << c.value;
    }
  }
}

TEST(NumberParserTest, TypedLinesOfThePrompt) {
  const Case cases[] = {
      accepts("", 0),         accepts("     ", 0),       accepts("+", 0),
      accepts("-", 0),        accepts(".", 0),           accepts("E5", 0),
      accepts("12 34", 1234), accepts("- 5", -5),        accepts("1 . 5", 1.5f),
      accepts("1e3", 1000),   accepts("1D3", 1000),      accepts("1E", 1),
      accepts("12!", 12),     accepts("12#", 12),        accepts("12%", 12),
      accepts("&H10", 16),    accepts("&O17", 15),       accepts("&17", 15),
      accepts("&HFFFF", -1),  accepts("&H8000", -32768), notANumber("1,5"),
      notANumber("1.2.3"),    notANumber("5-"),          notANumber("abc"),
      notANumber("12 x"),     outOfRange("1E39"),        outOfRange("1.5%"),
      outOfRange("40000%"),
  };
  expectAll(cases);
}

TEST(NumberParserTest, DecimalForm) {
  const Case cases[] = {
      accepts("  -  1  2  .  5  ", -12.5f),
      accepts("1 E 5", 1e5f),
      accepts("1E - 5", 1e-5f),
      outOfRange("1E5 5"),  // blanks run the exponent's digits together too
      accepts("1e+3", 1000),
      accepts("1d-3", 0.001f),
      accepts(".5", 0.5f),
      accepts("5.", 5),
      accepts("-.5E1", -5),
      accepts("1E+", 1),
      accepts("E", 0),
      accepts("+E5", 0),
      accepts("-.E-5", 0),
      accepts("-0", 0.0f),  // never -0
      accepts("0E99999", 0),
      // Only 18 digits count; later ones before the point still scale.
      accepts("1234567890123456789", static_cast<float>(1.23456789012345678e18)),
      accepts("1234567890123456789.9", static_cast<float>(1.23456789012345678e18)),
      accepts("00000000000000000000000000001", 1),
      accepts("0.0000000000000000000001234", static_cast<float>(1.234e-22)),
      // Rounded to double first, so this lands on a float tie and goes to even.
      accepts("1.00000005960464478", 1.0f),
      // Beside a double tie next to a float tie: the 18th digit tips it, the 19th does not.
      accepts("1.00000017881393422", 0x1.000004p0f),
      accepts("1.000000178813934216", 0x1.000002p0f),
  };
  expectAll(cases);
}

TEST(NumberParserTest, SinglePrecisionLimits) {
  const Case cases[] = {
      accepts("3.4028235E38", FLT_MAX),
      accepts("3.40282356E38", FLT_MAX),  // above FLT_MAX, still rounds down to it
      accepts("-3.40282356E38", -FLT_MAX),
      outOfRange("3.4028236E38"),
      outOfRange("-3.4028236E38"),
      outOfRange("340282356779733661637539395458142568448"),  // the tie rounds up to infinity
      outOfRange("1E308"),
      outOfRange("1E309"),
      outOfRange("1E99999"),
      outOfRange("1E99999999999999999999999999"),
      accepts("1E-40", static_cast<float>(1e-40)),  // subnormal kept
      accepts("1E-45", static_cast<float>(1e-45)),
      accepts("1E-46", 0),
      accepts("1E-99999", 0),
      accepts("-1E-99999999999999999999999999", 0.0f),
  };
  expectAll(cases);
  EXPECT_NE(parseNumber("1E-40").value, 0.0f);
}

TEST(NumberParserTest, HexadecimalAndOctal) {
  const Case cases[] = {
      accepts("&hff", 255),
      accepts("&o17", 15),
      accepts("&HfFfF", -1),
      accepts("   &H10   ", 16),
      accepts("&H7FFF", 32767),
      accepts("&100000", -32768),
      accepts("&H10000", 65536),
      accepts("&H7FFFFFFF", 2147483647.0f),
      accepts("&H80000000", -2147483648.0f),
      accepts("&HFFFFFFFF", -1),
      accepts("&O37777777777", -1),
      accepts("&H0000000000000001", 1),  // leading zeros are not bits
      outOfRange("&H100000000"),
      outOfRange("&O40000000000"),
      accepts("&H", 0),
      accepts("&O", 0),
      accepts("&", 0),
      notANumber("&9"),  // no octal digit, then 9 is trailing text
      notANumber("&18"),
      notANumber("&O8"),
      notANumber("&HG"),
      notANumber("&H1 0"),
      notANumber("& 17"),
      notANumber("&H-1"),
      notANumber("&H+1"),
      notANumber("-&H1"),
      notANumber("&H1.5"),
  };
  expectAll(cases);
}

TEST(NumberParserTest, TypeCharacters) {
  const Case cases[] = {
      accepts("12 !", 12),
      accepts("12#   ", 12),
      accepts("1.5!", 1.5f),
      accepts("1.5#", 1.5f),
      accepts("12&", 12),
      accepts("12.0%", 12),
      accepts("1E2%", 100),
      accepts("-32768%", -32768),
      accepts("32767%", 32767),
      outOfRange("32768%"),
      outOfRange("-32769%"),
      outOfRange("1.00000001%"),  // judged before rounding to single precision
      outOfRange("1.5&"),
      accepts("2147483647&", 2147483648.0f),
      accepts("-2147483648&", -2147483648.0f),
      outOfRange("2147483648&"),
      outOfRange("1E39!"),
      accepts("&HFFFF%", -1),
      accepts("&H10000&", 65536),
      outOfRange("&H10000%"),
      accepts("%", 0),
      accepts("E5%", 0),
  };
  expectAll(cases);
}

TEST(NumberParserTest, TextAfterTheNumber) {
  const Case cases[] = {
      notANumber("+-5"),
      notANumber("1E+-5"),
      notANumber("1E5-"),
      notANumber("1E5.5"),
      notANumber("1E5E5"),
      notANumber("1DE"),
      notANumber("E5x"),
      notANumber("12!!"),
      notANumber("12%!"),
      notANumber("12!3"),
      notANumber("12 34,5"),
      notANumber("1\xF8"),  // a degree sign
      notANumber("1\xFF"),  // only the space is a blank
      notANumber(std::string_view("1\0", 2)),
      // Malformed wins over too large.
      notANumber("1E39x"),
      notANumber("1.5%x"),
      notANumber("&H123456789 x"),
  };
  expectAll(cases);
}

// Random lines drawn mostly from the characters numbers are made of.
TEST(NumberParserTest, RandomLinesGiveFiniteValuesAndIgnoreOuterBlanks) {
  static constexpr char Alphabet[] =
      "0123456789012345678901234567890123456789"
      "++--..   eEdD&&hHoO!#%AFf,x\xF8";
  std::mt19937 random(20240611);
  std::uniform_int_distribution<std::size_t> pick(0, sizeof Alphabet - 2);
  std::uniform_int_distribution<std::size_t> length(0, 255);
  std::string line;
  for (int i = 0; i < 100000; ++i) {
    line.clear();
    // Short lines are where the interesting shapes are; favour them.
    const std::size_t size = i % 4 == 0 ? length(random) : length(random) % 12;
    for (std::size_t k = 0; k < size; ++k) line.push_back(Alphabet[pick(random)]);

    const ParsedNumber got = parseNumber(line);
    if (got.outcome == ParseOutcome::Accepted) {
      ASSERT_TRUE(std::isfinite(got.value)) << '"' << line << '"';
    }
    if (size <= 253) {
      const ParsedNumber padded = parseNumber(" " + line + " ");
      ASSERT_EQ(padded.outcome, got.outcome) << '"' << line << '"';
      if (got.outcome == ParseOutcome::Accepted) {
        ASSERT_EQ(bitsOf(padded.value), bitsOf(got.value)) << '"' << line << '"';
      }
    }
  }
}

}  // namespace
}  // namespace seiler
