/*
 * Tries every distance up and down, collects each unbroken run of rows that `same` matches at that
 * distance, and ranks the runs by the rows gained. Runs are found independently, so the returned
 * shifts can overlap.
 */
#include "platform/terminal/RowShifts.hpp"

#include <algorithm>
#include <cstdlib>

namespace seiler {

std::vector<RowShift> findRowShifts(int rows, const std::function<bool(int, int)>& same,
                                    const std::function<bool(int)>& worth, std::size_t most) {
  struct Found {
    RowShift shift;
    int gained;
  };
  std::vector<Found> found;
  for (int distance = 1; distance < rows; ++distance) {
    for (const int direction : {1, -1}) {
      // New rows `first` to `last` come from `direction * distance` rows further on.
      const int first = direction > 0 ? 1 : 1 + distance;
      // With 24 rows and distance 3, up checks new rows 1 to 21 and down 4 to 24, so `same` gets
      // only rows on the screen.
      const int last = direction > 0 ? rows - distance : rows;
      int runStart = 0;
      int gained = 0;
      // One step past `last` closes a run that reaches it; `same` is not called there.
      for (int row = first; row <= last + 1; ++row) {
        const bool moved = row <= last && same(row, row + direction * distance);
        if (moved) {
          if (runStart == 0) runStart = row;
          // A row not worth moving still extends the run.
          gained += worth(row) ? 1 : 0;
          continue;
        }
        if (runStart != 0 && gained > 0) {
          const int runEnd = row - 1;
          // The block spans source and target rows: new rows 5 to 8 at distance 2 give 5 to 10 up,
          // 3 to 8 down.
          found.push_back({direction > 0 ? RowShift{runStart, runEnd + distance, distance}
                                         : RowShift{runStart - distance, runEnd, -distance},
                           gained});
        }
        runStart = 0;
        gained = 0;
      }
    }
  }
  // Full ties keep search order, up before down.
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.gained != b.gained ? a.gained > b.gained
                                : std::abs(a.shift.distance) < std::abs(b.shift.distance);
  });
  std::vector<RowShift> shifts;
  for (std::size_t i = 0; i < found.size() && i < most; ++i) shifts.push_back(found[i].shift);
  return shifts;
}

}  // namespace seiler
