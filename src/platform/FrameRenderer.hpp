#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Frame.hpp"
#include "platform/GlyphSet.hpp"
#include "platform/TerminalCapabilities.hpp"
#include "platform/TerminalOutput.hpp"

namespace seiler {

// Turns frames into the bytes that update an xterm-like terminal. It remembers
// what the terminal shows, so each render sends only what changed.
class FrameRenderer {
 public:
  // Takes each piece of the output, which is gone once it returns.
  using Write = std::function<void(std::string_view)>;

  // The most a piece holds: whatever the terminal's size, a render holds no more.
  static constexpr std::size_t PieceBytes = 64 * 1024;

  explicit FrameRenderer(const TerminalCapabilities& terminal);
  // An xterm-like terminal in UTF-8 with `mode`'s colours.
  explicit FrameRenderer(ColourMode mode);

  // Hands `write` the bytes that bring the terminal from what it shows now to
  // `frame`: in one piece when they fit in PieceBytes, and not at all when nothing
  // visible changed.
  void render(const Frame& frame, TerminalSize size, const Write& write);
  // The same bytes in one string.
  std::string render(const Frame& frame, TerminalSize size);

  // Forgets what the terminal shows (at start, after a resize, after SIGCONT):
  // the next render clears and draws everything.
  void invalidate();

  // What switches the terminal out of the line-drawing set this renderer uses;
  // empty when it never switches into one.
  std::string_view characterSetReset() const;

 private:
  // Where the frame sits on the terminal, and how many of its rows fit.
  struct Layout {
    int top;
    int left;
    int rows;
  };

  void showNotice(std::string& out, TerminalSize size);
  void clearTerminal(std::string& out, int background);
  void redrawAll(std::string& out, const Frame& frame, const Layout& layout);
  void redrawChanges(std::string& out, const Frame& frame, const Layout& layout);
  void redrawRow(std::string& out, const Frame& frame, const Layout& layout, int row);
  void drawSurround(std::string& out, const Layout& layout);
  void eraseSurround(std::string& out, const Layout& layout);
  void placeCursor(std::string& out, const CursorState& cursor, const Layout& layout);

  bool gapIsCheaper(const Frame& frame, const Layout& layout, int row, int from, int to) const;
  void moveTo(std::string& out, int row, int column);
  void setAttributes(std::string& out, const TextAttributes& wanted);
  void writeCell(std::string& out, const Cell& cell);
  void writeBlanks(std::string& out, int count);
  void advanceCursor(int count);
  // Hands the output over when one more step of drawing might not fit in its piece.
  void makeRoom(std::string& out);

  TextAttributes attributesFor(const Cell& cell, const TextAttributes& current) const;
  std::size_t formatSgr(char* buffer, const TextAttributes& from, const TextAttributes& to) const;

  TerminalCapabilities terminal_;
  ColourMode mode_;
  GlyphSet glyphs_;
  const Write* write_ = nullptr;  // during a render
  bool drawn_ = false;            // shown_, shownBorder_ and size_ describe the terminal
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
