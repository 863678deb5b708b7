#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <utility>
#include <vector>

#include "platform/device/KeyQueue.hpp"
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

struct KeyRun {
  KeyText key;
  std::size_t count;
  friend bool operator==(const KeyRun&, const KeyRun&) = default;
};

// The keys taken, a run of equal keys as one, so that a failure prints short.
std::vector<KeyRun> drainRuns(ConsoleKeyQueue& queue) {
  std::vector<KeyRun> runs;
  while (!queue.empty()) {
    KeyText key = queue.take();
    if (!runs.empty() && runs.back().key == key) {
      ++runs.back().count;
    } else {
      runs.push_back({std::move(key), 1});
    }
  }
  return runs;
}

void PrintTo(const KeyRun& run, std::ostream* out) {
  *out << '"' << run.key << "\" x " << run.count;
}

// Two keys held for as many repeats as a console reports, twice what the queue holds,
// then the break and one more key: the repeats beyond its limit wait, and come out in
// their place.
TEST(ConsoleKeyQueueTest, KeepsEveryRepeatBeyondItsLimitInOrder) {
  ConsoleKeyQueue queue;
  queue.add({true, 65535, 'A', 0, u'a', 0});
  queue.add({true, 65535, 'B', 0, u'b', 0});
  queue.addBreak();
  queue.add({true, 1, 'C', 0, u'c', 0});
  EXPECT_EQ(drainRuns(queue),
            (std::vector<KeyRun>{{"a", 65535}, {"b", 65535}, {"\x03", 1}, {"c", 1}}));
}

// The records that may be read: the queue's room, and none while repeats wait for it,
// so that what is read later cannot pass them.
TEST(ConsoleKeyQueueTest, ReadsRecordsOnlyIntoItsRoom) {
  struct Case {
    std::uint16_t repeats;  // of each of two held keys
    std::size_t taken;
    std::size_t records;
  };
  constexpr std::size_t Limit = KeyQueue::Limit;
  constexpr std::size_t Held = 2 * 65535;
  const Case cases[] = {
      {1, 0, Limit - 2},
      {1, 2, Limit},
      {65535, 0, 0},
      {65535, Held - Limit, 0},  // the last waiting repeat has just become a key
      {65535, Held - Limit + 1, 1},
      {65535, Held, Limit},
  };
  for (const Case& c : cases) {
    ConsoleKeyQueue queue;
    queue.add({true, c.repeats, 'A', 0, u'a', 0});
    queue.add({true, c.repeats, 'B', 0, u'b', 0});
    for (std::size_t i = 0; i < c.taken; ++i) queue.take();
    EXPECT_EQ(queue.recordsToRead(), c.records)
        << "two keys repeated " << c.repeats << " times, " << c.taken << " taken";
  }
}

}  // namespace
}  // namespace seiler
