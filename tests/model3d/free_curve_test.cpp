// The free-curve editor: which points may be marked, a drag that drops on a
// whole millimetre, a typed height, the range check and the point colours.
#include <gtest/gtest.h>

#include "model3d/sections/free_curve.h"

namespace {

// A (element 5) at x 0 and two sections after it, every range 0..100 px.
FreeCurveEditor ThreeSections() {
  FreeCurveEditor e;
  e.SetScale(1.0f);
  e.SetPictureHeight(400);
  e.Rows() = {{0, 10000, 0, 5, 1}, {0, 10000, 0, 5, 1}, {100, 10000, 0, 6, 11}, {200, 10000, 0, 7, 2}};
  return e;
}

TEST(FreeCurveEditorTest, SectionAIsNeverMarkedAndAfterItEveryPointIs) {
  FreeCurveEditor e = ThreeSections();
  e.MouseMove(20, 300);
  EXPECT_EQ(e.MarkedRow(), 0);
  EXPECT_TRUE(e.PointIsRed(1));
  EXPECT_FALSE(e.PointIsRed(2));
  const FreeCurveEditor::Snap snap = e.MouseMove(122, 398);
  EXPECT_EQ(e.MarkedRow(), 2);
  EXPECT_EQ(e.MarkedCurve(), kCurveLower);
  EXPECT_TRUE(snap.move);
  EXPECT_EQ(snap.x, 120);
  EXPECT_EQ(snap.y, 400);
  e.MouseMove(140, 398);  // left the point: unmarked
  EXPECT_EQ(e.MarkedRow(), 0);
}

TEST(FreeCurveEditorTest, ADropLandsOnAWholeMillimetreAndATypedHeightIsKept) {
  FreeCurveEditor e = ThreeSections();
  e.MouseMove(120, 300);
  ASSERT_EQ(e.MarkedRow(), 2);
  e.MouseDown(120, 300);
  EXPECT_FALSE(e.CanClose());
  e.MouseMove(120, 249);  // 151 px up: 151 mm
  EXPECT_EQ(e.FieldText(), "151");
  e.MouseDown(120, 249);
  EXPECT_TRUE(e.CanClose());
  EXPECT_EQ(e.Row(2).upper, 15100);

  e.MouseMove(220, 300);
  e.MouseDown(220, 300);
  EXPECT_FALSE(e.StartTyping(65));
  ASSERT_TRUE(e.StartTyping(107));
  EXPECT_EQ(e.EnterValue("400", 32000), 4368);
  EXPECT_EQ(e.Row(3).upper, 10000);
  EXPECT_FALSE(e.CanClose());
  EXPECT_EQ(e.EnterValue("12.34", 32000), 0);
  EXPECT_EQ(e.Row(3).upper, 1234);
  EXPECT_TRUE(e.AllGreen());
  EXPECT_TRUE(e.PointIsRed(1));
  EXPECT_TRUE(e.CanClose());
}

TEST(FreeCurveEditorTest, BeforeAPointMovesOnlyWhenItsUpperValueDiffersFromA) {
  FreeCurveEditor e;
  e.SetScale(1.0f);
  e.SetPictureHeight(400);
  e.Rows() = {{100, 10000, 0, 6, 1}, {0, 10000, 0, 5, 10001}, {100, 10000, 0, 6, 1}, {50, 9000, 0, 8, 10002}};
  e.MouseMove(20, 300);
  EXPECT_EQ(e.MarkedRow(), 0);
  EXPECT_TRUE(e.PointIsRed(1));
  e.MouseMove(70, 310);
  EXPECT_EQ(e.MarkedRow(), 3);
  e.SetReversed(-1);
  EXPECT_FALSE(e.PointIsRed(3));
}

}  // namespace
