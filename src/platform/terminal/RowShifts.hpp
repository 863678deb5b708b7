#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace seiler {

// Rows `top` to `bottom` (from 1) moved as a block by `distance` rows: up when it is
// positive (row i then shows what row i + distance showed), down when negative. The
// rows it leaves at the bottom (or top) are new.
struct RowShift {
  int top;
  int bottom;
  int distance;

  friend bool operator==(const RowShift&, const RowShift&) = default;
};

// The row shifts that bring a screen of `rows` rows closer to the next one, most
// rows gained first, at most `most` of them. `same(newRow, oldRow)` says whether
// the next screen's row shows what the present one's did; `worth(newRow)` whether
// that row is worth having moved rather than drawn (it changed, and is no plain
// blank row, which an erase makes as cheaply).
std::vector<RowShift> findRowShifts(int rows, const std::function<bool(int, int)>& same,
                                    const std::function<bool(int)>& worth, std::size_t most);

}  // namespace seiler
