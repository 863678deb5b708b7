// Time for a paste of menu keys to settle: build/seiler in a pseudo-terminal, 100 KB of
// "a6" (the analysis menu, then back to the title) pasted at the title, then "f", which
// ends the program. Measured from the first byte pasted to the exit, with the bytes the
// program wrote meanwhile. Usage: menu_paste_settle build/seiler [runs]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/posix/PtyChild.hpp"

namespace {

constexpr int GiveUpMs = 120'000;
constexpr int MenuPairs = 50'000;  // 100 KB of keys

struct Settle {
  double ms = -1;  // -1: not ended by GiveUpMs
  std::size_t bytesWritten = 0;
};

Settle settle(const char* program) {
  seiler::testing::PtyChild child;
  child.keepOnlyLast(4096);
  child.start([program] {
    ::execl(program, program, static_cast<char*>(nullptr));
    return 127;  // the shell's status for a program that cannot be run
  });
  Settle result;
  if (!child.readUntilContains("Q U A R N E L", GiveUpMs)) return result;
  std::string keys;
  for (int i = 0; i < MenuPairs; ++i) keys += "a6";
  keys += "f";
  const std::size_t before = child.bytesRead();
  const auto start = std::chrono::steady_clock::now();
  if (!child.paste(keys, GiveUpMs) || !child.readUntilExit(GiveUpMs)) return result;
  result.ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  result.bytesWritten = child.bytesRead() - before;
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s build/seiler [runs]\n", argv[0]);
    return 2;
  }
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  std::vector<double> times;
  std::size_t bytes = 0;
  for (int run = 0; run < runs; ++run) {
    const Settle one = settle(argv[1]);
    if (one.ms < 0) {
      std::printf("not settled within %d ms\n", GiveUpMs);
      return 1;
    }
    times.push_back(one.ms);
    bytes = std::max(bytes, one.bytesWritten);
  }
  std::sort(times.begin(), times.end());
  std::printf(
      "100 KB menu paste and f: median %.1f ms, max %.1f ms over %d runs; at most %zu bytes "
      "written\n",
      times[times.size() / 2], times.back(), runs, bytes);
}
