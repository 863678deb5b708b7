// While keys wait, only the newest frame goes out, once per display frame, and the one
// held back is never lost before the device waits.
#include <gtest/gtest.h>

#include "platform/FramePacer.hpp"

namespace seiler {
namespace {

Frame frameNumbered(std::uint64_t revision) {
  Frame frame;
  frame.revision = revision;
  return frame;
}

TEST(FramePacer, SendsEveryFrameWhenNoKeyWaits) {
  FramePacer pacer;
  for (FramePacer::Millis now : {0, 1, 1, 2})
    EXPECT_TRUE(pacer.sendNow(frameNumbered(1), false, now));
  EXPECT_FALSE(pacer.takeHeld(3));
}

TEST(FramePacer, WhileKeysWaitHoldsAllButOneFramePerInterval) {
  FramePacer pacer;
  EXPECT_TRUE(pacer.sendNow(frameNumbered(1), true, 100)) << "the first frame shows progress";
  EXPECT_FALSE(pacer.sendNow(frameNumbered(2), true, 101));
  EXPECT_FALSE(pacer.sendNow(frameNumbered(3), true, 100 + FramePacer::Interval - 1));
  EXPECT_TRUE(pacer.holding());
  EXPECT_TRUE(pacer.sendNow(frameNumbered(4), true, 100 + FramePacer::Interval));
  EXPECT_FALSE(pacer.holding()) << "the frame sent replaces the one held";
}

TEST(FramePacer, TheNewestHeldFrameGoesOutOnceBeforeAWait) {
  FramePacer pacer;
  pacer.sendNow(frameNumbered(1), true, 0);
  pacer.sendNow(frameNumbered(2), true, 1);
  pacer.sendNow(frameNumbered(3), true, 2);
  const auto held = pacer.takeHeld(3);
  ASSERT_TRUE(held);
  EXPECT_EQ(held->revision, 3u);
  EXPECT_FALSE(pacer.takeHeld(4));
  EXPECT_FALSE(pacer.sendNow(frameNumbered(4), true, 4)) << "taking it counts as sending";
}

TEST(FramePacer, AFrameWithNoKeyWaitingDropsTheHeldOne) {
  FramePacer pacer;
  pacer.sendNow(frameNumbered(1), true, 0);
  pacer.sendNow(frameNumbered(2), true, 1);
  EXPECT_TRUE(pacer.sendNow(frameNumbered(3), false, 2));
  EXPECT_FALSE(pacer.takeHeld(3)) << "an older frame sent after a newer one would go back in time";
}

}  // namespace
}  // namespace seiler
