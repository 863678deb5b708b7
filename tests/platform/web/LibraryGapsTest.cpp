#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <system_error>

#include "platform/web/LibraryGaps.hpp"

namespace seiler {
namespace {

// What the web build's from_chars for double must give, as the standard's does: the
// correctly rounded value, the end and the refusals, down to the edges of the double's
// range, where a value out of range leaves the one passed in as it was.
TEST(LibraryGaps, ReadsDoublesAsFromCharsDoes) {
  constexpr double Untouched = -7.0;
  constexpr double Smallest = 0x1p-1074;  // the least subnormal
  const struct {
    const char* text;
    std::errc ec;
    int used;
    double value;
  } cases[] = {
      {"0", std::errc{}, 1, 0.0},
      {"2", std::errc{}, 1, 2.0},
      {"0.1", std::errc{}, 3, 0.1},
      {"-2.5e-3", std::errc{}, 7, -2.5e-3},
      {"123456789012345678e-7", std::errc{}, 21, 123456789012345678e-7},
      {"1e308", std::errc{}, 5, 1e308},
      {"1.8e308", std::errc::result_out_of_range, 7, Untouched},
      {"1e400", std::errc::result_out_of_range, 5, Untouched},
      {"-1e400", std::errc::result_out_of_range, 6, Untouched},
      {"1e-310", std::errc{}, 6, 1e-310},
      {"4.9e-324", std::errc{}, 8, Smallest},
      {"2.4703282292062328e-324", std::errc{}, 23, Smallest},  // just over half of it
      {"1e-400", std::errc::result_out_of_range, 6, Untouched},
      {"0e-400", std::errc{}, 6, 0.0},
      {"2.4703282292062327e-324", std::errc::result_out_of_range, 23, Untouched},
      {"7e", std::errc{}, 1, 7.0},
      {"3.25x", std::errc{}, 4, 3.25},
      {"", std::errc::invalid_argument, 0, Untouched},
      {"+1", std::errc::invalid_argument, 0, Untouched},
      {" 1", std::errc::invalid_argument, 0, Untouched},
      {"e5", std::errc::invalid_argument, 0, Untouched},
      {"-", std::errc::invalid_argument, 0, Untouched},
  };
  for (const auto& c : cases) {
    double value = Untouched;
    const auto result = library_gaps::fromChars(c.text, c.text + std::strlen(c.text), value);
    EXPECT_EQ(result.ec, c.ec) << '"' << c.text << '"';
    EXPECT_EQ(result.ptr - c.text, c.used) << '"' << c.text << '"';
    EXPECT_EQ(value, c.value) << '"' << c.text << '"';
  }
}

template <class Float>
std::string written(Float value) {
  char text[64];
  const auto result = library_gaps::toChars(text, text + sizeof text, value);
  EXPECT_EQ(result.ec, std::errc{}) << value;
  return std::string(text, result.ptr);
}

// The web build's to_chars for floating point, as the standard's writes: the fewest
// digits that read back, fixed or scientific, whichever is shorter, fixed on a tie,
// and whole numbers exactly.
TEST(LibraryGaps, WritesFloatsAndDoublesAsToCharsDoes) {
  const struct {
    float value;
    const char* text;
  } floats[] = {
      {0.1f, "0.1"},
      {-0.0f, "-0"},
      {3.0f, "3"},
      {1e7f, "1e+07"},
      {123456790.0f, "123456792"},
      {397605984.0f, "397605984"},
      {1e20f, "1e+20"},
      {1e-5f, "1e-05"},
      {0.0125f, "0.0125"},
      {7.038531e-26f, "7.038531e-26"},
      {1e-45f, "1e-45"},
      {3.4028235e38f, "3.4028235e+38"},
      {-std::numeric_limits<float>::infinity(), "-inf"},
  };
  for (const auto& c : floats) EXPECT_EQ(written(c.value), c.text);
  const struct {
    double value;
    const char* text;
  } doubles[] = {
      {0.3, "0.3"},
      {1e23, "1e+23"},
      // The 16 digits correctly rounded read back to a neighbour, the next 16 up to it.
      {6.1565634681866374e+113, "6.156563468186638e+113"},
      {5e-324, "5e-324"},
      {-1234.5, "-1234.5"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
  };
  for (const auto& c : doubles) EXPECT_EQ(written(c.value), c.text);

  char small[4];
  EXPECT_EQ(library_gaps::toChars(small, small + sizeof small, 0.125f).ec,
            std::errc::value_too_large);
}

}  // namespace
}  // namespace seiler
