// The real program on a pty of a huge size: its memory must stay in proportion to
// the 80x25 screen, not to the terminal.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/posix/PtyChild.hpp"

namespace {

using seiler::testing::PtyChild;

// 2 GiB of address space: far more than the program needs, far less than a frame
// the size of a 65535x65535 terminal.
constexpr rlim_t AddressSpaceLimit = rlim_t{2} << 30;
// The most memory a run may hold, in KiB: a few times what an 80x25 run holds.
constexpr long PeakLimitKib = 64 * 1024;
constexpr int ReadWaitMs = 30000;  // a stalled program fails the test, not the suite
// The output kept to find the title in: the surround may be gigabytes.
constexpr std::size_t KeptOutputBytes = 4096;

struct PtyRun {
  int status = -1;  // the exit status, or -1 when it did not exit by itself
  long peakKib = 0;
  double firstFrameSeconds = 0;
  bool sawTitle = false;
};

PtyRun runAt(int rows, int columns, const char* term) {
  PtyChild child;
  child.resize(rows, columns);
  child.keepOnlyLast(KeptOutputBytes);
  const auto start = std::chrono::steady_clock::now();
  child.start([term] {
    setenv("TERM", term, 1);
#ifndef SEILER_SANITIZED  // the sanitizers' shadow memory needs more address space
    const rlimit limit{AddressSpaceLimit, AddressSpaceLimit};
    setrlimit(RLIMIT_AS, &limit);
#endif
    execl(SEILER_BINARY, SEILER_BINARY, static_cast<char*>(nullptr));
    return 127;
  });
  PtyRun run;
  run.sawTitle = child.readUntilContains("Q U A R N E L", ReadWaitMs);
  if (!run.sawTitle) return run;
  run.firstFrameSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  child.type("f");
  rusage usage{};
  const auto status = child.readUntilExit(ReadWaitMs, &usage);
  if (status && WIFEXITED(*status)) run.status = WEXITSTATUS(*status);
  run.peakKib = usage.ru_maxrss;
  return run;
}

struct HugeCase {
  int rows;
  int columns;
  const char* term;  // xterm erases the surround; screen has it written (no bce)
};

TEST(HugeTerminal, RunsInMemoryOfTheScreenNotOfTheTerminal) {
  for (const HugeCase& test : {HugeCase{65535, 65535, "xterm"}, HugeCase{65535, 4000, "screen"}}) {
    SCOPED_TRACE(std::string(test.term) + " " + std::to_string(test.rows) + "x" +
                 std::to_string(test.columns));
    const PtyRun run = runAt(test.rows, test.columns, test.term);
    std::printf("  %s %dx%d: status %d, peak %ld KiB, first frame after %.3f s\n", test.term,
                test.columns, test.rows, run.status, run.peakKib, run.firstFrameSeconds);
    EXPECT_TRUE(run.sawTitle);
    EXPECT_EQ(run.status, 0);
#ifndef SEILER_SANITIZED
    EXPECT_LT(run.peakKib, PeakLimitKib);
#endif
  }
}

}  // namespace
