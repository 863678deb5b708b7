#include <gtest/gtest.h>

#include <vector>

#include "platform/KeyQueue.hpp"
#include "platform/windows/ConsoleKeyQueue.hpp"

namespace seiler {
namespace {

std::vector<KeyText> drain(ConsoleKeyQueue& queue) {
  std::vector<KeyText> keys;
  while (!queue.empty()) keys.push_back(queue.take());
  return keys;
}

TEST(ConsoleKeyQueueTest, KeepsTypingOrderWithRepeatsAndBreaks) {
  ConsoleKeyQueue queue;
  queue.add({true, 1, '1', 0, u'1', 0});
  queue.add({false, 1, '1', 0, u'1', 0});                 // released: no key
  queue.add({true, 3, virtual_keys::Left, 0, 0, 0});      // held: three presses
  queue.add({true, 0, '2', 0, u'2', 0});                  // a count of 0 is still a press
  queue.add({true, 1, virtual_keys::Shift, 0, 0, 0x10});  // a modifier alone
  queue.addBreak();
  queue.add({true, 1, '3', 0, u'3', 0});
  const KeyText left = extendedKey(ScanCode::Left);
  EXPECT_EQ(drain(queue), (std::vector<KeyText>{"1", left, left, left, "2", "\x03", "3"}));
}

TEST(ConsoleKeyQueueTest, DropsWhatPassesItsLimit) {
  ConsoleKeyQueue queue;
  queue.add({true, 65535, 'A', 0, u'a', 0});
  queue.add({true, 65535, 'B', 0, u'b', 0});
  queue.addBreak();
  const std::vector<KeyText> keys = drain(queue);
  ASSERT_EQ(keys.size(), KeyQueue::Limit);
  EXPECT_EQ(keys.front(), "a");
  EXPECT_EQ(keys.back(), "b")
      << "the queue fills to its limit; the keys after it, the break too, are lost";
}

}  // namespace
}  // namespace seiler
