/*
 * Finds the shortest byte sequence that takes the terminal cursor from one place to another. Each
 * candidate is written out in full in a Move and compared by length. The vertical and horizontal
 * parts are chosen separately, then joined and weighed against one absolute move. Both public
 * functions run the same search, so a length asked for in advance matches the bytes written later.
 */
#include "platform/terminal/CursorMoves.hpp"

#include <cstring>

#include "platform/terminal/TerminalControls.hpp"

namespace seiler {
namespace {

// More BS or LF than this is never shorter than a CSI with a count.
constexpr int MostSingleSteps = 4;

// A move being put together: its bytes and their count.
struct Move {
  char bytes[ShortestMoveCapacity];
  std::size_t length = 0;

  template <Control control>
  void add(ControlNumbers numbers = {}) {
    // writeControl returns the end of what it wrote, so the length is measured from the start of
    // the buffer. No bound is checked here.
    length = static_cast<std::size_t>(writeControl<control>(bytes + length, numbers) - bytes);
  }
};

static_assert(ControlCapacity <= ShortestMoveCapacity);

Move absoluteMove(CursorPlace to) {
  Move move;
  move.add<Control::CursorTo>({to.row, to.column});
  return move;
}

// Keeps the shorter of two ways.
void keepShorter(Move& best, const Move& candidate) {
  // On a tie the earlier candidate stays.
  if (candidate.length < best.length) best = candidate;
}

Move verticalMove(int from, int to, const CursorMoveForms& forms) {
  Move best;
  if (from == to) return best;
  if (to > from) {
    best.add<Control::CursorDown>({to - from});
  } else {
    best.add<Control::CursorUp>({from - to});
  }
  // Only downwards: from row 3 to 5, two line feeds take 2 bytes where CSI 2 B takes 4.
  if (to > from && to - from <= MostSingleSteps) {
    Move feeds;
    for (int i = from; i < to; ++i) feeds.add<Control::LineFeed>();
    keepShorter(best, feeds);
  }
  if (forms.toRow) {
    Move absolute;
    absolute.add<Control::CursorToRow>({to});
    keepShorter(best, absolute);
  }
  return best;
}

Move horizontalMove(int from, int to, const CursorMoveForms& forms) {
  Move best;
  if (from == to) return best;
  if (to > from) {
    best.add<Control::CursorForward>({to - from});
  } else {
    best.add<Control::CursorBackward>({from - to});
  }
  Move fromStart;
  fromStart.add<Control::CarriageReturn>();
  // Column 1 needs the carriage return alone; terminals take a count of 0 as 1.
  if (to > 1) fromStart.add<Control::CursorForward>({to - 1});
  keepShorter(best, fromStart);
  if (to < from && from - to <= MostSingleSteps) {
    Move backspaces;
    for (int i = to; i < from; ++i) backspaces.add<Control::Backspace>();
    keepShorter(best, backspaces);
  }
  if (forms.toColumn) {
    Move absolute;
    absolute.add<Control::CursorToColumn>({to});
    keepShorter(best, absolute);
  }
  return best;
}

Move shortestMove(CursorPlace from, CursorPlace to, const CursorMoveForms& forms) {
  Move best = absoluteMove(to);
  // From an unknown place relative moves mean nothing, so the absolute one stands.
  if (from.row == 0 || from == to) {
    if (from == to) best.length = 0;
    return best;
  }
  const Move vertical = verticalMove(from.row, to.row, forms);
  const Move horizontal = horizontalMove(from.column, to.column, forms);
  // Being shorter than best also guarantees that the joined parts fit in its buffer.
  if (vertical.length + horizontal.length < best.length) {
    std::memcpy(best.bytes, vertical.bytes, vertical.length);
    std::memcpy(best.bytes + vertical.length, horizontal.bytes, horizontal.length);
    best.length = vertical.length + horizontal.length;
  }
  return best;
}

}  // namespace

std::size_t formatShortestMove(char* at, CursorPlace from, CursorPlace to,
                               const CursorMoveForms& forms) {
  const Move move = shortestMove(from, to, forms);
  // Writes no terminating null; the caller must use the returned length.
  std::memcpy(at, move.bytes, move.length);
  return move.length;
}

std::size_t shortestMoveLength(CursorPlace from, CursorPlace to, const CursorMoveForms& forms) {
  return shortestMove(from, to, forms).length;
}

}  // namespace seiler
