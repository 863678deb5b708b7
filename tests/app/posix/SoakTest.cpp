#include <gtest/gtest.h>

#include "support/posix/Soak.hpp"

namespace seiler {
namespace {

// A short soak for every test run; bench/soak runs it for millions of keys.
TEST(SoakTest, RandomKeysThroughTheWholeProgram) {
  const testing::SoakResult result = testing::soak(200'000, 1991);
  EXPECT_EQ(result.keys, 200'000);
  EXPECT_GT(result.programRuns, 10) << "the random keys should end the program now and then";
  EXPECT_EQ(result.firstFault, "");
  EXPECT_LT(result.heapGrowth, 64u * 1024) << "memory grows with the keys";
}

}  // namespace
}  // namespace seiler
