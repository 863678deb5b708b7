// Checks the number display of every one of the 2^32 single-precision bit
// patterns against the plain reference, and prints the mismatches and the
// time taken. Too slow for the test suite; run it after touching the format.

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "console/NumberFormat.hpp"
#include "console/NumberFormatReference.hpp"

namespace {

constexpr std::uint64_t Patterns = std::uint64_t{1} << 32;
constexpr std::uint64_t Chunk = std::uint64_t{1} << 20;
constexpr int ShownMismatches = 10;

struct Tally {
  std::mutex lock;
  std::vector<std::uint32_t> shown;
  std::uint64_t mismatches = 0;
};

void check(std::atomic<std::uint64_t>& next, Tally& tally) {
  std::uint64_t mismatches = 0;
  std::vector<std::uint32_t> shown;
  for (;;) {
    const std::uint64_t begin = next.fetch_add(Chunk);
    if (begin >= Patterns) break;
    const std::uint64_t end = std::min(begin + Chunk, Patterns);
    for (std::uint64_t pattern = begin; pattern < end; ++pattern) {
      const auto bits = static_cast<std::uint32_t>(pattern);
      const float value = std::bit_cast<float>(bits);
      if (seiler::formatNumber(value) != seiler::reference::formatNumber(value)) {
        ++mismatches;
        if (shown.size() < ShownMismatches) shown.push_back(bits);
      }
    }
  }
  const std::lock_guard<std::mutex> guard(tally.lock);
  tally.mismatches += mismatches;
  tally.shown.insert(tally.shown.end(), shown.begin(), shown.end());
}

}  // namespace

int main() {
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  const auto start = std::chrono::steady_clock::now();

  std::atomic<std::uint64_t> next{0};
  Tally tally;
  std::vector<std::thread> workers;
  for (unsigned i = 0; i < threads; ++i)
    workers.emplace_back(check, std::ref(next), std::ref(tally));
  for (std::thread& worker : workers) worker.join();

  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::sort(tally.shown.begin(), tally.shown.end());
  tally.shown.resize(std::min<std::size_t>(tally.shown.size(), ShownMismatches));
  for (const std::uint32_t bits : tally.shown) {
    const float value = std::bit_cast<float>(bits);
    std::printf("0x%08x %.9g: \"%s\", reference \"%s\"\n", static_cast<unsigned>(bits),
                static_cast<double>(value), seiler::formatNumber(value).c_str(),
                seiler::reference::formatNumber(value).c_str());
  }
  std::printf("%llu bit patterns, %llu mismatches, %.1f s on %u threads\n",
              static_cast<unsigned long long>(Patterns),
              static_cast<unsigned long long>(tally.mismatches), elapsed.count(), threads);
  return tally.mismatches == 0 ? 0 : 1;
}
