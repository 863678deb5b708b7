#pragma once

namespace seiler {

// What the print cursor does after an item.
enum class PrintEnding {
  Stay,      // right after the item's last character (the column may be 81)
  NextZone,  // to the next 14-column print zone, or a new line when none fits
  NewLine,   // column 1 of the next row, scrolling on row 24
};

}  // namespace seiler
