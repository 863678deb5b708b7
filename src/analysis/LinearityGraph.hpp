#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "console/TextConsole.hpp"

namespace seiler {

// The linearity graph: frequency in 20 character rows (row 1 the lowest, drawn on
// screen row 21; row 20 the highest, on screen row 2) against the tuning variable,
// one screen column per graph column from column 12 on.
inline constexpr int GraphRows = 20;

// The row of each frequency on a scale from `bottom` (row 1) to `top` (row 20),
// rounded to the nearest row, a half up. Rows are whole numbers kept as floats.
// When `bottom` equals `top` there is no scale, and the line lies flat on row 1;
// a row outside 1 to 20 (or none at all, from values the entry screens reject) is
// held at the nearest edge, so that every row can be drawn.
std::vector<float> pointRows(std::span<const float> frequencies, float bottom, float top);

// Twice as many columns less one: every point in its own column, and between two
// neighbours the mean of their rows, rounded down.
std::vector<float> interpolatedColumnRows(std::span<const float> pointRows);

// The frequency labels, to three decimals: rounded (a half up) or cut.
float roundedLabel(float frequency);
float cutLabel(float frequency);

// What differs between the two graphs' drawings.
struct LinearityGraph {
  std::vector<float> columnRows;  // the row of each column, from screen column 12 on
  std::string_view title;         // after the arrow at the top of the axis
  std::string_view horizontalAxis;
  float scaleStart = 0;  // under the first column
  float scaleEnd = 0;    // under the last column
  std::string_view unit;
  int scaleGap = 0;  // blanks between the first value's unit and the last value
  float topLabel = 0;
  float bottomLabel = 0;
};

// Clears the screen and draws the points, then the frame over them, then the
// labels over the frame.
void drawLinearityGraph(TextConsole& console, const LinearityGraph& graph);

}  // namespace seiler
