#include <gtest/gtest.h>

#include <charconv>
#include <cstring>

#include "platform/web/LibraryGaps.hpp"

namespace seiler {
namespace {

// The web build's from_chars for double against the library's own: the same value,
// the same end and the same refusals, down to the edges of the double's range.
TEST(LibraryGaps, ReadsDoublesAsFromCharsDoes) {
  const char* const texts[] = {
      "0",
      "2",
      "0.1",
      "-2.5e-3",
      "123456789012345678e-7",
      "1e308",
      "1.8e308",
      "1e400",
      "-1e400",
      "1e-310",
      "4.9e-324",
      "2.4703282292062328e-324",
      "1e-400",
      "0e-400",
      "2.4703282292062327e-324",
      "7e",
      "3.25x",
      "",
      "+1",
      " 1",
      "e5",
      "-",
  };
  for (const char* text : texts) {
    const char* const end = text + std::strlen(text);
    double expected = -7.0;
    double actual = -7.0;
    const auto wanted = std::from_chars(text, end, expected);
    const auto got = library_gaps::fromChars(text, end, actual);
    EXPECT_EQ(got.ec, wanted.ec) << '"' << text << '"';
    EXPECT_EQ(got.ptr - text, wanted.ptr - text) << '"' << text << '"';
    EXPECT_EQ(actual, expected) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace seiler
