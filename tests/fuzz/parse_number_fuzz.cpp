// clang-format off
// Build from the repo root: clang++ -std=c++20 -fsanitize=fuzzer,address,undefined -I src src/console/NumberParser.cpp tests/fuzz/parse_number_fuzz.cpp -o /tmp/parse_fuzz; run: /tmp/parse_fuzz -max_len=255 -max_total_time=60
// clang-format on
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "console/NumberParser.hpp"

namespace {

std::uint32_t bitsOf(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const seiler::ParsedNumber got = seiler::parseNumber(line);
  if (got.outcome == seiler::ParseOutcome::Accepted && !std::isfinite(got.value)) std::abort();

  // Blanks around the line never change what it means.
  const seiler::ParsedNumber padded = seiler::parseNumber("  " + std::string(line) + " ");
  if (padded.outcome != got.outcome) std::abort();
  if (got.outcome == seiler::ParseOutcome::Accepted && bitsOf(padded.value) != bitsOf(got.value)) {
    std::abort();
  }
  return 0;
}
