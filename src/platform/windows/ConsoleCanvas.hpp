#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/device/Frame.hpp"
#include "platform/device/Placement.hpp"

namespace seiler {

// One cell of a Windows console buffer (CHAR_INFO): a UTF-16 glyph and the PC
// attribute byte, foreground in the low four bits and background in the next four.
struct ConsoleCell {
  char16_t glyph = u' ';
  std::uint16_t attributes = 0x07;

  friend bool operator==(const ConsoleCell&, const ConsoleCell&) = default;
};

// Cells from `left`, `top` to `right`, `bottom`, counted from 0, edges included,
// as a console's SMALL_RECT.
struct CellArea {
  int left;
  int top;
  int right;
  int bottom;

  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
  friend bool operator==(const CellArea&, const CellArea&) = default;
};

// What one WriteConsoleOutputW puts on the console: the area's cells, row by row.
struct CellWrite {
  CellArea area;
  std::vector<ConsoleCell> cells;
};

// The console's cursor (SetConsoleCursorPosition and SetConsoleCursorInfo): the cell
// from 0, and the height as a percentage of the cell.
struct ConsoleCursor {
  bool visible = false;
  int column = 0;
  int row = 0;
  int percent = 0;

  friend bool operator==(const ConsoleCursor&, const ConsoleCursor&) = default;
};

// A frame cell as the console holds it. The console cannot blink: blinking text
// stays steady, and its background never turns bright.
ConsoleCell consoleCell(const Cell& cell);

// Lays frames out on a console buffer of the window's size by the Placement every
// device follows: the 80x25 screen centred with the border colour around it, or, on
// a window below the minimum, the notice that asks for a larger one. It remembers what the
// buffer shows, so each update writes only what changed.
class ConsoleCanvas {
 public:
  // The one write that brings the buffer from what it shows to `frame` at `size`:
  // the smallest area holding every changed cell. Nothing when no cell changed.
  std::optional<CellWrite> update(const Frame& frame, ScreenSize size);

  // Where the cursor goes for `frame` at `size`; hidden on a window too small.
  static ConsoleCursor cursorFor(const Frame& frame, ScreenSize size);

  // Forgets what the buffer shows: the next update writes every cell.
  void invalidate();

 private:
  ScreenSize size_{0, 0};
  std::vector<ConsoleCell> shown_;  // row by row, size_ of them
};

}  // namespace seiler
