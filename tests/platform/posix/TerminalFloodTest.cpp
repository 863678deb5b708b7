// The real program on a pty under a paste far larger than its key queue: every key
// typed is acted on, in order, and the screens that the next key replaces at once
// are not all written out.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/terminal/TerminalEmulator.hpp"
#include "support/posix/PtyChild.hpp"

namespace seiler {
namespace {

using testing::PtyChild;

// Far more than any screen or paste takes, even under a sanitizer: a stalled program
// fails the test, not the suite.
constexpr int ReplyMs = 60000;

void startProgram(PtyChild& child) {
  child.start([] {
    execl(SEILER_BINARY, SEILER_BINARY, static_cast<char*>(nullptr));
    return 127;
  });
}

// Applies what the child writes to `terminal` until one of its rows holds `text`.
bool readUntilRow(PtyChild& child, testing::TerminalEmulator& terminal, const std::string& text) {
  std::size_t applied = 0;
  return child.readUntil(
      [&](const std::string& output) {
        terminal.apply(std::string_view(output).substr(applied));
        applied = output.size();
        for (int r = 1; r <= terminal.rows(); ++r) {
          if (terminal.rowText(r).find(text) != std::string::npos) return true;
        }
        return false;
      },
      ReplyMs);
}

std::string trimmedRow(const testing::TerminalEmulator& terminal, int row) {
  std::string text = terminal.rowText(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string repeated(const std::string& keys, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += keys;
  return all;
}

// Three times the keys that the queue holds, each "1" taken back by Backspace: a key
// lost anywhere leaves a digit on the line, or never ends it.
TEST(TerminalFlood, APasteLargerThanTheKeyQueueLosesNoKey) {
  PtyChild child;
  startProgram(child);
  testing::TerminalEmulator terminal(25, 80, {true, Charset::Utf8, /*repeats=*/true});
  ASSERT_TRUE(readUntilRow(child, terminal, "║"));  // the title's box
  child.type("a");
  ASSERT_TRUE(readUntilRow(child, terminal, "FASE DE ANALISIS"));
  child.type("1");
  ASSERT_TRUE(readUntilRow(child, terminal, "L  µHR?"));
  ASSERT_TRUE(child.paste(repeated("1\x7f", 100000) + "7\r", ReplyMs));
  ASSERT_TRUE(readUntilRow(child, terminal, "C  pF?"));
  EXPECT_EQ(trimmedRow(terminal, 4), "L  µHR? 7");
  EXPECT_EQ(trimmedRow(terminal, 6), "C  pF?");
  EXPECT_TRUE(terminal.errors().empty()) << terminal.errors().front();
}

// 100,000 menu keys, each of which draws a whole screen, then F: the run ends having
// written a few of those screens, not every one (some 50 MB).
TEST(TerminalFlood, APasteOfMenuKeysWritesFewOfTheScreensBetween) {
  PtyChild child;
  child.keepOnlyLast(4096);
  startProgram(child);
  ASSERT_TRUE(child.readUntilContains("Q U A R N E L", ReplyMs));
  ASSERT_TRUE(child.paste(repeated("a6", 50000) + "f", ReplyMs));
  const auto status = child.readUntilExit(ReplyMs);
  ASSERT_TRUE(status && WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 0);
  EXPECT_LT(child.bytesRead(), std::size_t{2} << 20);
}

}  // namespace
}  // namespace seiler
