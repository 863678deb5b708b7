#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/terminal/TerminalEmulator.hpp"
#include "platform/terminal/TerminalOutput.hpp"
#include "platform/web/PageDevice.hpp"

namespace seiler {
namespace {

using seiler::testing::TerminalEmulator;

// The page on a virtual clock: bytes typed at set times, each wait advancing the
// clock to the next typing or to the end of its time. It keeps what a read has no
// room for, as the page does, and logs each frame drawn (by the glyph it leaves in
// the top left corner), each turn given to the browser and each wait.
class ScriptedPage : public PageLink {
 public:
  struct Event {
    std::int64_t time;
    std::string what;  // "draw" and the corner's glyph, "yield" or "wait"

    friend bool operator==(const Event&, const Event&) = default;
  };

  void typeAt(std::int64_t time, std::string bytes) {
    typing_.emplace_back(time, std::move(bytes));
  }

  void write(std::string_view bytes) override {
    written += bytes;
    screen_.apply(bytes);
    const char32_t corner = screen_.at(1, 1).glyph;
    events.push_back({clock, "draw " + std::string(1, static_cast<char>(corner))});
  }
  void showBorder(int colour) override { borders.push_back(colour); }
  void yieldToBrowser() override { events.push_back({clock, "yield"}); }
  std::int64_t now() override { return clock; }
  void ended(int, std::string_view) override {}

  std::string read(std::size_t capacity, int timeoutMs) override {
    timeouts.push_back(timeoutMs);
    const bool typedInTime =
        !typing_.empty() &&
        (typing_.front().first <= clock ||
         (timeoutMs != 0 && (timeoutMs < 0 || typing_.front().first <= clock + timeoutMs)));
    if (capacity > 0 && typedInTime) {
      if (typing_.front().first > clock) {
        events.push_back({clock, "wait"});
        clock = typing_.front().first;
      }
      std::string& typed = typing_.front().second;
      std::string bytes = typed.substr(0, capacity);
      typed.erase(0, bytes.size());
      if (typed.empty()) typing_.pop_front();
      return bytes;
    }
    if (timeoutMs < 0) throw std::logic_error("waits for ever with nothing left to type");
    if (timeoutMs > 0) events.push_back({clock, "wait"});
    clock += timeoutMs;
    return {};
  }

  std::int64_t clock = 0;
  std::string written;
  std::vector<int> borders;
  std::vector<int> timeouts;
  std::vector<Event> events;

 private:
  std::deque<std::pair<std::int64_t, std::string>> typing_;
  TerminalEmulator screen_{ScreenRows, ScreenColumns};
};

// A screen told apart from the others by the letter in its top left corner.
Frame screenMarked(char letter) {
  Frame frame;
  frame.at(1, 1).code = static_cast<std::uint8_t>(letter);
  return frame;
}

TEST(PageDevice, DecodesWhatXtermJsSendsForEachKey) {
  const struct {
    const char* name;
    std::string bytes;
    KeyText key;
  } cases[] = {
      {"Up in keypad mode", "\x1bOA", extendedKey(ScanCode::Up)},
      {"Home in keypad mode", "\x1bOH", extendedKey(ScanCode::Home)},
      {"Delete", "\x1b[3~", extendedKey(ScanCode::Delete)},
      {"Ctrl-Left", "\x1b[1;5D", extendedKey(ScanCode::CtrlLeft)},
      {"F5", "\x1b[15~", extendedKey(ScanCode::F5)},
      {"Backspace", "\x7f", controlKey(ControlCode::Backspace)},
      {"Ctrl-C", "\x03", controlKey(ControlCode::CtrlC)},
      {"a letter typed as UTF-8", "\xc3\xb1", KeyText(1, '\xa4')},  // ñ in code page 437
  };
  for (const auto& c : cases) {
    ScriptedPage page;
    PageDevice device(page);
    page.typeAt(10, c.bytes);
    EXPECT_EQ(device.waitKey(), c.key) << c.name;
  }
}

TEST(PageDevice, WaitsOnThePageWithoutPollingAndTellsALoneEscByTime) {
  ScriptedPage page;
  PageDevice device(page);
  page.typeAt(1000, "\x1b");
  page.typeAt(2000, "x");
  EXPECT_EQ(device.waitKey(), controlKey(ControlCode::Esc));
  EXPECT_EQ(page.clock, 1000 + KeyDecoder::EscapeWait);
  EXPECT_EQ(device.waitKey(), "x");
  // Each wait is one call for as long as it takes, or for the rest of the Esc's time.
  EXPECT_EQ(page.timeouts, (std::vector<int>{-1, KeyDecoder::EscapeWait, -1}));
}

TEST(PageDevice, PausesForTheirTimeAndKeepsKeysTypedMeanwhileInOrder) {
  ScriptedPage page;
  PageDevice device(page);
  page.typeAt(100, "1");
  page.typeAt(300, "2\x1bOB");
  device.pause(500);
  EXPECT_EQ(page.clock, 500);
  EXPECT_EQ(device.pollKey(), "1");
  EXPECT_EQ(device.pollKey(), "2");
  EXPECT_EQ(device.pollKey(), extendedKey(ScanCode::Down));
  EXPECT_EQ(device.pollKey(), "");
  EXPECT_EQ(page.clock, 500) << "a poll never waits";
}

TEST(PageDevice, DrawsFramesInThePcColoursAndOnlyWhatChanged) {
  ScriptedPage page;
  PageDevice device(page);
  Frame frame;
  frame.border = 1;
  for (Cell& cell : frame.cells) cell = Cell{' ', 7, 1, false};
  frame.at(1, 1) = Cell{'A', 14, 4, false};
  frame.at(1, 2) = Cell{'b', 7, 1, false};
  frame.at(25, 80) = Cell{0xDB, 15, 0, false};  // the full block
  device.show(frame);
  EXPECT_NE(page.written.find("48;2;0;0;170"), std::string::npos) << "in 24-bit colour";

  TerminalEmulator terminal(ScreenRows, ScreenColumns);
  terminal.apply(page.written);
  EXPECT_TRUE(terminal.errors().empty()) << terminal.errors().front();
  const struct {
    int row, column;
    char32_t glyph;
    std::uint32_t foreground, background;
  } cells[] = {
      {1, 1, U'A', 0xFFFF55, 0xAA0000},
      {1, 2, U'b', 0xAAAAAA, 0x0000AA},
      {25, 80, U'█', 0xFFFFFF, 0x000000},
  };
  for (const auto& c : cells) {
    const auto& shown = terminal.at(c.row, c.column);
    EXPECT_EQ(shown.glyph, c.glyph) << c.row << "," << c.column;
    EXPECT_EQ(shown.foreground, c.foreground) << c.row << "," << c.column;
    EXPECT_EQ(shown.background, c.background) << c.row << "," << c.column;
  }

  page.written.clear();
  device.show(frame);
  EXPECT_EQ(page.written, "") << "the same frame again writes nothing";
  frame.border = 2;
  device.show(frame);
  EXPECT_EQ(page.borders, (std::vector<int>{1, 2})) << "the page's colour only when it changes";
}

TEST(PageDevice, TakesTheEmulatorOverAndGivesItBackWithTheLastWordsOnLinesOfTheirOwn) {
  ScriptedPage page;
  PageDevice device(page);
  device.start();
  EXPECT_EQ(page.written, terminal_output::startSequence(PageDevice::emulator()));
  page.written.clear();
  device.finish("*Break*\n");
  EXPECT_EQ(page.written, terminal_output::endSequence(PageDevice::emulator()) + "*Break*\r\n");
}

// Keys typed ahead in one burst, as a value and its Enter come: the screens between
// would each be replaced by the next key at once, so only the last one is drawn.
TEST(PageDevice, KeysTypedAheadDrawOnlyTheScreenAfterTheLast) {
  ScriptedPage page;
  PageDevice device(page);
  page.typeAt(0, "12");
  for (const char* screen : {"A", "B"}) {
    device.show(screenMarked(*screen));
    device.waitKey();
  }
  device.show(screenMarked('C'));
  EXPECT_EQ(page.events, (std::vector<ScriptedPage::Event>{{0, "draw C"}}));
}

TEST(PageDevice, AScreenHeldBackWhileKeysWaitIsDrawnBeforeTheDeviceWaits) {
  const struct {
    const char* name;
    void (*waitAfterTheKey)(PageDevice&);
    std::vector<ScriptedPage::Event> events;
  } cases[] = {
      {"for the next key",
       [](PageDevice& device) { device.waitKey(); },
       {{0, "draw A"}, {0, "wait"}}},
      {"for a pause", [](PageDevice& device) { device.pause(100); }, {{0, "draw A"}, {0, "wait"}}},
  };
  for (const auto& c : cases) {
    ScriptedPage page;
    PageDevice device(page);
    page.typeAt(0, "1");
    page.typeAt(1000, "2");
    device.show(screenMarked('A'));
    EXPECT_EQ(device.waitKey(), "1") << c.name;
    EXPECT_EQ(page.events, std::vector<ScriptedPage::Event>{}) << c.name;
    c.waitAfterTheKey(device);
    EXPECT_EQ(page.events, c.events) << c.name;
  }
}

// A paste of menu keys, each screen taking its few milliseconds: the user still sees
// the screens go by, a frame or so per display frame, and after each the browser gets
// its turn, for the program never waits on its own until the last key.
TEST(PageDevice, APasteDrawsAScreenPerDisplayFrameAndLetsTheBrowserInAfterEach) {
  constexpr int Keys = 400;
  constexpr int ScreenMs = 3;
  ScriptedPage page;
  PageDevice device(page);
  page.typeAt(0, std::string(Keys, 'x'));
  for (int key = 0; key < Keys; ++key) {
    page.clock += ScreenMs;
    device.show(screenMarked(static_cast<char>('A' + key % 26)));
    ASSERT_EQ(device.waitKey(), "x");
  }
  page.clock += ScreenMs;
  device.show(screenMarked('z'));

  const auto& events = page.events;
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events.back(), (ScriptedPage::Event{page.clock, "draw z"}))
      << "the screen after the last key, and no turn after it: the program waits now";
  const auto draws = static_cast<std::size_t>(
      std::count_if(events.begin(), events.end(),
                    [](const ScriptedPage::Event& event) { return event.what != "yield"; }));
  EXPECT_LT(draws, static_cast<std::size_t>(Keys / 4)) << "screens the next key replaced";
  std::int64_t lastDrawn = 0;
  for (std::size_t i = 0; i + 1 < events.size(); i += 2) {
    EXPECT_EQ(events[i].what.rfind("draw ", 0), 0u) << i;
    EXPECT_EQ(events[i + 1], (ScriptedPage::Event{events[i].time, "yield"})) << i;
    // The interval runs from the first screen held, and ends with the screen shown then.
    EXPECT_LE(events[i].time - lastDrawn, FramePacer::Interval + 2 * ScreenMs) << i;
    lastDrawn = events[i].time;
  }
}

// More than the key queue holds, pasted during a pause: the page keeps what the queue
// has no room for, the pause still lasts its time, and every key comes in order.
TEST(PageDevice, APasteLargerThanTheKeyQueueLosesNoKey) {
  std::string paste;
  for (std::size_t i = 0; i < 3 * KeyQueue::Limit; ++i) paste += static_cast<char>('0' + i % 10);
  ScriptedPage page;
  PageDevice device(page);
  page.typeAt(10, paste);
  device.pause(500);
  EXPECT_EQ(page.clock, 500);
  std::string taken;
  for (KeyText key = device.pollKey(); !key.empty(); key = device.pollKey()) taken += key;
  EXPECT_EQ(taken.size(), paste.size());
  EXPECT_TRUE(taken == paste) << "in typing order";
}

}  // namespace
}  // namespace seiler
