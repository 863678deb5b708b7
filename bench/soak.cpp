// The soak for long runs: random keys through the whole program on the scripted
// console, restarted after each end. Usage: soak [keys] [seed]
#include "support/posix/Soak.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const long keys = argc > 1 ? std::atol(argv[1]) : 10'000'000;
  const auto seed = static_cast<std::uint32_t>(argc > 2 ? std::atol(argv[2]) : 1991);
  const auto start = std::chrono::steady_clock::now();
  const auto result = seiler::testing::soak(keys, seed);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%ld keys, %ld program runs, %ld frames checked in %.1f s\n", result.keys,
              result.programRuns, result.framesChecked, seconds);
  std::printf("heap growth after warm-up: %zu bytes\n", result.heapGrowth);
  std::printf("%s\n", result.firstFault.empty() ? "no fault" : result.firstFault.c_str());
  return result.firstFault.empty() ? 0 : 1;
}
