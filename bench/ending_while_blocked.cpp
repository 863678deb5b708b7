// Time from an ending signal to the exit while the program's output is blocked:
// build/seiler in a pseudo-terminal that nobody reads, made to draw screen after
// screen by keys typed ahead ("a" opens the analysis menu, "6" goes back), then sent
// SIGTERM or SIGHUP. Usage: ending_while_blocked build/seiler [runs]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/posix/PtyChild.hpp"

namespace {

constexpr int FillMs = 500;       // the terminal's buffers are full long before
constexpr int GiveUpMs = 15'000;  // the longest an ending may take before it counts as never

// Milliseconds from `signal` to the exit, or -1 when it had not ended by GiveUpMs;
// `status` is its exit status.
double endingTime(const char* program, int signal, int& status) {
  seiler::testing::PtyChild child;
  child.start([program] {
    ::execl(program, program, static_cast<char*>(nullptr));
    return 127;  // the shell's status for a program that cannot be run
  });
  // Typed once the title is up: keys typed before the start did not always count.
  child.readUntilContains("Q U A R N E L", GiveUpMs);
  std::string keys;
  for (int i = 0; i < 2000; ++i) keys += "a6";
  child.type(keys);
  ::usleep(FillMs * 1000);
  const auto sent = std::chrono::steady_clock::now();
  ::kill(child.pid(), signal);
  const auto ended = child.waitForExit(GiveUpMs);
  if (!ended) return -1;
  status = WIFEXITED(*ended) ? WEXITSTATUS(*ended) : 128 + WTERMSIG(*ended);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s build/seiler [runs]\n", argv[0]);
    return 2;
  }
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  for (int signal : {SIGTERM, SIGHUP}) {
    std::vector<double> times;
    int status = 0;
    bool ended = true;
    for (int run = 0; run < runs && ended; ++run) {
      const double ms = endingTime(argv[1], signal, status);
      ended = ms >= 0;
      if (ended) times.push_back(ms);
    }
    if (!ended) {
      std::printf("%-10s not ended %d ms after the signal\n", ::strsignal(signal), GiveUpMs);
      continue;
    }
    std::sort(times.begin(), times.end());
    std::printf("%-10s status %d, median %.1f ms, max %.1f ms over %d runs\n", ::strsignal(signal),
                status, times[times.size() / 2], times.back(), runs);
  }
}
