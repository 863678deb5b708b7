// The real program in a pty as xterm-256color (back colour erase, REP), its bytes
// read into the terminal model: after every key of a walk through its screens the
// model shows exactly the screen the program draws on the scripted device, text,
// colours and cursor.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/terminal/ShownFrame.hpp"
#include "platform/terminal/TerminalEmulator.hpp"
#include "support/Journey.hpp"

namespace seiler {
namespace {

using Clock = std::chrono::steady_clock;

// How long a screen may take to come: far longer than it does.
constexpr auto ScreenWait = std::chrono::seconds(5);

class PtyProgram {
 public:
  PtyProgram(unsigned short rows, unsigned short columns) {
    winsize size{rows, columns, 0, 0};
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      setenv("TERM", "xterm-256color", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      unsetenv("NO_COLOR");
      unsetenv("COLORTERM");
      execl(SEILER_BINARY, SEILER_BINARY, static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~PtyProgram() {
    if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }

  bool started() const { return pid_ > 0; }
  void type(const std::string& key) {
    ASSERT_EQ(write(master_, key.data(), key.size()), static_cast<ssize_t>(key.size()));
  }
  // What the program wrote within `milliseconds`; empty when nothing came or it ended.
  std::string read(int milliseconds) {
    pollfd in{master_, POLLIN, 0};
    if (poll(&in, 1, milliseconds) <= 0) return {};
    char buffer[65536];
    const ssize_t count = ::read(master_, buffer, sizeof buffer);
    return count > 0 ? std::string(buffer, static_cast<std::size_t>(count)) : std::string();
  }
  int exitStatus() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
};

// Reads into `terminal` until it shows `frame`, or the wait is over.
::testing::AssertionResult waitForScreen(PtyProgram& program, testing::TerminalEmulator& terminal,
                                         const Frame& frame, ScreenSize size) {
  const auto end = Clock::now() + ScreenWait;
  ::testing::AssertionResult shown = ::testing::AssertionFailure() << "nothing came";
  while (Clock::now() < end) {
    terminal.apply(program.read(50));
    shown = testing::showsFrame(terminal, frame, testing::centred(size), ColourMode::Standard16);
    if (shown || !terminal.errors().empty()) break;
  }
  return shown;
}

TEST(XtermJourney, EveryScreenOfAWalkIsShownExactly) {
  const std::vector<Frame> screens = testing::journeyScreens();
  const std::vector<std::string>& keys = testing::journeyKeys();
  for (const ScreenSize size : {ScreenSize{80, 25}, ScreenSize{100, 31}}) {
    SCOPED_TRACE(std::to_string(size.rows) + "x" + std::to_string(size.columns));
    PtyProgram program(static_cast<unsigned short>(size.rows),
                       static_cast<unsigned short>(size.columns));
    ASSERT_TRUE(program.started());
    testing::TerminalEmulator terminal(size.rows, size.columns,
                                       {true, Charset::Utf8, /*repeats=*/true});
    for (std::size_t i = 0; i < screens.size(); ++i) {
      ASSERT_TRUE(waitForScreen(program, terminal, screens[i], size))
          << "the screen before key " << i << " (\"" << keys[i] << "\")";
      program.type(keys[i]);
    }
    while (true) {
      const std::string rest = program.read(ScreenWait.count() * 1000);
      if (rest.empty()) break;
      terminal.apply(rest);
    }
    EXPECT_EQ(program.exitStatus(), 0);
    EXPECT_TRUE(terminal.errors().empty()) << terminal.errors().front();
    EXPECT_EQ(terminal.mode(1049), false);
    EXPECT_EQ(terminal.mode(7), true);
    EXPECT_FALSE(terminal.keypadTransmit());
    EXPECT_TRUE(terminal.cursorVisible());
  }
}

}  // namespace
}  // namespace seiler
