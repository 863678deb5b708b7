#pragma once

#include <cstddef>

namespace seiler {

// A place on the terminal, from 1; row 0 when it is not known.
struct CursorPlace {
  int row = 0;
  int column = 0;

  friend bool operator==(const CursorPlace&, const CursorPlace&) = default;
};

// The cursor moves beyond CUP that a terminal takes.
struct CursorMoveForms {
  bool toColumn = true;  // CHA, CSI n G
  bool toRow = true;     // VPA, CSI n d
};

// Room for the longest move written: CUP with two ints is the longest that can win.
inline constexpr std::size_t ShortestMoveCapacity = 32;

// Writes at `at` the fewest bytes that take the cursor from `from` to `to`: CUP
// (its parameters left out where they are 1), or a move along the row (CR, BS, CUF,
// CUB, CHA) and one along the column (LF, CUD, CUU, VPA). Each LF is sent above the
// row it goes to, so with the scroll region the whole screen none of them scrolls.
// Returns the length.
std::size_t formatShortestMove(char* at, CursorPlace from, CursorPlace to,
                               const CursorMoveForms& forms);
std::size_t shortestMoveLength(CursorPlace from, CursorPlace to, const CursorMoveForms& forms);

}  // namespace seiler
