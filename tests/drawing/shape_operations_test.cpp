// The shape generators behind the drawing commands: the formula dialog over
// the main window and the notices of a hatch.
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "core/services/status_bar.h"
#include "core/state.h"
#include "drawing/state.h"
#include "drawing/ui/shape_operations.h"
#include "drawing_fixture.h"
#include "overview_fixture.h"
#include "shapes/state.h"
#include "shapes/ui/frm_mathe.h"

namespace {

// Drives the shape generators through their real dialog and checks what they leave in globals: the
// element count, the window mode and the status panels. The shapes state is reset before and after
// each test, because the dialog's entries live on between calls. The fixture passes a null pointer
// to the generators, and the hatch test reads its notices from the recorded boxes.
class ShapeOperationsTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    ResetShapesState();
  }
  void TearDown() override {
    ResetShapesState();
    DrawingTest::TearDown();
  }
  QtShapeGenerators shapes{nullptr};
};

TEST_F(ShapeOperationsTest, OkInTheFormulaDialogDrawsTheCurveAndGivesTheWindowBack) {
  gMainWindowMode = 0;
  const int32_t before = gElementCount;
  shapes.ShowFormMathe(0, 0, 10000, 5000);
  frmMathe* w = shapes.FormMathe();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  w->Text1->setText("2*sin(x)");
  const char* ranges[] = {"0", "2*pi", "-2", "2"};
  // The second entry is an expression, so the range fields must evaluate formulas too; -2 and 2
  // are exactly the extremes of 2*sin(x).
  for (size_t i = 0; i < 4; ++i) w->Text2[i]->setText(ranges[i]);
  w->Command1[0]->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(gMainWindowMode, 1);
  // Two axes, five labels and the 200 parts of one run.
  EXPECT_EQ(gElementCount - before, 207);
  EXPECT_EQ(GetStatusPanelText(800), "MATHEMATISCHE FUNKTIONEN Rahmen");
  EXPECT_EQ(GetStatusPanelText(801), "Erste Ecke wählen");

  // The next frame offers the last entries again.
  shapes.ShowFormMathe(0, 0, 1000, 1000);
  EXPECT_EQ(shapes.FormMathe()->Text1->text(), "2*sin(x)");
  shapes.FormMathe()->Command1[1]->click();
  EXPECT_FALSE(shapes.FormMathe()->isVisible());
  EXPECT_EQ(gElementCount - before, 207) << "Abbrechen writes nothing";
}

TEST_F(ShapeOperationsTest, AHatchWithASpacingOutOfRangeSaysSo) {
  ElementRecord circle = Element(kElCircle, 1000, 0, 0, 0);
  const int32_t picked = Append(circle);
  gHatchSpacing = 0;
  // A separate variable goes into the calls, so picked still holds the circle's index for the
  // count at the end.
  int32_t pick = picked;
  int16_t status = 0;
  shapes.HatchPickedContour(pick, 511, status);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].prompt.find("Bereichs"), std::string::npos);
  gHatchSpacing = 500;
  shapes.HatchPickedContour(pick, 511, status);
  // The boxes add up over both calls, so a count still at 1 means that spacing 500 raised no
  // second notice.
  EXPECT_EQ(ui.boxes.size(), 1u);
  EXPECT_GT(gElementCount, picked + 1);
}

}  // namespace
