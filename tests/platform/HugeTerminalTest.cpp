// The real program on a pty of a huge size: its memory must stay in proportion to
// the 80x25 screen, not to the terminal.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// 2 GiB of address space: far more than the program needs, far less than a frame
// the size of a 65535x65535 terminal.
constexpr rlim_t AddressSpaceLimit = rlim_t{2} << 30;
// The most memory a run may hold, in KiB: a few times what an 80x25 run holds.
constexpr long PeakLimitKib = 64 * 1024;
constexpr int ReadWaitMs = 30000;  // a stalled program fails the test, not the suite

struct PtyRun {
  int status = -1;  // the exit status, or -1 when it did not exit by itself
  long peakKib = 0;
  double firstFrameSeconds = 0;
  bool sawTitle = false;
};

PtyRun runAt(unsigned short rows, unsigned short columns, const char* term) {
  winsize size{rows, columns, 0, 0};
  int master = -1;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid == 0) {
    setenv("TERM", term, 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("NO_COLOR");
#ifndef SEILER_SANITIZED  // the sanitizers' shadow memory needs more address space
    const rlimit limit{AddressSpaceLimit, AddressSpaceLimit};
    setrlimit(RLIMIT_AS, &limit);
#endif
    execl(SEILER_BINARY, SEILER_BINARY, static_cast<char*>(nullptr));
    _exit(127);
  }
  PtyRun run;
  std::string tail;  // the last bytes read, where the title's text is looked for
  bool askedToEnd = false;
  char buffer[65536];
  for (;;) {
    pollfd in{master, POLLIN, 0};
    if (poll(&in, 1, ReadWaitMs) <= 0) break;
    const ssize_t count = read(master, buffer, sizeof buffer);
    if (count <= 0) break;  // EIO once the program has gone
    tail.append(buffer, static_cast<std::size_t>(count));
    if (!run.sawTitle && tail.find("Q U A R N E L") != std::string::npos) {
      run.sawTitle = true;
      run.firstFrameSeconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (tail.size() > 256) tail.erase(0, tail.size() - 256);
    if (run.sawTitle && !askedToEnd) {
      askedToEnd = write(master, "f", 1) == 1;
    }
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, askedToEnd ? 0 : WNOHANG, &usage) == pid && WIFEXITED(status)) {
    run.status = WEXITSTATUS(status);
  } else {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  close(master);
  run.peakKib = usage.ru_maxrss;
  return run;
}

struct HugeCase {
  unsigned short rows;
  unsigned short columns;
  const char* term;  // xterm erases the surround; screen has it written (no bce)
};

TEST(HugeTerminal, RunsInMemoryOfTheScreenNotOfTheTerminal) {
  for (const HugeCase& test : {HugeCase{65535, 65535, "xterm"}, HugeCase{65535, 4000, "screen"}}) {
    SCOPED_TRACE(std::string(test.term) + " " + std::to_string(test.rows) + "x" +
                 std::to_string(test.columns));
    const PtyRun run = runAt(test.rows, test.columns, test.term);
    std::printf("  %s %ux%u: status %d, peak %ld KiB, first frame after %.3f s\n", test.term,
                test.columns, test.rows, run.status, run.peakKib, run.firstFrameSeconds);
    EXPECT_TRUE(run.sawTitle);
    EXPECT_EQ(run.status, 0);
#ifndef SEILER_SANITIZED
    EXPECT_LT(run.peakKib, PeakLimitKib);
#endif
  }
}

}  // namespace
