// Time from start to the first frame: build/seiler in a pseudo-terminal, timed until
// its title screen has arrived whole, against raw_mode_only, timed until its byte
// arrives. Usage: startup_time build/seiler build/bench/raw_mode_only [runs]
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Microseconds from fork until the output holds `marker`.
double timeUntil(const char* program, const std::string& marker) {
  const auto start = std::chrono::steady_clock::now();
  int master = -1;
  winsize size{25, 80, 0, 0};  // rows and columns of the frame, which then fits exactly
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid == 0) {
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);  // the shell's status for a program that cannot be run
  }
  std::string output;
  char buffer[8192];
  while (output.find(marker) == std::string::npos) {
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    output.append(buffer, static_cast<std::size_t>(n));
  }
  const auto end = std::chrono::steady_clock::now();
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  close(master);
  return std::chrono::duration<double, std::micro>(end - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s SEILER RAW_MODE_ONLY [RUNS]\n", argv[0]);
    return 2;
  }
  // Enough runs for a steady median of times that vary by a few hundred microseconds.
  const int runs = argc > 3 ? std::atoi(argv[3]) : 50;
  std::vector<double> program, baseline;
  for (int i = 0; i < runs; ++i) {
    // The last text of the title screen in drawing order is its last row.
    program.push_back(timeUntil(argv[1], "F - Fin del Programa"));
    baseline.push_back(timeUntil(argv[2], "x"));
  }
  std::printf("first frame of the title screen: median %.0f us over %d runs\n", median(program),
              runs);
  std::printf("raw mode in and out only:        median %.0f us\n", median(baseline));
}
