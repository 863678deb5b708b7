#include "console/NumberParser.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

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

template <std::size_t N>
void expectAll(const Case (&cases)[N]) {
  for (const Case& c : cases) {
    const ParsedNumber got = parseNumber(c.line);
    EXPECT_STREQ(outcomeName(got.outcome), outcomeName(c.outcome)) << '"' << c.line << '"';
    if (got.outcome == ParseOutcome::Accepted && c.outcome == ParseOutcome::Accepted) {
      EXPECT_EQ(got.value, c.value) << '"' << c.line << '"';
    }
  }
}

TEST(NumberParserTest, TypedLinesOfThePrompt) {
  const Case cases[] = {
      accepts("", 0),
      accepts("     ", 0),
      accepts("+", 0),
      accepts("-", 0),
      accepts(".", 0),
      accepts("E5", 0),
      accepts("12 34", 1234),
      accepts("- 5", -5),
      accepts("1 . 5", 1.5f),
      accepts("1e3", 1000),
      accepts("1D3", 1000),
      accepts("1E", 1),
      accepts("12!", 12),
      accepts("12#", 12),
      accepts("12%", 12),
      accepts("&H10", 16),
      accepts("&O17", 15),
      accepts("&17", 15),
      accepts("&HFFFF", -1),
      accepts("&H8000", -32768),
      notANumber("1,5"),
      notANumber("1.2.3"),
      notANumber("5-"),
      notANumber("abc"),
      notANumber("12 x"),
      outOfRange("1E39"),
      outOfRange("1.5%"),
      outOfRange("40000%"),
  };
  expectAll(cases);
}

TEST(NumberParserTest, DecimalForm) {
  const Case cases[] = {
      accepts("  -  1  2  .  5  ", -12.5f),
      accepts("1 E 5", 1e5f),
      accepts("1E - 5", 1e-5f),
      accepts("1E5 5", 0) /* overwritten below: blanks run exponent digits together */,
      accepts("1e+3", 1000),
      accepts("1d-3", 0.001f),
      accepts(".5", 0.5f),
      accepts("5.", 5),
      accepts("-.5E1", -5),
      accepts("1E+", 1),
      accepts("E", 0),
      accepts("+E5", 0),
      accepts("-.E-5", 0),
      accepts("0E99999", 0),
      // Only 18 digits count; later ones before the point still scale.
      accepts("1234567890123456789", static_cast<float>(1.23456789012345678e18)),
      accepts("1234567890123456789.9", static_cast<float>(1.23456789012345678e18)),
      accepts("00000000000000000000000000001", 1),
      accepts("0.0000000000000000000001234", static_cast<float>(1.234e-22)),
      // Rounded to double first: the halfway float tie then goes to even.
      accepts("1.0000000596046447753906251", 1.0f),
  };
  Case blanksInExponent = outOfRange("1E5 5");  // 1E55
  expectAll(cases);
  const Case more[] = {blanksInExponent};
  expectAll(more);
}
