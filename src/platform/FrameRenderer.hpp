#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/Frame.hpp"
#include "platform/TerminalOutput.hpp"

namespace seiler {

// Turns frames into the bytes that update an xterm-like terminal. It remembers
// what the terminal shows, so each render sends only what changed.
class FrameRenderer {
 public:
  explicit FrameRenderer(ColourMode mode);

  // The bytes that bring the terminal from what it shows now to `frame`, in one
  // string for a single write. Empty when nothing visible changed.
  std::string render(const Frame& frame, TerminalSize size);

  // Forgets what the terminal shows (at start, after a resize, after SIGCONT):
  // the next render clears and draws everything.
  void invalidate();

 private:
  // Where the frame sits on the terminal, and how many of its rows fit.
  struct Layout {
    int top;
    int left;
    int rows;
  };

  void showNotice(std::string& out, TerminalSize size);
  void clearTerminal(std::string& out);
  void redrawAll(std::string& out, const Frame& frame, const Layout& layout);
  void redrawChanges(std::string& out, const Frame& frame, const Layout& layout);
  void redrawRow(std::string& out, const Frame& frame, const Layout& layout, int row);
  void drawSurround(std::string& out, const Layout& layout);
  void placeCursor(std::string& out, const CursorState& cursor, const Layout& layout);

  bool gapIsCheaper(const Frame& frame, const Layout& layout, int row, int from, int to) const;
  void moveTo(std::string& out, int row, int column);
  void setAttributes(std::string& out, const TextAttributes& wanted);
  void writeCell(std::string& out, const Cell& cell);
  void writeBlanks(std::string& out, int count);
  void advanceCursor(int count);

  TextAttributes attributesFor(const Cell& cell, const TextAttributes& current) const;
  std::size_t formatSgr(char* buffer, const TextAttributes& from, const TextAttributes& to) const;

  ColourMode mode_;
  bool drawn_ = false;  // shown_, shownBorder_ and size_ describe the terminal
  TerminalSize size_{0, 0};
  std::optional<TerminalSize> noticeSize_;
  std::array<Cell, ScreenRows * ScreenColumns> shown_{};
  int shownBorder_ = 0;
  TextAttributes attributes_{};
  std::optional<bool> cursorVisible_;
  std::optional<CursorShape> cursorShape_;
  int cursorRow_ = 0;  // where the terminal's cursor is, 0 when unknown
  int cursorColumn_ = 0;
};

}  // namespace seiler
