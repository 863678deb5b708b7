#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/Frame.hpp"
#include "platform/terminal/CursorMoves.hpp"
#include "platform/terminal/GlyphSet.hpp"
#include "platform/terminal/RowShifts.hpp"
#include "platform/terminal/TerminalCapabilities.hpp"
#include "platform/terminal/TerminalOutput.hpp"

namespace seiler {

// Turns frames into the bytes that update an xterm-like terminal. It remembers
// what the terminal shows, so each render sends only what changed, in the fewest
// bytes it finds: moves, erases in the background, scrolls and repeats where the
// terminal's description offers them.
class FrameRenderer {
 public:
  // Takes each piece of the output, which is gone once it returns.
  using Write = std::function<void(std::string_view)>;

  // The most a piece holds: whatever the terminal's size, a render holds no more.
  static constexpr std::size_t PieceBytes = 64 * 1024;

  // A change drawn in at most this many bytes reaches the terminal in one read, and
  // terminals draw all they have read before they show the cursor again: the cursor
  // stays shown, as it cannot be seen on its way. A longer change may come in
  // several reads (a slow link), so the cursor is hidden while it is drawn.
  static constexpr std::size_t ShownCursorBytes = 64;

  explicit FrameRenderer(const TerminalCapabilities& terminal);
  // An xterm-like terminal in UTF-8 with `mode`'s colours.
  explicit FrameRenderer(ColourMode mode);

  // Hands `write` the bytes that bring the terminal from what it shows now to
  // `frame`: in one piece when they fit in PieceBytes, and not at all when nothing
  // visible changed.
  void render(const Frame& frame, TerminalSize size, const Write& write);
  // The same bytes in one string.
  std::string render(const Frame& frame, TerminalSize size);

  // What the cursor is known to be after `invalidate`: unknown, or hidden by the
  // start string just written.
  enum class CursorAfterStart { Unknown, Hidden };

  // Forgets what the terminal shows (at start, after a resize, after SIGCONT):
  // the next render clears and draws everything.
  void invalidate(CursorAfterStart cursor = CursorAfterStart::Unknown);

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

  // How the frame's part of the terminal is brought to the next frame: maybe rows
  // scrolled first, maybe everything erased from the start of a row down, then
  // each row's changes.
  struct Plan {
    std::optional<RowShift> shift;
    int shiftBackground = -1;
    int eraseFrom = 0;  // a frame row, 0 for none
    int eraseBackground = -1;
  };

  // What a dry run must give back.
  struct DrawState {
    std::array<Cell, ScreenRows * ScreenColumns> shown;
    TextAttributes attributes;
    CursorPlace cursor;
  };

  void showNotice(std::string& out, TerminalSize size);
  void clearTerminal(std::string& out, int background);
  void redrawAll(std::string& out, const Frame& frame, const Layout& layout);
  void redrawChanges(std::string& out, const Frame& frame, const Layout& layout);
  void drawSurround(std::string& out, const Layout& layout);
  void eraseSurround(std::string& out, const Layout& layout);
  void placeCursor(std::string& out, const CursorState& cursor, const Layout& layout);

  Plan cheapestPlan(const Frame& frame, const Layout& layout, int changed, std::size_t& bytes);
  std::vector<int> eraseRowsWorthTrying(const Frame& frame, const Layout& layout,
                                        const Plan& shifted);
  std::size_t planBytes(const Frame& frame, const Layout& layout, const Plan& plan);
  void drawPlan(std::string& out, const Frame& frame, const Layout& layout, const Plan& plan);
  void shiftRows(std::string& out, const Layout& layout, const RowShift& shift, int background);
  void eraseBelow(std::string& out, const Layout& layout, int row, int background);
  void drawRow(std::string& out, const Frame& frame, const Layout& layout, int row);
  int eraseRun(std::string& out, const Frame& frame, const Layout& layout, int row, int column);
  int writeRun(std::string& out, const Frame& frame, int row, int column);
  void approach(std::string& out, const Frame& frame, const Layout& layout, int row, int column);

  bool gapIsCheaper(const Frame& frame, const Layout& layout, int row, int from, int to) const;
  bool erasable(const Cell& cell) const;
  int backgroundOf(const Cell& cell) const;
  Cell erasedCell(int background) const;
  std::uint64_t rowKey(const Cell* row) const;
  int commonBackground(const Frame& frame, const Layout& layout) const;
  void hideCursor(std::string& out);
  void moveTo(std::string& out, int row, int column);
  std::size_t moveLength(CursorPlace from, CursorPlace to) const;
  void setAttributes(std::string& out, const TextAttributes& wanted);
  void setBackground(std::string& out, int background);
  void putCell(std::string& out, const Frame& frame, int row, int column);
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
  CursorMoveForms moveForms_;
  // An erase paints what a frame's blank shows: the current background with back
  // colour erase, the default one that is all a terminal without colours shows.
  bool erasesInBackground_;
  const Write* write_ = nullptr;  // during a render; null in a dry run
  bool drawn_ = false;            // shown_, shownBorder_ and size_ describe the terminal
  TerminalSize size_{0, 0};
  std::optional<TerminalSize> noticeSize_;
  std::array<Cell, ScreenRows * ScreenColumns> shown_{};
  int shownBorder_ = 0;
  TextAttributes attributes_{};
  std::optional<bool> cursorVisible_;
  std::optional<CursorShape> cursorShape_;
  CursorPlace cursor_;  // row 0 when unknown
};

}  // namespace seiler
