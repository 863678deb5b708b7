// The CPU a program spends on one key, key by key in lockstep: build/seiler in a
// pseudo-terminal of 80x25, each key typed once the screen it brings has fully come,
// and its user and system time (/proc/PID/stat) and time on the CPU
// (/proc/PID/schedstat) over many keys, per key. Two walks:
//   menu change: "a" at the title opens the analysis menu, "6" goes back;
//   editor key:  at the L entry's line editor, a digit, then Backspace.
// Beside it, when given, the ncurses peer of the shared benchmarks (peer.c, built by
// cc -O2 $(pkg-config --cflags ncursesw) -o peer peer.c $(pkg-config --libs ncursesw))
// draws exactly the screens seiler draws, one key ('x') a screen, in the same lockstep.
// The kernel splits user from system time by sampling at its clock tick, so that split
// is rough over a few thousand keys; the time on the CPU is exact.
// Usage: key_cpu build/seiler [peer] [keys]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScreenText.hpp"
#include "support/ScriptedRun.hpp"
#include "support/posix/PtyChild.hpp"

using namespace seiler;

namespace {

constexpr int GiveUpMs = 10'000;
constexpr int QuietMs = 200;  // the calibration's settle: no byte for this long
constexpr int Warmup = 3;     // rounds of the walk before the measured ones

struct Cpu {
  double userTicks = 0;
  double systemTicks = 0;
  double runNs = 0;
};

Cpu cpuOf(pid_t pid) {
  Cpu cpu;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The fields after the command's name, which ends in the last ')'.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) cpu.userTicks = std::stod(field);
    if (i == 15) cpu.systemTicks = std::stod(field);
  }
  std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
  schedstat >> cpu.runNs;
  return cpu;
}

// The screen the program waits on after `keys`, as the peer's screens file has it.
std::string screenAfter(const std::vector<std::string>& keys) {
  testing::ScriptedRun run;
  for (const std::string& key : keys) run.device.typeText(key);
  run.runProgramUntilScriptEnds();
  std::string text;
  for (const std::string& row : testing::screenText(run.device.lastFrame())) {
    text += row.substr(0, row.find_last_not_of(' ') + 1) + "\n";
  }
  return text + "\f\n";
}

struct Figures {
  bool ok = false;
  double userUs = 0;    // per key
  double systemUs = 0;  // per key
  double runUs = 0;     // per key, on the CPU
  double bytes = 0;     // per key
};

// Waits until the program has written `bytes` more than `from`.
bool settleAt(testing::PtyChild& child, std::size_t target) {
  return child.readUntil([&](const std::string&) { return child.bytesRead() >= target; }, GiveUpMs);
}

// Reads until nothing has come for QuietMs.
void settleQuiet(testing::PtyChild& child) {
  for (;;) {
    const std::size_t before = child.bytesRead();
    child.readUntil([&](const std::string&) { return child.bytesRead() > before; }, QuietMs);
    if (child.bytesRead() == before) return;
  }
}

// Types `start` and then the walk's `round` keys: Warmup rounds settled by quiet,
// which tell each key's bytes, then `rounds` in lockstep by those bytes.
Figures measure(const char* program, const std::vector<std::string>& arguments,
                const std::vector<std::string>& start, const std::vector<std::string>& round,
                int rounds) {
  Figures figures;
  testing::PtyChild child;
  child.keepOnlyLast(4096);
  child.start([&] {
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(program, argv.data());
    return 127;
  });
  if (!child.readUntil([&](const std::string&) { return child.bytesRead() > 0; }, GiveUpMs)) {
    return figures;
  }
  settleQuiet(child);
  for (const std::string& key : start) {
    child.type(key);
    settleQuiet(child);
  }
  std::vector<std::size_t> keyBytes(round.size());
  for (int warm = 0; warm < Warmup; ++warm) {
    for (std::size_t k = 0; k < round.size(); ++k) {
      const std::size_t before = child.bytesRead();
      child.type(round[k]);
      settleQuiet(child);
      keyBytes[k] = child.bytesRead() - before;
    }
  }
  std::size_t roundBytes = 0;
  for (std::size_t bytes : keyBytes) roundBytes += bytes;
  const Cpu before = cpuOf(child.pid());
  const std::size_t bytesBefore = child.bytesRead();
  std::size_t target = bytesBefore;
  for (int r = 0; r < rounds; ++r) {
    for (std::size_t k = 0; k < round.size(); ++k) {
      child.type(round[k]);
      target += keyBytes[k];
      if (!settleAt(child, target)) return figures;
    }
  }
  const Cpu after = cpuOf(child.pid());
  settleQuiet(child);
  if (child.bytesRead() != bytesBefore + roundBytes * static_cast<std::size_t>(rounds)) {
    std::fprintf(stderr, "%s: %zu bytes, not %zu\n", program, child.bytesRead() - bytesBefore,
                 roundBytes * static_cast<std::size_t>(rounds));
    return figures;
  }
  const double keys = static_cast<double>(rounds) * static_cast<double>(round.size());
  const double usPerTick = 1e6 / static_cast<double>(::sysconf(_SC_CLK_TCK));
  figures.ok = true;
  figures.userUs = (after.userTicks - before.userTicks) * usPerTick / keys;
  figures.systemUs = (after.systemTicks - before.systemTicks) * usPerTick / keys;
  figures.runUs = (after.runNs - before.runNs) / 1000 / keys;
  figures.bytes = static_cast<double>(roundBytes) / static_cast<double>(round.size());
  return figures;
}

void print(const char* walk, const char* who, const Figures& figures) {
  if (!figures.ok) {
    std::printf("%-12s %-8s failed\n", walk, who);
    return;
  }
  std::printf("%-12s %-8s %9.1f %9.1f %9.1f %8.1f\n", walk, who, figures.userUs, figures.systemUs,
              figures.runUs, figures.bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s build/seiler [peer] [keys]\n", argv[0]);
    return 2;
  }
  const char* seiler = argv[1];
  const char* peer = argc > 2 && argv[2][0] != '\0' ? argv[2] : nullptr;
  const int keys = argc > 3 ? std::atoi(argv[3]) : 4000;
  struct Walk {
    const char* name;
    std::vector<std::string> start;  // seiler's keys to the walk's first screen
    std::vector<std::string> round;  // one round, back to that screen, as a terminal sends it
    std::vector<std::string> other;  // the keys from the start to the round's other screen
  };
  const Walk walks[] = {
      {"menu change", {}, {"a", "6"}, {"a"}},
      {"editor key", {"a", "1"}, {"2", "\x7f"}, {"a", "1", "2"}},
  };
  std::printf("%-12s %-8s %9s %9s %9s %8s\n", "per key", "program", "user us", "system us",
              "on CPU us", "bytes");
  for (const Walk& walk : walks) {
    const int rounds = keys / 2;
    print(walk.name, "seiler", measure(seiler, {}, walk.start, walk.round, rounds));
    if (!peer) continue;
    // The peer's screens: the walk's two screens in turn, as many as it is shown.
    const std::string a = screenAfter(walk.start);
    const std::string b = screenAfter(walk.other);
    const std::string path = "/tmp/key_cpu_screens_" + std::to_string(::getpid()) + ".txt";
    {
      std::ofstream screens(path);
      screens << a;
      for (int i = 0; i < Warmup + rounds + 1; ++i) screens << b << a;
    }
    print(walk.name, "ncurses", measure(peer, {path}, {}, {"x", "x"}, rounds));
    ::unlink(path.c_str());
  }
}
