#include "support/LeastBytes.hpp"

#include <string>

#include "platform/device/Cp437.hpp"
#include "platform/device/Utf8.hpp"

namespace seiler::testing {
namespace {

// Counted here rather than taken from the renderer, which is what is measured.
std::size_t cursorMoveLength(int row, int column) {
  return std::to_string(row).size() + std::to_string(column).size() + 4;  // ESC [ r ; c H
}

}  // namespace

std::size_t leastBytes(const Frame* before, const Frame& after) {
  std::size_t bytes = 0;
  for (int row = 1; row <= ScreenRows; ++row) {
    bool inRun = false;
    for (int column = 1; column <= ScreenColumns; ++column) {
      const bool changed = before == nullptr || before->at(row, column) != after.at(row, column);
      if (changed) {
        if (!inRun) bytes += cursorMoveLength(row, column);
        bytes +=
            static_cast<std::size_t>(encodeUtf8(Cp437Glyphs[after.at(row, column).code]).length);
      }
      inRun = changed;
    }
  }
  return bytes;
}

}  // namespace seiler::testing
