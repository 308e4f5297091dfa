// The repaint pipeline: the order of frame operations, the element filter,
// the grid's first column and the too-fine message, the axis cross and the
// view labels, and the painting of appended elements.
#include <gtest/gtest.h>

#include "core/text/res_text.h"
#include "drawing/display/redraw.h"
#include "drawing/display/view_window.h"
#include "drawing_fixture.h"
#include "support/test_ports.h"

namespace {

// Runs the repaint functions against the recording frame and compares its log as text, so a
// changed order fails just as a missing call does. SetUp gives every fixture test the same view,
// and the tests then set the global flags, scale and elements they need. Since the log
// accumulates, it is cleared between the phases of a test. CheckingUi takes over the message box
// to inspect the frame at the moment the box opens. The grid spacing test runs without the fixture
// and resets the drawing state itself.
class RedrawTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    gMarkPointSize = 0;
    gViewXMin = 0;
    gViewYMin = 0;
    gViewXMax = 20000;
    gViewYMax = 32000;
    gViewScale = 0.015625f;
    gFrameHeightPx = 500;
    // These sizes agree with the view above: 20000 units at 0.015625 are 312.5 pixels, and 32000
    // units are 500.
    Frame(312, 500, 0, 0, 0.015625f);
  }
};

// Six elements go in, but only the first and the last come out as lines. The second is deleted,
// the third lies on an invisible layer, the fourth is a picture and the fifth has layer number 99.
TEST_F(RedrawTest, FullRepaintOrderAndFilter) {
  RecordingDeferred deferred;
  Append(Element(kElLine, 0, 0, 1000, 0));
  ElementRecord deleted = Element(kElLine, 0, 100, 1000, 100);
  deleted.deleted = kElementDeletedUndoable;
  Append(deleted);
  ElementRecord hidden = Element(kElLine, 0, 200, 1000, 200);
  hidden.layer = 4;
  gLayerFlags[4] = 2;  // selectable, not visible
  Append(hidden);
  Append(Element(kElPicture, 0, 300, 1000, 300));
  ElementRecord badLayer = Element(kElLine, 0, 400, 1000, 400);
  badLayer.layer = 99;
  Append(badLayer);
  Append(Element(kElLine, 0, 500, 1000, 500));
  RedrawDrawing();
  // The frame is cleared twice, first with auto-redraw off and then with it on. The lines are
  // painted with the copy pen (13), and the XOR pen (7) is back before auto-redraw goes off and
  // the refresh shows the result.
  EXPECT_EQ(Calls(),
            "Cls(0)\n"
            "AutoRedraw(-1)\n"
            "Cls(-1)\n"
            "LinesVisible(0)\n"
            "DrawMode(13)\n"
            "WinLongLineVE(0, 0, 1000, 0, 255, -1, 1)\n"
            "WinLongLineVE(0, 500, 1000, 500, 255, -1, 1)\n"
            "DrawMode(7)\n"
            "AutoRedraw(0)\n"
            "Refresh()\n");
  // Pictures are handed over as the whole element range, once for each plane, not one by one.
  EXPECT_EQ(deferred.calls, (std::vector<std::string>{"Pictures(1, 6, 0)", "Pictures(1, 6, 1)"}));
  EXPECT_FALSE(frame.autoRedraw);
  EXPECT_EQ(frame.drawMode, kDrawModeXorPen);
}

TEST_F(RedrawTest, EmptyDrawingAndLatheMode) {
  RecordingDeferred deferred;
  gGridFlags = 2;
  gGridStepActive = 1000;
  RedrawDrawing();
  EXPECT_EQ(frame.log.Named("cRasterZeichnen").size(), 1u);
  EXPECT_EQ(frame.log.Named("WinLongLineVE").size(), 0u);
  // Both records are emptied so that the lathe repaint is judged alone: it must leave the frame
  // untouched and call only the two lathe painters.
  frame.log.Clear();
  deferred.calls.clear();
  gLatheMode = -1;
  RedrawDrawing();
  EXPECT_TRUE(frame.log.calls.empty());
  EXPECT_EQ(deferred.calls, (std::vector<std::string>{"DrawLatheWorkpiece", "RedrawLatheView"}));
}

TEST_F(RedrawTest, FirstGridColumnAndRow) {
  // Rounds up towards positive infinity, also below zero: -250 becomes -200 and 250 becomes 300,
  // while exact multiples stay as they are.
  EXPECT_EQ(FirstGridMultiple(-250, 100), -200);
  EXPECT_EQ(FirstGridMultiple(250, 100), 300);
  EXPECT_EQ(FirstGridMultiple(200, 100), 200);
  EXPECT_EQ(FirstGridMultiple(-200, 100), -200);
  EXPECT_EQ(FirstGridMultiple(0, 100), 0);
  gGridFlags = 2;
  gGridStepActive = 100;
  gViewScale = 0.05f;
  gViewXMin = -250;
  gViewYMin = 250;
  gViewXMax = 2000;  // wider than high: tall = 0
  gViewYMax = 1000;
  frame.drawMode = kDrawModeXorPen;
  DrawGridAndRuler();
  EXPECT_EQ(Calls(), "DrawMode(13)\ncRasterZeichnen(-200, 300, 100, 0, 0)\nDrawMode(7)\n");
  frame.log.Clear();
  // The view is now 2750 units high and 2250 wide, so the last argument, the tall flag, turns to
  // 1.
  gViewYMax = 3000;
  DrawGridAndRuler();
  EXPECT_EQ(frame.log.Named("cRasterZeichnen")[0].Int(4), 1);
}

// Checks that the frame rests when the box opens.
class CheckingUi final : public UiServices {
 public:
  explicit CheckingUi(RecordingFrame& f) : frame_(f) { UiPort().Install(this); }
  ~CheckingUi() override { UiPort().Install(&DefaultTestPorts().ui); }
  int16_t MessageBox(const std::string& prompt, int16_t flags, const std::string& title) override {
    boxes.push_back({prompt, flags, title});
    // The result is accumulated over all boxes, so one opened too early keeps it false. Reading
    // the last call needs a log that is not empty, which holds because the repaint has logged its
    // calls before the box opens.
    restingWhenShown = restingWhenShown && !frame_.autoRedraw && frame_.drawMode == kDrawModeXorPen &&
                       frame_.log.calls.back().name == "Refresh";
    return kAnswerOk;
  }
  void SetStatusPanel(int32_t, const std::string&) override {}
  void ShowProgress(const std::string&) override {}
  void SetProgress(int16_t) override {}
  void HideProgress() override {}
  std::vector<RecordedBox> boxes;
  bool restingWhenShown = true;

 private:
  RecordingFrame& frame_;
};

TEST_F(RedrawTest, TooFineGridIsToldOnceAfterTheRepaint) {
  CheckingUi checking(frame);
  gGridFlags = 2;
  gGridStepActive = 100;
  gViewScale = 0.02f;  // 2 pixels a step: too fine
  RedrawDrawing();
  EXPECT_TRUE(frame.log.Named("cRasterZeichnen").empty());
  ASSERT_EQ(checking.boxes.size(), 1u);
  EXPECT_EQ(checking.boxes[0].prompt, "Das eingestellte Raster ist zu fein\num dargestellt zu werden");
  EXPECT_EQ(checking.boxes[0].flags, kMbIconInformation);
  EXPECT_EQ(checking.boxes[0].title, "Achtung !");
  EXPECT_TRUE(checking.restingWhenShown);
  // Not again while it stays too fine.
  RedrawDrawing();
  RelayoutDrawFrame();  // the table's grid step in force, the scale still too fine
  EXPECT_EQ(checking.boxes.size(), 1u);
  // With a step of 100 again, the two scales that follow give 2.01 and 2 pixels a step.
  gGridStepActive = 100;
  // Fine again, then too fine again: told once more.
  gViewScale = 0.0201f;
  frame.log.Clear();
  RedrawDrawing();
  // At 2.01 pixels the grid is just coarse enough to be painted, and this also makes the message
  // due again.
  EXPECT_EQ(frame.log.Named("cRasterZeichnen").size(), 1u);
  gViewScale = 0.02f;
  RedrawDrawing();
  EXPECT_EQ(checking.boxes.size(), 2u);
  EXPECT_TRUE(checking.restingWhenShown);
}

TEST_F(RedrawTest, RulerOnlyWhenAsked) {
  gStrokeFontCount = 0;  // without a font the ruler paints nothing, but the mode dance happens
  gGridFlags = 4;
  frame.drawMode = kDrawModeXorPen;
  DrawGridAndRuler();
  EXPECT_EQ(Calls(), "DrawMode(13)\nDrawMode(7)\n");
}

TEST_F(RedrawTest, SectionLabels) {
  // The cases cover both sides of each boundary. From 11 to 9999 the number shown is the section
  // less 10, so 9999 gives 9989; from 10001 it is the section less 10000 after a "Z". Sections 10,
  // 10000, zero and negative ones have no label.
  const struct {
    int32_t section;
    const char* label;
  } cases[] = {{1, "Schnitt A"}, {2, "Schnitt E"}, {10, ""},       {11, "Schnitt 1"},
               {9999, "Schnitt 9989"}, {10000, ""}, {10001, "Schnitt Z1"}, {0, ""}, {-5, ""}};
  for (const auto& c : cases) EXPECT_EQ(SectionViewLabel(c.section), c.label) << c.section;
}

TEST_F(RedrawTest, AxisCrossAndLabels) {
  frame.frameWidth = 312;
  frame.frameHeight = 500;
  frame.foreColor = 0x123456;
  frame.bold = true;
  gHasModelSections = -1;
  gModelSectionalView = -1;
  gCurrentSection = 11;
  DrawAxesAndViewLabels();
  // The frame reports 500 + 3 pixels of height, and the cross is measured up from there: 503 - 8 =
  // 495 and 503 - 22 = 481.
  const int32_t h = 503;
  const std::string label = "Schnitt 1";
  // The label is centred by its text width: nine characters take 72 pixels, and (315 - 72) / 2
  // truncates to 121.
  const int32_t x = (315 - static_cast<int32_t>(label.size()) * 8) / 2;
  EXPECT_EQ(Calls(),
            "Line(1, 6, " + std::to_string(h - 8) + ", 6, " + std::to_string(h - 22) + ")\n" +
                "Line(2, 6, 495, 20, 495)\n"
                "Line(3, 20, 495, 16, 491)\n"
                "Line(4, 20, 495, 16, 499)\n"
                "Line(5, 6, 481, 10, 485)\n"
                "Line(6, 6, 481, 2, 485)\n"
                "Print(" + std::to_string(x) + ", 0, \"Schnitt 1\", 8388608, 0)\n"
                "Print(3, 467, \"Z\", 8388608, 0)\n"
                "Print(23, 488, \"X\", 8388608, 0)\n"
                "LinesVisible(-1)\n");
  // The labels were printed in colour 8388608 and not bold, so the caller's colour and bold flag
  // must have been put back afterwards.
  EXPECT_EQ(frame.foreColor, 0x123456);
  EXPECT_TRUE(frame.bold);
  // Top view.
  frame.log.Clear();
  gModelSectionalView = 0;
  DrawAxesAndViewLabels();
  EXPECT_EQ(frame.log.Named("Print")[0].Text(2), "DRAUFSICHT");
  EXPECT_EQ(frame.log.Named("Print")[1].Text(2), "Y");
  // Lathe mode without model sections: its label and the chuck outline.
  RecordingDeferred deferred;
  frame.log.Clear();
  gHasModelSections = 0;
  gLatheMode = -1;
  DrawAxesAndViewLabels();
  EXPECT_EQ(frame.log.Named("Print")[0].Text(2), "Radeza");
  EXPECT_EQ(deferred.calls, std::vector<std::string>{"DrawLatheChuckOutline"});
  EXPECT_EQ(frame.foreColor, 0x123456);
}

TEST_F(RedrawTest, AppendedElementsGoToThePersistentImage) {
  Append(Element(kElLine, 0, 0, 1000, 0));
  // Marks the end of the first line, so only the element appended after it is painted.
  gUndoMark = gElementCount;
  Append(Element(kElLine, 0, 100, 1000, 100));
  gGridFlags = 6;
  PaintElementsFromIndex();
  // The only clear happens with auto-redraw off; one with it on would also wipe the elements
  // painted earlier. No grid call appears although the grid flags are set.
  EXPECT_EQ(Calls(),
            "AutoRedraw(0)\n"
            "Cls(0)\n"
            "AutoRedraw(-1)\n"
            "DrawMode(13)\n"
            "WinLongLineVE(0, 100, 1000, 100, 255, -1, 1)\n"
            "DrawMode(7)\n"
            "AutoRedraw(0)\n"
            "Refresh()\n");
}

// Types 7 and 12 get the same spacing as type 0. The zoomed snap step is a tenth of the table
// step, but the zoomed grid step stays equal to it.
TEST(GridSpacingTest, MachineTypes) {
  const struct {
    int16_t type;
    int32_t table, zoomed;
  } cases[] = {{0, 1000, 100}, {3, 2000, 200}, {4, 2000, 200}, {5, 5000, 500},
               {6, 5000, 500}, {8, 10000, 1000}, {7, 1000, 100}, {12, 1000, 100}};
  for (const auto& c : cases) {
    ResetDrawingState();
    gMachineType = c.type;
    ResetGridSpacing();
    EXPECT_EQ(gSnapStepTable, c.table);
    EXPECT_EQ(gSnapStepZoomed, c.zoomed);
    EXPECT_EQ(gGridStepTable, c.table);
    EXPECT_EQ(gGridStepZoomed, c.table);
    EXPECT_EQ(gGridStepActive, c.table);
    EXPECT_EQ(gSnapStep, c.table);
  }
  // There is no fixture to clean up here, and the globals outlive the test.
  ResetDrawingState();
}

}  // namespace
