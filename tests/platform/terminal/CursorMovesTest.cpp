#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/CursorMoves.hpp"

namespace seiler {
namespace {

struct MoveCase {
  CursorPlace from;
  CursorPlace to;
  CursorMoveForms forms;
  std::string expected;
};

std::string move(const MoveCase& test) {
  char buffer[ShortestMoveCapacity];
  return std::string(buffer, formatShortestMove(buffer, test.from, test.to, test.forms));
}

TEST(CursorMoves, TakesTheShortestForm) {
  const CursorMoveForms all{};
  const CursorMoveForms noAbsolute{false, false};
  const std::vector<MoveCase> cases = {
      {{5, 7}, {5, 7}, all, ""},
      // From an unknown place only CUP will do, its 1s left out.
      {{0, 0}, {1, 1}, all, "\x1b[H"},
      {{0, 0}, {12, 1}, all, "\x1b[12H"},
      {{0, 0}, {1, 40}, all, "\x1b[1;40H"},
      {{0, 0}, {12, 40}, all, "\x1b[12;40H"},
      // Along the row.
      {{3, 50}, {3, 1}, all, "\r"},
      {{3, 50}, {3, 2}, all, "\r\x1b[C"},
      {{3, 50}, {3, 48}, all, "\b\b"},
      {{3, 50}, {3, 45}, all, "\x1b[5D"},
      {{3, 50}, {3, 51}, all, "\x1b[C"},
      {{3, 5}, {3, 75}, all, "\x1b[70C"},
      {{3, 5}, {3, 100}, all, "\x1b[95C"},
      {{3, 75}, {3, 12}, all, "\x1b[63D"},
      {{3, 5}, {3, 100}, noAbsolute, "\x1b[95C"},
      {{3, 75}, {3, 7}, all, "\x1b[7G"},
      {{3, 150}, {3, 12}, all, "\x1b[12G"},
      // Along the column.
      {{3, 9}, {4, 9}, all, "\n"},
      {{3, 9}, {7, 9}, all, "\x1b[4B"},
      {{3, 9}, {20, 9}, all, "\x1b[17B"},
      {{20, 9}, {19, 9}, all, "\x1b[A"},
      {{120, 9}, {3, 9}, all, "\x1b[3d"},
      {{120, 9}, {3, 9}, noAbsolute, "\x1b[3;9H"},
      {{120, 9}, {30, 9}, noAbsolute, "\x1b[90A"},
      // Both: the next row's start, or whichever pair is shorter than CUP.
      {{3, 60}, {4, 1}, all, "\n\r"},
      {{3, 60}, {5, 58}, all, "\n\n\b\b"},
      {{10, 60}, {2, 3}, all, "\x1b[2;3H"},
      {{10, 60}, {1, 1}, all, "\x1b[H"},
  };
  for (const MoveCase& test : cases) {
    EXPECT_EQ(move(test), test.expected) << test.from.row << "," << test.from.column << " to "
                                         << test.to.row << "," << test.to.column;
    EXPECT_EQ(shortestMoveLength(test.from, test.to, test.forms), test.expected.size());
  }
}

}  // namespace
}  // namespace seiler
