#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/Frame.hpp"

namespace seiler {

struct TerminalSize {
  int rows;
  int columns;

  friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

enum class ColourMode { Standard16, TrueColour };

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
  // Colours are PC numbers; -1 is the terminal's own default after CSI 0 m.
  struct Attributes {
    int foreground = -1;
    int background = -1;
    bool blink = false;

    friend bool operator==(const Attributes&, const Attributes&) = default;
  };

  // Where the frame sits on the terminal, and how many of its rows fit.
  struct Layout {
    int top;
    int left;
    int rows;
  };

  void showNotice(std::string& out, TerminalSize size);
  void redrawAll(std::string& out, const Frame& frame, const Layout& layout);
  void redrawChanges(std::string& out, const Frame& frame, const Layout& layout);
  void redrawRow(std::string& out, const Frame& frame, const Layout& layout, int row);
  void drawSurround(std::string& out, const Layout& layout);
  void placeCursor(std::string& out, const CursorState& cursor, const Layout& layout);

  bool gapIsCheaper(const Frame& frame, const Layout& layout, int row, int from, int to) const;
  void moveTo(std::string& out, int row, int column);
  void setAttributes(std::string& out, const Attributes& wanted);
  void writeCell(std::string& out, const Cell& cell);
  void writeBlanks(std::string& out, int count);
  void advanceCursor(int count);

  Attributes attributesFor(const Cell& cell, const Attributes& current) const;
  std::size_t formatSgr(char* buffer, const Attributes& from, const Attributes& to) const;
  int borderColour(int border) const;

  ColourMode mode_;
  bool drawn_ = false;  // shown_, shownBorder_ and size_ describe the terminal
  TerminalSize size_{0, 0};
  std::optional<TerminalSize> noticeSize_;
  std::array<Cell, ScreenRows * ScreenColumns> shown_{};
  int shownBorder_ = 0;
  Attributes attributes_{};
  std::optional<bool> cursorVisible_;
  std::optional<CursorShape> cursorShape_;
  int cursorRow_ = 0;  // where the terminal's cursor is, 0 when unknown
  int cursorColumn_ = 0;
};

}  // namespace seiler
