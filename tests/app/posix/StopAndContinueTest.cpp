#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "app/MachineConsole.hpp"
#include "app/Program.hpp"
#include "app/RunOnConsole.hpp"
#include "platform/terminal/TerminalEmulator.hpp"
#include "platform/terminal/TerminalOutput.hpp"
#include "support/posix/PtyChild.hpp"

namespace seiler {
namespace {

using testing::PtyChild;
using testing::TerminalEmulator;

constexpr int ReplyMs = 2000;  // far more than any answer takes, even under a sanitizer
// Long enough for a key typed on the terminal to have reached the line discipline.
constexpr int KeyArrivalMs = 100;

constexpr const char* TitleText = "Q U A R N E L";
constexpr const char* AnalysisMenuText = "FASE DE ANALISIS";
constexpr const char* DataEntryText = "L  µHR?";

int runSeiler() {
  MachineConsole console;
  return runOnConsole(console, runProgram);
}

// The screen as drawn since the terminal was last taken over; nullopt before that.
std::optional<TerminalEmulator> screenSinceTakeOver(const std::string& output) {
  const std::size_t start = output.rfind(PtyChild::startSequence());
  if (start == std::string::npos) return std::nullopt;
  TerminalEmulator screen(ScreenRows, ScreenColumns);
  screen.apply(std::string_view(output).substr(start + PtyChild::startSequence().size()));
  return screen;
}

bool contains(const TerminalEmulator& screen, const std::string& text) {
  for (int row = 1; row <= screen.rows(); ++row) {
    if (screen.rowText(row).find(text) != std::string::npos) return true;
  }
  return false;
}

// The emulator starts with '?' in every cell, which the title screen never shows.
bool drawnWhole(const TerminalEmulator& screen) { return !contains(screen, "?"); }

bool shows(PtyChild& child, const std::string& text) {
  return child.readUntil(
      [&](const std::string& output) {
        const auto screen = screenSinceTakeOver(output);
        return screen && contains(*screen, text);
      },
      ReplyMs);
}

// Given back since the last take-over, then taken again and the title drawn whole.
bool titleDrawnAgainAfterGivingBack(PtyChild& child) {
  return child.readUntil(
      [](const std::string& output) {
        const std::size_t end = output.rfind(PtyChild::endSequence());
        const std::size_t start = output.rfind(PtyChild::startSequence());
        if (end == std::string::npos || start == std::string::npos || start < end) return false;
        const auto screen = screenSinceTakeOver(output);
        return contains(*screen, TitleText) && drawnWhole(*screen);
      },
      ReplyMs);
}

bool becomesStopped(const PtyChild& child) {
  for (int waited = 0; waited < ReplyMs; waited += 5) {
    if (child.isStopped()) return true;
    ::usleep(5000);
  }
  return false;
}

bool sameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag;
}

bool isRaw(const termios& settings) { return (settings.c_lflag & (ICANON | ECHO | ISIG)) == 0; }

struct Stop {
  const char* name;
  PtyChild::Session session;
  bool kernelDiscardsIt;
};

// SIGTSTP gives the terminal back. Under a shell with job control the program stops
// and, continued, takes the terminal again. Leading its session (tmux, ssh, script,
// xterm -e) its process group is orphaned and the kernel discards the stop: the
// program takes the terminal again at once. Either way the screen is drawn whole and
// the next key acts on it.
TEST(StopAndContinue, AStopGivesTheTerminalBackUntilTheProgramRunsAgain) {
  const std::vector<Stop> cases = {
      {"a job of a shell", PtyChild::Session::JobOfShell, false},
      {"the session's leader", PtyChild::Session::Leader, true},
  };
  for (const Stop& stop : cases) {
    SCOPED_TRACE(stop.name);
    PtyChild child;
    const termios before = child.settings();
    child.start(runSeiler, stop.session);
    ASSERT_TRUE(shows(child, TitleText));
    ASSERT_EQ(::kill(child.pid(), SIGTSTP), 0);
    if (!stop.kernelDiscardsIt) {
      ASSERT_TRUE(becomesStopped(child));
      EXPECT_TRUE(sameSettings(child.settings(), before)) << "stopped with the terminal raw";
      child.readUntilContains(PtyChild::endSequence(), ReplyMs);
      EXPECT_TRUE(child.output().ends_with(PtyChild::endSequence()));
      ASSERT_EQ(::kill(child.pid(), SIGCONT), 0);
    }
    ASSERT_TRUE(titleDrawnAgainAfterGivingBack(child));
    EXPECT_TRUE(isRaw(child.settings()));
    child.type("a");
    EXPECT_TRUE(shows(child, AnalysisMenuText));
  }
}

struct TypedAhead {
  const char* name;
  PtyChild::Session session;
  const char* beforeTheStart;  // keys typed before the program starts
  int stop;                    // the signal it is stopped with on the analysis menu, or 0
};

// Keys typed before the program takes the terminal, or while it is stopped, are kept:
// "1" on the analysis menu opens the data entry.
TEST(StopAndContinue, KeysTypedAheadAreKept) {
  const std::vector<TypedAhead> cases = {
      {"before the start", PtyChild::Session::Leader, "a1", 0},
      {"while stopped by SIGSTOP", PtyChild::Session::Leader, "", SIGSTOP},
      {"while stopped by SIGTSTP", PtyChild::Session::JobOfShell, "", SIGTSTP},
  };
  for (const TypedAhead& typed : cases) {
    SCOPED_TRACE(typed.name);
    PtyChild child;
    child.type(typed.beforeTheStart);
    child.start(runSeiler, typed.session);
    if (typed.stop != 0) {
      ASSERT_TRUE(shows(child, TitleText));
      child.type("a");
      ASSERT_TRUE(shows(child, AnalysisMenuText));
      ASSERT_EQ(::kill(child.pid(), typed.stop), 0);
      ASSERT_TRUE(becomesStopped(child));
      child.type("1");
      ::usleep(KeyArrivalMs * 1000);
      ASSERT_EQ(::kill(child.pid(), SIGCONT), 0);
    }
    EXPECT_TRUE(shows(child, DataEntryText));
  }
}

}  // namespace
}  // namespace seiler
