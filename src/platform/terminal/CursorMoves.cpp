#include "platform/terminal/CursorMoves.hpp"

#include <charconv>
#include <cstring>

namespace seiler {
namespace {

// More BS or LF than this is never shorter than a CSI with a count.
constexpr int MostSingleSteps = 4;

// A move being put together: its bytes and their count.
struct Move {
  char bytes[ShortestMoveCapacity];
  std::size_t length = 0;

  void add(char c) { bytes[length++] = c; }
  void addNumber(int value) {
    length = static_cast<std::size_t>(
        std::to_chars(bytes + length, bytes + ShortestMoveCapacity, value).ptr - bytes);
  }
  // CSI n `final`, the count left out where it is 1, the default.
  void addControl(int count, char final) {
    add('\x1b');
    add('[');
    if (count != 1) addNumber(count);
    add(final);
  }
};

Move absoluteMove(CursorPlace to) {
  Move move;
  move.add('\x1b');
  move.add('[');
  if (to.row != 1 || to.column != 1) move.addNumber(to.row);
  if (to.column != 1) {
    move.add(';');
    move.addNumber(to.column);
  }
  move.add('H');
  return move;
}

// Keeps the shorter of two ways.
void keepShorter(Move& best, const Move& candidate) {
  if (candidate.length < best.length) best = candidate;
}

Move verticalMove(int from, int to, const CursorMoveForms& forms) {
  Move best;
  if (from == to) return best;
  best.addControl(to > from ? to - from : from - to, to > from ? 'B' : 'A');
  if (to > from && to - from <= MostSingleSteps) {
    Move feeds;
    for (int i = from; i < to; ++i) feeds.add('\n');
    keepShorter(best, feeds);
  }
  if (forms.toRow) {
    Move absolute;
    absolute.addControl(to, 'd');
    keepShorter(best, absolute);
  }
  return best;
}

Move horizontalMove(int from, int to, const CursorMoveForms& forms) {
  Move best;
  if (from == to) return best;
  best.addControl(to > from ? to - from : from - to, to > from ? 'C' : 'D');
  Move fromStart;
  fromStart.add('\r');
  if (to > 1) fromStart.addControl(to - 1, 'C');
  keepShorter(best, fromStart);
  if (to < from && from - to <= MostSingleSteps) {
    Move backspaces;
    for (int i = to; i < from; ++i) backspaces.add('\b');
    keepShorter(best, backspaces);
  }
  if (forms.toColumn) {
    Move absolute;
    absolute.addControl(to, 'G');
    keepShorter(best, absolute);
  }
  return best;
}

Move shortestMove(CursorPlace from, CursorPlace to, const CursorMoveForms& forms) {
  Move best = absoluteMove(to);
  if (from.row == 0 || from == to) {
    if (from == to) best.length = 0;
    return best;
  }
  const Move vertical = verticalMove(from.row, to.row, forms);
  const Move horizontal = horizontalMove(from.column, to.column, forms);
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
  std::memcpy(at, move.bytes, move.length);
  return move.length;
}

std::size_t shortestMoveLength(CursorPlace from, CursorPlace to, const CursorMoveForms& forms) {
  return shortestMove(from, to, forms).length;
}

}  // namespace seiler
