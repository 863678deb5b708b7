#pragma once

#include <optional>
#include <string>

#include "platform/device/Frame.hpp"

namespace seiler {

// A screen's size in character cells: a terminal's, a console window's or the page's.
struct ScreenSize {
  int columns;
  int rows;

  friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

// A cell of the screen, counted from 1 as a frame's are.
struct ScreenCell {
  int row;
  int column;

  friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

// Where every device puts the 80x25 frame on a screen of a given size: centred, with
// the rest of the screen (the border) in the frame's border colour; the cursor only
// where the frame's cursor has a cell; and on a screen below the minimum no frame
// at all, only a notice on its first row that asks for a larger one.
class Placement {
 public:
  // The frame needs all 80 columns; row 25 may be left out.
  static constexpr ScreenSize MinimumSize{ScreenColumns, ScreenRows - 1};

  explicit constexpr Placement(ScreenSize size) : size_(size) {}

  constexpr ScreenSize size() const { return size_; }

  // Below the minimum: the notice, and no frame.
  constexpr bool tooSmall() const {
    return size_.rows < MinimumSize.rows || size_.columns < MinimumSize.columns;
  }

  // The screen rows above the frame and the columns left of it; on a screen of 24
  // rows the frame starts on the first one.
  constexpr int top() const { return size_.rows >= ScreenRows ? (size_.rows - ScreenRows) / 2 : 0; }
  constexpr int left() const { return (size_.columns - ScreenColumns) / 2; }
  // The frame's rows that the screen shows: all 25, or 24 without the last.
  constexpr int rows() const { return size_.rows < ScreenRows ? size_.rows : ScreenRows; }
  // The screen columns right of the frame, and the rows below it.
  constexpr int right() const { return size_.columns - left() - ScreenColumns; }
  constexpr int below() const { return size_.rows - top() - rows(); }
  // Whether any cell of the screen is outside the frame, in the border colour.
  constexpr bool hasBorder() const { return size_.rows > rows() || size_.columns > ScreenColumns; }

  // The screen cell of the frame's cell `row`, `column`.
  constexpr ScreenCell cellOf(int row, int column) const { return {top() + row, left() + column}; }

  // Where the frame's cursor shows, or nothing when it is hidden: when the frame
  // hides it, when the notice stands, or when its cell is not on the screen (row 25
  // of a 24-row screen).
  std::optional<ScreenCell> cursorCell(const CursorState& cursor) const;

  // The PC colour, 0 to 15, of the border around `frame`; a device that shows fewer
  // backgrounds shows its nearest.
  static int borderColour(const Frame& frame) { return frame.border & 15; }

  // What a screen below the minimum shows on its first row, in UTF-8, cut to its
  // width: `words` around the sizes. Its letters all have a code page 437 code.
  std::string notice(const NoticeWords& words = {}) const;

 private:
  ScreenSize size_;
};

}  // namespace seiler
