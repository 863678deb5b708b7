// Bytes written to the terminal for each frame of a walk through the program's
// screens, beside the least that could do each change (the UTF-8 bytes of the
// changed cells plus one cursor move per run of them, with no erase or scroll), for
// terminals as xterm-256color and tmux-256color describe themselves.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/terminal/FrameRenderer.hpp"
#include "support/Journey.hpp"
#include "support/LeastBytes.hpp"

using namespace seiler;

namespace {

struct Terminal {
  const char* name;
  bool backColourErase;
  bool repeats;
  bool scrollsByCount;
  ColourMode mode;
};

}  // namespace

int main() {
  const std::vector<Frame> frames = testing::journeyFrames();
  const Terminal terminals[] = {
      {"xterm 16", true, true, true, ColourMode::Standard16},
      {"xterm 24-bit", true, true, true, ColourMode::TrueColour},
      {"tmux 16", false, false, true, ColourMode::Standard16},
      {"no colour", false, false, true, ColourMode::None},
  };
  std::vector<FrameRenderer> renderers;
  std::printf("%5s %7s", "frame", "least");
  for (const Terminal& terminal : terminals) {
    TerminalCapabilities description;
    description.backColourErase = terminal.backColourErase;
    description.repeatsCharacters = terminal.repeats;
    description.scrollsByCount = terminal.scrollsByCount;
    description.colours = terminal.mode;
    renderers.emplace_back(description);
    std::printf(" %13s", terminal.name);
  }
  std::printf("\n");
  std::vector<std::size_t> totals(std::size(terminals));
  std::size_t leastTotal = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const std::size_t least = testing::leastBytes(i == 0 ? nullptr : &frames[i - 1], frames[i]);
    leastTotal += least;
    std::printf("%5zu %7zu", i, least);
    for (std::size_t t = 0; t < renderers.size(); ++t) {
      const std::size_t written = renderers[t].render(frames[i], ScreenSize{80, 25}).size();
      totals[t] += written;
      std::printf(" %13zu", written);
    }
    std::printf("\n");
  }
  std::printf("%5s %7zu", "total", leastTotal);
  for (const std::size_t total : totals) std::printf(" %13zu", total);
  std::printf("\n%5s %7s", "ratio", "");
  for (const std::size_t total : totals) {
    std::printf(" %13.3f", static_cast<double>(total) / static_cast<double>(leastTotal));
  }
  std::printf("\n");
}
