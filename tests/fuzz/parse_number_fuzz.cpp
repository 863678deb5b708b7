// Typed lines through the number parser: no accepted value is infinite or NaN, and
// blanks around a line never change it. Built and run by `make fuzz`.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "console/LineEditor.hpp"
#include "console/NumberParser.hpp"

namespace {

std::uint32_t bitsOf(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > seiler::LineEditor::MaxLength) return 0;  // no typed line is longer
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
