#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdint>

#include "support/ScriptedRun.hpp"

namespace seiler {
namespace {

// One million transitions, title screen to menu and back, in constant stack and memory:
// the driver runs one screen at a time, so nothing nests and nothing piles up.
TEST(ScreenDriverTest, MillionTransitionsRunInConstantStackAndMemory) {
  testing::ScriptedRun run;
  run.device.keepFrames(false);

  constexpr long Transitions = 1'000'000;
  const char* cycle[] = {"A", "6", "D", "5"};
  long keys = 0;
  std::uintptr_t lowestStack = UINTPTR_MAX;
  std::uintptr_t highestStack = 0;
  std::size_t heapAtStart = 0;
  std::size_t heapAtEnd = 0;
  run.device.setKeySource([&]() -> std::optional<KeyText> {
    int marker = 0;
    const auto here = reinterpret_cast<std::uintptr_t>(&marker);
    lowestStack = std::min(lowestStack, here);
    highestStack = std::max(highestStack, here);
    if (keys == 1000) heapAtStart = mallinfo2().uordblks;
    if (keys == Transitions) {
      heapAtEnd = mallinfo2().uordblks;
      return "F";
    }
    return KeyText(cycle[keys++ % 4]);
  });

  int status = -1;
  ASSERT_TRUE(run.runProgramUntilScriptEnds(&status));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(run.device.frameCount(), static_cast<std::size_t>(Transitions + 1));
  EXPECT_LT(highestStack - lowestStack, 4096u) << "screens nest on the stack";
  EXPECT_LT(heapAtEnd, heapAtStart + 4096) << "memory grows with the transitions";
}

}  // namespace
}  // namespace seiler
