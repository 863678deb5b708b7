/*
 * Feeds seeded random keys to the whole program and checks the console's frame each time another
 * key is wanted. The key source handed to the scripted device does the work: it checks the frame,
 * samples the heap once, counts the key and makes the next. When the program ends by itself, a
 * fresh run goes on with the same generator and totals.
 */
#include "support/posix/Soak.hpp"

#include <malloc.h>

#include <algorithm>
#include <random>
#include <vector>

#include "support/ScreenText.hpp"
#include "support/ScriptedRun.hpp"

namespace seiler::testing {

namespace {

// Code 0 and any scan code, named or not: the program must take every one.
KeyText anyExtendedKey(char scanCode) { return KeyText{'\0', scanCode}; }

// Keys in families, so that runs get long enough to reach deep screens: menu
// choices and numbers most of the time, with editing and extended keys mixed in.
class RandomKeys {
 public:
  explicit RandomKeys(std::uint32_t seed) : random_(seed) {}

  KeyText next() {
    // The bounds below are cumulative: a draw of 55 passes 35 and 50 and stops at 60, so that
    // family has 10 chances in 100. Plain remainders of the generator make a seed give the same
    // keys again.
    const auto kind = random_() % 100;
    if (kind < 35) return one("0123456789");
    if (kind < 50) return "\r";
    if (kind < 60) return one(" .-+*E&Hhx,!%#");
    if (kind < 70) return one("ADFadf123456*");
    if (kind < 80) return anyExtendedKey(static_cast<char>(random_() % 140 + 1));
    if (kind < 92) return KeyText(1, static_cast<char>(random_() % 256));
    return editing_[random_() % editing_.size()];
  }

 private:
  KeyText one(const char* choices) {
    const std::size_t count = std::char_traits<char>::length(choices);
    return KeyText(1, choices[random_() % count]);
  }

  std::mt19937 random_;
  const std::vector<KeyText> editing_ = {"\b",
                                         "\t",
                                         "\x1b",
                                         "\x15",
                                         "\x05",
                                         "\x0b",
                                         "\x0e",
                                         "\x02",
                                         "\x06",
                                         "\x12",
                                         extendedKey(ScanCode::Left),
                                         extendedKey(ScanCode::Right),
                                         extendedKey(ScanCode::Home),
                                         extendedKey(ScanCode::End),
                                         extendedKey(ScanCode::Delete),
                                         extendedKey(ScanCode::Insert)};
};

std::string checkFrame(const Frame& frame) {
  const std::string blankRow(ScreenColumns, ' ');
  if (rowText(frame, ScreenRows) != blankRow) return "row 25 is not blank";
  if (frame.cursor.row < 1 || frame.cursor.row > 24 || frame.cursor.column < 1 ||
      frame.cursor.column > ScreenColumns) {
    return "the cursor left the text window";
  }
  return {};
}

}  // namespace

SoakResult soak(long keys, std::uint32_t seed) {
  SoakResult result;
  RandomKeys random(seed);
  std::size_t heapAfterWarmUp = 0;
  // A tenth of the keys, at most 10,000: 50,000 keys warm up for 5,000.
  const long warmUp = std::min(keys / 10, 10'000L);

  while (result.keys < keys) {
    ScriptedRun run;
    // Kept frames would pile up in the heap that is being measured.
    run.device.keepFrames(false);
    run.device.setKeySource([&]() -> std::optional<KeyText> {
      const Frame& frame = run.console.frame();
      ++result.framesChecked;
      // Only the first fault is kept; later frames still count as checked.
      if (result.firstFault.empty()) {
        std::string fault = checkFrame(frame);
        if (!fault.empty()) result.firstFault = fault + " after key " + std::to_string(result.keys);
      }
      if (result.keys == warmUp) heapAfterWarmUp = mallinfo2().uordblks;
      if (result.keys >= keys) return std::nullopt;
      ++result.keys;
      return random.next();
    });
    // False means that the source had no more keys, so the soak is done.
    if (!run.runProgramUntilScriptEnds()) break;
    ++result.programRuns;
  }
  const std::size_t heapAtEnd = mallinfo2().uordblks;
  // The sizes are unsigned, so a heap that shrank counts as 0 instead of wrapping.
  result.heapGrowth = heapAtEnd > heapAfterWarmUp ? heapAtEnd - heapAfterWarmUp : 0;
  return result;
}

}  // namespace seiler::testing
