#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/TerminalEmulator.hpp"
#include "platform/TerminalOutput.hpp"
#include "platform/web/PageDevice.hpp"

namespace seiler {
namespace {

using seiler::testing::TerminalEmulator;

// The page on a virtual clock: bytes typed at set times, each wait advancing the
// clock to the next typing or to the end of its time.
class ScriptedPage : public PageLink {
 public:
  void typeAt(std::int64_t time, std::string bytes) {
    typing_.emplace_back(time, std::move(bytes));
  }

  void write(std::string_view bytes) override { written += bytes; }
  void showBorder(int colour) override { borders.push_back(colour); }
  std::int64_t now() override { return clock; }
  void ended(int, std::string_view) override {}

  std::string read(int timeoutMs) override {
    timeouts.push_back(timeoutMs);
    if (!typing_.empty() && (timeoutMs < 0 || typing_.front().first <= clock + timeoutMs)) {
      clock = std::max(clock, typing_.front().first);
      std::string bytes = std::move(typing_.front().second);
      typing_.pop_front();
      return bytes;
    }
    if (timeoutMs < 0) throw std::logic_error("waits for ever with nothing left to type");
    clock += timeoutMs;
    return {};
  }

  std::int64_t clock = 0;
  std::string written;
  std::vector<int> borders;
  std::vector<int> timeouts;

 private:
  std::deque<std::pair<std::int64_t, std::string>> typing_;
};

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

}  // namespace
}  // namespace seiler
