#include <gtest/gtest.h>

#include "analysis/CapacitanceSweep.hpp"

namespace seiler {
namespace {

TEST(CapacitanceSweepTest, PointsAreRunningSumsOfTheSingleStep) {
  const std::vector<float> sweep200 = sweepCapacitances(3, 100, 200);
  ASSERT_EQ(sweep200.size(), 200u);
  EXPECT_EQ(sweep200[0], 3.0f);
  EXPECT_EQ(sweep200[1], 3.0f + 0.48743719f);
  EXPECT_EQ(sweep200[199], 99.99983f) << "the running sum, not 100";

  const std::vector<float> sweep11 = sweepCapacitances(3, 100, 11);
  ASSERT_EQ(sweep11.size(), 11u);
  EXPECT_EQ(sweep11[1], 3.0f + 9.7f);
  EXPECT_EQ(sweep11[10], 99.99999f);

  EXPECT_EQ(sweepCapacitances(3, 100, 2), (std::vector<float>{3, 100}));
}

}  // namespace
}  // namespace seiler
