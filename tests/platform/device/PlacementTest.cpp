#include <gtest/gtest.h>

#include <string>

#include "platform/device/Placement.hpp"

namespace seiler {
namespace {

struct Centring {
  ScreenSize size;
  int top;
  int left;
  int rows;
  int right;
  int below;
  bool border;
};

TEST(Placement, CentresTheFrameAndCountsTheBorderAroundIt) {
  const Centring cases[] = {
      {{80, 25}, 0, 0, 25, 0, 0, false},     {{80, 24}, 0, 0, 24, 0, 0, false},
      {{81, 26}, 0, 0, 25, 1, 1, true},      {{100, 30}, 2, 10, 25, 10, 3, true},
      {{132, 50}, 12, 26, 25, 26, 13, true}, {{101, 24}, 0, 10, 24, 11, 0, true},
  };
  for (const Centring& test : cases) {
    SCOPED_TRACE(std::to_string(test.size.columns) + "x" + std::to_string(test.size.rows));
    const Placement placement(test.size);
    EXPECT_FALSE(placement.tooSmall());
    EXPECT_EQ(placement.top(), test.top);
    EXPECT_EQ(placement.left(), test.left);
    EXPECT_EQ(placement.rows(), test.rows);
    EXPECT_EQ(placement.right(), test.right);
    EXPECT_EQ(placement.below(), test.below);
    EXPECT_EQ(placement.hasBorder(), test.border);
    EXPECT_EQ(placement.cellOf(1, 1), (ScreenCell{test.top + 1, test.left + 1}));
    EXPECT_EQ(placement.cellOf(test.rows, 80), (ScreenCell{test.top + test.rows, test.left + 80}));
  }
}

TEST(Placement, AScreenBelowEightyByTwentyFourIsTooSmall) {
  EXPECT_EQ(Placement::MinimumSize, (ScreenSize{80, 24}));
  for (const ScreenSize size : {ScreenSize{79, 25}, ScreenSize{80, 23}, ScreenSize{10, 5},
                                ScreenSize{0, 0}, ScreenSize{200, 10}}) {
    EXPECT_TRUE(Placement(size).tooSmall()) << size.columns << "x" << size.rows;
  }
  EXPECT_FALSE(Placement({80, 24}).tooSmall());
}

TEST(Placement, TheCursorShowsOnlyWhereTheFrameHasItsCell) {
  const Placement large({100, 30});
  EXPECT_EQ(large.cursorCell({true, CursorShape::Underline, 3, 80}), (ScreenCell{5, 90}));
  EXPECT_EQ(large.cursorCell({false, CursorShape::Underline, 3, 80}), std::nullopt) << "hidden";
  EXPECT_EQ(large.cursorCell({true, CursorShape::Underline, 0, 1}), std::nullopt);
  EXPECT_EQ(large.cursorCell({true, CursorShape::Underline, 1, 81}), std::nullopt);
  const Placement short24({80, 24});
  EXPECT_EQ(short24.cursorCell({true, CursorShape::HalfBlock, 24, 1}), (ScreenCell{24, 1}));
  EXPECT_EQ(short24.cursorCell({true, CursorShape::HalfBlock, 25, 1}), std::nullopt)
      << "row 25 is not on a screen of 24 rows";
  EXPECT_EQ(Placement({60, 25}).cursorCell({true, CursorShape::Underline, 1, 1}), std::nullopt)
      << "the notice stands";
}

TEST(Placement, TheNoticeTellsBothSizesCutToTheWidth) {
  EXPECT_EQ(Placement({70, 20}).notice(),
            "Ampl\xC3\xAD"
            "e la terminal a 80x24 como m\xC3\xAD"
            "nimo (ahora 70x20).");
  // Ten characters, the accented one among them counted once.
  EXPECT_EQ(Placement({10, 24}).notice(),
            "Ampl\xC3\xAD"
            "e la ");
  EXPECT_EQ(Placement({0, 24}).notice(), "");
}

TEST(Placement, TheBorderIsTheFramesBorderColour) {
  Frame frame;
  frame.border = 9;
  EXPECT_EQ(Placement::borderColour(frame), 9);
  frame.border = 0x1C;
  EXPECT_EQ(Placement::borderColour(frame), 12);
}

}  // namespace
}  // namespace seiler
