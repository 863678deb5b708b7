#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "console/NumberFormat.hpp"
#include "console/NumberFormatReference.hpp"

namespace seiler {
namespace {

struct Case {
  float value;
  std::string_view text;
};

template <std::size_t N>
void expectAll(const Case (&cases)[N]) {
  for (const Case& c : cases) {
    EXPECT_EQ(formatNumber(c.value), c.text) << std::hexfloat << c.value;
  }
}

TEST(NumberFormatTest, TypicalValues) {
  const Case cases[] = {
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {1.0f, " 1"},
      {-1.0f, "-1"},
      {0.5f, " .5"},
      {-0.5f, "-.5"},
      {2.5f, " 2.5"},
      {1500.0f, " 1500"},
      {123.456f, " 123.456"},
      {2.0f / 3.0f, " .6666667"},
      {10.0f / 3.0f, " 3.333333"},
      {1000000.0f, " 1000000"},
      {1234567.0f, " 1234567"},
      {1234567.5f, " 1234568"},
      {1234566.5f, " 1234567"},
      {10000000.0f, " 1E+07"},
      {12345678.0f, " 1.234568E+07"},
      {100000000.0f, " 1E+08"},
      {0.0001f, " .0001"},
      {0.0000001f, " .0000001"},
      {0.00000015f, " 1.5E-07"},
      {0.0012345f, " .0012345"},
      {0.00123456f, " 1.23456E-03"},
      {-0.00000001f, "-1E-08"},
      {FLT_MAX, " 3.402823E+38"},
  };
  expectAll(cases);
}

TEST(NumberFormatTest, Rounding) {
  const Case cases[] = {
      // Ties go up in magnitude, never to even.
      {-1234567.5f, "-1234568"},
      {-1234566.5f, "-1234567"},
      {0.25f, " .25"},
      // 0.0012345 is 0.00123449997... as a float: its sixteen digits end
      // 49997 after the seventh, which still rounds up.
      {-0.0012345f, "-.0012345"},
      // A carry out of the first digit leaves a single 1: as floats these
      // are 9.99999997e-7 and 9.9999995e-33.
      {0.000001f, " .000001"},
      {1e-32f, " 1E-32"},
      // Just too far below a power of ten to carry.
      {0.099999994f, " 9.999999E-02"},
      {0.99999994f, " .9999999"},
  };
  expectAll(cases);
}

TEST(NumberFormatTest, ChoiceOfForm) {
  const Case cases[] = {
      // Seven digits before the point are fixed, eight exponential.
      {9999999.0f, " 9999999"},
      {-12345678.0f, "-1.234568E+07"},
      {123456780.0f, " 1.234568E+08"},
      // Small values are fixed while the digits end by the seventh place.
      {0.1234567f, " .1234567"},
      {0.01234567f, " 1.234567E-02"},
      {0.00000001f, " 1E-08"},
      // The ends of the range.
      {-FLT_MAX, "-3.402823E+38"},
      {FLT_MIN, " 1.175494E-38"},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
      {1e-40f, " 9.999946E-41"},
  };
  expectAll(cases);
}

TEST(NumberFormatTest, ValuesThatAreNotFinite) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {inf, " Inf"},
      {-inf, "-Inf"},
      {nan, " NaN"},
      {-nan, " NaN"},
      {std::numeric_limits<float>::signaling_NaN(), " NaN"},
  };
  expectAll(cases);
}

TEST(NumberFormatTest, PrintedItemEndsInItsBlank) {
  EXPECT_EQ(numberItem(1.0f), " 1 ");
  EXPECT_EQ(numberItem(-0.5f), "-.5 ");
  EXPECT_EQ(numberItem(-1.234567e-12f), "-1.234567E-12 ");
}

// Compares the display of each value with the reference, spread over the
// processor's threads; reports the first few differences. The calling thread takes a
// share too, and on one processor (the web build, which has no threads) all of it.
void expectAsReference(const std::vector<float>& values) {
  const std::size_t threads = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::vector<float>> differing(threads);
  const auto compareShare = [&values, &differing, threads](std::size_t t) {
    for (std::size_t i = t; i < values.size(); i += threads) {
      const std::string text = formatNumber(values[i]);
      if (text != reference::formatNumber(values[i]) || text.size() < 2 || text.size() > 13) {
        differing[t].push_back(values[i]);
      }
    }
  };
  std::vector<std::thread> workers;
  for (std::size_t t = 1; t < threads; ++t) workers.emplace_back(compareShare, t);
  compareShare(0);
  for (std::thread& worker : workers) worker.join();

  std::size_t count = 0;
  for (const std::vector<float>& found : differing) {
    for (const float value : found) {
      if (++count <= 10) {
        ADD_FAILURE() << std::hexfloat << value << ": \"" << formatNumber(value)
                      << "\", reference \"" << reference::formatNumber(value) << '"';
      }
    }
  }
  EXPECT_EQ(count, 0u) << "of " << values.size();
}

TEST(NumberFormatTest, RandomBitPatternsAsReference) {
  std::mt19937 random(20240611);
  std::vector<float> values;
  values.reserve(4'000'000);
  while (values.size() < 4'000'000) {
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (std::isfinite(value)) values.push_back(value);
  }
  expectAsReference(values);
}

// The float nearest to each power of ten and a few of its neighbours, where
// the decimal exponent changes.
TEST(NumberFormatTest, PowersOfTenAsReference) {
  std::vector<float> values;
  for (int k = -45; k <= 38; ++k) {
    const std::string literal = "1e" + std::to_string(k);
    const float nearest = std::strtof(literal.c_str(), nullptr);
    float below = nearest;
    float above = nearest;
    values.push_back(nearest);
    for (int step = 0; step < 3; ++step) {
      below = std::nextafter(below, 0.0f);
      above = std::nextafter(above, FLT_MAX);
      values.push_back(below);
      values.push_back(above);
    }
  }
  expectAsReference(values);
}

// Every float that lies exactly on a halfway point N * 10^k, with N an
// eight-digit whole number ending in 5. N is odd, so for k > 0 the odd part
// N * 5^k would need more than 24 bits; for k < 0 the value is a binary
// fraction only when 5^-k divides N, which leaves -11 <= k <= 0 (5^11 is the
// last power of five with at most eight digits). Within those, N / 5^-k must
// fit the 24 bits of the significand. A scan of all sixteen-digit
// developments finds exactly these: no other float rounds onto a halfway point.
TEST(NumberFormatTest, HalfwayCasesAsReference) {
  constexpr std::uint64_t Lowest = 10'000'000;
  constexpr std::uint64_t Beyond = 100'000'000;
  constexpr std::uint64_t SignificandLimit = std::uint64_t{1} << 24;
  std::vector<float> values;
  values.reserve(10'400'000);
  std::uint64_t powerOfFive = 1;
  for (int j = 0; j <= 11; ++j, powerOfFive *= 5) {
    // The values N * 10^-j, N an odd multiple of 5 and of 5^j.
    const std::uint64_t step = std::max<std::uint64_t>(powerOfFive, 5);
    for (std::uint64_t n = (Lowest / step + 1) * step; n < Beyond; n += step) {
      if (n % 2 == 0) continue;
      const std::uint64_t significand = n / powerOfFive;
      if (significand >= SignificandLimit) break;
      values.push_back(std::ldexp(static_cast<float>(significand), -j));
    }
  }
  // 677722 for k = 0, 7388608 (1000000.5 to 8388607.5) for k = -1, then
  // 1800000, 360000, ... down to the one value 48828125e-11.
  ASSERT_EQ(values.size(), 10'316'329u);
  EXPECT_EQ(values.front(), 10000005.0f);
  EXPECT_EQ(values.back(), 0.00048828125f);
  expectAsReference(values);
}

}  // namespace
}  // namespace seiler
