// The lathe view (thread marking, repaint, chuck outline), the clipboard
// picture and the picture painter.
#include <gtest/gtest.h>

#include "core/stores/stores.h"
#include "core/techno_state.h"
#include "drawing/display/painters/clipboard_picture.h"
#include "drawing/display/painters/display_painters.h"
#include "drawing/display/painters/lathe_view.h"
#include "drawing/display/painters/picture_painter.h"
#include "drawing/display/redraw.h"
#include "drawing_fixture.h"
#include "files/state.h"
#include "painter_rigs.h"

namespace {

// Runs the painting routines on global view, element and technology state and compares what they
// did with the expected calls. The tests fill the globals, append element records, start a routine
// and then read back the recorded calls or the stored record. The recording clipboard notes its
// call in the frame's own log, so one list separates what was painted before the hand-over from
// the repaint after it. Pictures are checked through a separate list kept by the picture canvas.
class LatheClipboardTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    frame.frameWidth = frame.frameHeight = 1000;
    Frame(1000, 1000, 0, 0, 0.01f);
    // The view has to match the frame: 100000 units at 0.01 pixels each fill the 1000 pixels of
    // its width and height. The expected pixel positions in the picture tests rest on this.
    gViewXMin = 0, gViewYMin = 0, gViewXMax = 100000, gViewYMax = 100000;
    gViewScale = gFullViewScale = 0.01f;
  }
  DisplayPainters painters;
  // Declared after painters because members are destroyed in reverse order: the scope ends while
  // the object its port points to still exists.
  ScopedPort<DeferredPainters> deferredScope{DeferredPaintersPort(), &painters};
};

class RecordingClipboard final : public DrawingClipboard {
 public:
  explicit RecordingClipboard(RecordingFrame& frame, bool accept) : frame_(frame), accept_(accept) {}
  // The note marks the moment of the hand-over in the sequence of drawing calls; the result lets a
  // test play a clipboard that accepts or refuses.
  bool PutFramePicture() override {
    frame_.log.Note("Clipboard");
    return accept_;
  }

 private:
  RecordingFrame& frame_;
  bool accept_;
};

TEST_F(LatheClipboardTest, ChuckHalfWidthFollowsTheStock) {
  // 1500 and 1501 lie on either side of a bend: the outline test below also expects a half width
  // of 2000 for a radius of 1000, while one unit above 1500 the width already grows.
  EXPECT_EQ(ChuckHalfWidth(1500), 2000);
  EXPECT_EQ(ChuckHalfWidth(1501), 2001);
}

TEST_F(LatheClipboardTest, ChuckOutlineAtTheBottomEdgeForAVerticalAxis) {
  gLatheMode = -1;
  gLatheFlags = 1;
  gMarkerFlags = 1;
  // The outline's base lies at minus this value, y = -5000. The body rises 2000 to -3000 at half
  // width 2000, then narrows over another 1000 to half width 1000 at y = -2000.
  gWorkpieceZeroY = 5000;
  gStockOuterRadius = 1000;
  // The mode set here is the one the last expected call, DrawMode(7), puts back after the outline
  // was drawn in mode 13.
  frame.drawMode = kDrawModeXorPen;
  DrawLatheChuckOutline();
  EXPECT_EQ(Calls(),
            "DrawMode(13)\n"
            "WinLongLineVE(1000, -2000, 2000, -3000, 65535, -1, 1)\n"
            "WinLongLineVE(2000, -3000, 2000, -5000, 65535, -1, 1)\n"
            "WinLongLineVE(2000, -5000, -2000, -5000, 65535, -1, 1)\n"
            "WinLongLineVE(-2000, -5000, -2000, -3000, 65535, -1, 1)\n"
            "WinLongLineVE(-2000, -3000, -1000, -2000, 65535, -1, 1)\n"
            "WinLongLineVE(-1000, -2000, 1000, -2000, 65535, -1, 1)\n"
            "DrawMode(7)\n");
  // No workpiece zero point, layer 10 hidden or lathe mode off: nothing.
  for (int step = 0; step < 3; ++step) {
    // Each step switches off one condition and sets the other two to their drawing values, so an
    // empty log can be put down to that condition alone.
    gMarkerFlags = step == 0 ? 0 : 1;
    gLayerFlags[10] = step == 1 ? 2 : 3;
    gLatheMode = step == 2 ? 0 : -1;
    // The log still holds earlier calls, which would make the check for emptiness fail.
    frame.log.Clear();
    DrawLatheChuckOutline();
    EXPECT_TRUE(frame.log.calls.empty()) << step;
  }
}

TEST_F(LatheClipboardTest, ThreadMarkingChangesOnlyWhatDiffers) {
  gTechnoTable[1].slotState = kSlotFree;
  gTechnoTable[1].machiningKind = 16;
  gTechnoTable[2].machiningKind = 16;
  gTechnoTable[2].zZeroShift = 150;
  gTechnoTable[3].machiningKind = 16;
  // A value found nowhere else: if the marking took this row instead of row 2, which the marker
  // refers to, 999 would turn up as a size.
  gTechnoTable[3].zZeroShift = 999;
  gTechnoCount = 4;
  ElementRecord marker = Element(kElTechnology, 2000, 0, 2500, 500);
  marker.refIndex = 2;
  Append(marker);
  const int32_t touching = Append(Element(kElLine, 0, 0, 2000, 0));
  // Passes through the marker's point (2000, 0) at its middle but has no end there, so its old
  // size of 77 must be cleared to 0. The line before it ends at that point and takes the shift of
  // 150.
  ElementRecord through = Element(kElLine, 1000, -1000, 3000, 1000);
  through.size = 77;
  const int32_t crossing = Append(through);
  // Starts from the marker's point too, but is no line, so its 55 must survive the marking.
  ElementRecord arc = Element(kElArc, 2000, 0, 0, 0);
  arc.size = 55;
  const int32_t other = Append(arc);
  MarkLatheThreadLines();
  const auto sizeOf = [](int32_t i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(i, slot, block, -1, full);
    return gElementStore[slot].size;
  };
  EXPECT_EQ(sizeOf(touching), 150);
  EXPECT_EQ(sizeOf(crossing), 0);
  EXPECT_EQ(sizeOf(other), 55);
  // Taken after the first marking, when the sizes already have their final values; only then does
  // an unchanged counter show that equal values are not written again.
  const auto before = PagedStore<ElementRecord>::changes;
  MarkLatheThreadLines();
  EXPECT_EQ(PagedStore<ElementRecord>::changes, before) << "a second marking rewrites no block";
}

TEST_F(LatheClipboardTest, LatheRepaintDropsTheSelectionAndKeepsTheChangeFlags) {
  gLatheMode = -1;
  ElementRecord r = Element(kElLine, 0, 0, 1000, 0);
  r.state = -1;
  const int32_t i = Append(r);
  // The two flags start with opposite values, so a repaint that set or cleared both would be
  // caught by one of the checks below.
  gDrawingModified = 0;
  gProgramOutdated = -1;
  RedrawDrawing();
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(i, slot, block, -1, full);
  EXPECT_EQ(gElementStore[slot].state, 0);
  EXPECT_EQ(gDrawingModified, 0);
  EXPECT_EQ(gProgramOutdated, -1);
  EXPECT_EQ(frame.log.Named("WinLongLineVE").size(), 1u);
  EXPECT_EQ(frame.drawMode, kDrawModeXorPen);
}

TEST_F(LatheClipboardTest, ClipboardPictureLeavesOutMarkersAndRestoresTheDrawMode) {
  RecordingClipboard clipboard(frame, true);
  ScopedPort<DrawingClipboard> scope(DrawingClipboardPort(), &clipboard);
  Append(Element(kElLine, 1000, 1000, 5000, 1000));
  Append(Element(kElTurningAxis, 1000, 20000, 3000, 0));
  const int32_t first3D = AppendRun(kEl3DPolygon, {{0, 0}, {100, 0}});
  (void)first3D;
  // Neither the XOR pen nor the mode of the chuck outline, so a restored 4 can't be confused with
  // a mode the painting chose itself.
  frame.drawMode = 4;
  gGridFlags = 2 | 4;
  CopyDrawingToClipboard();
  const auto& calls = frame.log.calls;
  size_t put = 0;
  for (size_t k = 0; k < calls.size(); ++k)
    if (calls[k].name == "Clipboard") put = k;
  // put stays 0 when no clipboard call was logged, and is also 0 when nothing was painted before
  // it; both end the test here.
  ASSERT_GT(put, 0u);
  // Before the picture goes: no grid, one marker (the axis's), no 3D segment,
  // and the draw mode of before.
  size_t pixels = 0, lines = 0, grid = 0;
  int64_t lastMode = -1;
  for (size_t k = 0; k < put; ++k) {
    if (calls[k].name == "SetPixel") ++pixels;
    if (calls[k].name == "WinLongLineVE") ++lines;
    if (calls[k].name == "cRasterZeichnen") ++grid;
    if (calls[k].name == "DrawMode") lastMode = calls[k].Int(0);
  }
  EXPECT_EQ(pixels, 6u) << "the axis's marker only, a third of it left of the frame";
  // One line for the plain element and seven for the turning axis. The 3D polygon adds none, or
  // the sum would be higher.
  EXPECT_EQ(lines, 1u + 7u);
  EXPECT_EQ(grid, 0u);
  EXPECT_EQ(lastMode, 4);
  // Then the normal repaint, with the grid and every marker.
  size_t after = 0;
  for (size_t k = put; k < calls.size(); ++k)
    if (calls[k].name == "cRasterZeichnen") ++after;
  EXPECT_EQ(after, 1u);
  EXPECT_EQ(frame.drawMode, kDrawModeXorPen);
  EXPECT_FALSE(gClipboardPainting);
}

TEST_F(LatheClipboardTest, RefusedClipboardStillRepaintsAndChangesNothing) {
  // With a refusal the repaint must still run to its end: Refresh comes last and the frame rests
  // in the XOR pen.
  RecordingClipboard clipboard(frame, false);
  ScopedPort<DrawingClipboard> scope(DrawingClipboardPort(), &clipboard);
  Append(Element(kElLine, 1000, 1000, 5000, 1000));
  gDrawingModified = 0;
  CopyDrawingToClipboard();
  EXPECT_EQ(gDrawingModified, 0);
  EXPECT_EQ(frame.log.calls.back().name, "Refresh");
  EXPECT_EQ(frame.drawMode, kDrawModeXorPen);
}

TEST_F(LatheClipboardTest, PicturesOfPlaneZeroLieUnderTheElements) {
  RecordingPictureCanvas canvas;
  RecordingClipboard clipboard(frame, true);
  ScopedPort<DrawingClipboard> scope(DrawingClipboardPort(), &clipboard);
  gPictureCount = 2;
  // Pictures are numbered from 1 by refIndex, hence one entry more than the maximum; entry 0 stays
  // empty.
  gPictureFiles.assign(kMaxPictures + 1, std::string());
  gPictureFiles[1] = "/tmp/behind.png";
  gPictureFiles[2] = "/tmp/front.png";
  ElementRecord front = Element(kElPicture, 1000, 5000, 4000, 2000);
  front.angle2 = 4.712389f;
  front.refIndex = 2;
  front.plane = 1;
  // The picture of plane 1 is appended first and that of plane 0 last, so painting in plain
  // storage order would give the wrong sequence.
  Append(front);
  Append(Element(kElLine, 1000, 1000, 5000, 1000));
  ElementRecord behind = front;
  behind.refIndex = 1;
  behind.plane = 0;
  Append(behind);
  canvas.calls.clear();
  frame.log.Clear();
  // The canvas writes into the same log through the frame's order.
  CopyDrawingToClipboard();
  // More than two calls are allowed because the normal repaint follows the copy; the first two are
  // the ones compared.
  ASSERT_GE(canvas.calls.size(), 2u) << ::testing::PrintToString(canvas.calls);
  EXPECT_EQ(canvas.calls[0].rfind("/tmp/behind.png", 0), 0u);
  EXPECT_EQ(canvas.calls[1].rfind("/tmp/front.png", 0), 0u) << ::testing::PrintToString(canvas.calls);
}

TEST_F(LatheClipboardTest, PictureCutToTheViewAndInvertedWhenSelected) {
  RecordingPictureCanvas canvas;
  gPictureCount = 1;
  gPictureFiles.assign(kMaxPictures + 1, std::string());
  gPictureFiles[1] = "/tmp/p.png";
  // A frame of 4000 by 2000 with its top left corner at (1000, 5000): 40 by
  // 20 pixels at 0.01 pixels per 1/100 mm, the picture 200 by 100 pixels.
  ElementRecord r = Element(kElPicture, 1000, 5000, 4000, 2000);
  r.angle2 = 4.712389f;  // the height edge runs down from the anchor
  r.refIndex = 1;
  const int32_t i = Append(r);
  Paint(i);
  Paint(i, gSelectionColor);
  ASSERT_EQ(canvas.calls.size(), 2u);
  // After the file name come the target's x, y, width and height, then the same four for the
  // source. Target y counts from the top: (100000 - 5000) x 0.01 = 950.
  EXPECT_EQ(canvas.calls[0], "/tmp/p.png 10 950 40 20 0 0 200 100");
  EXPECT_EQ(canvas.calls[1], "/tmp/p.png 10 950 40 20 0 0 200 100 inverted");
  // Cut at the view's left edge: 1000 of the 4000 lie outside.
  gViewXMin = 2000;
  canvas.calls.clear();
  Paint(i);
  ASSERT_EQ(canvas.calls.size(), 1u);
  EXPECT_EQ(canvas.calls[0], "/tmp/p.png 0 950 30 20 50 0 150 100");
  // A frame that only touches the view is not painted.
  gViewXMin = 5000;
  canvas.calls.clear();
  Paint(i);
  EXPECT_TRUE(canvas.calls.empty());
}

// The cut on each side of the view, for a frame of 4000 by 2000 (the picture
// 200 by 100 pixels, 0.05 of them per 1/100 mm) at 0.01 pixels per 1/100 mm.
// A negative width or height mirrors the picture: its first pixel lies at the
// anchor, the target runs back from there.
TEST_F(LatheClipboardTest, PictureCutOnEachSideOfTheView) {
  struct Case {
    const char* what;
    int32_t x1, y1, width, height;
    int32_t xMin, xMax, yMin, yMax;
    const char* expected;
  };
  // A cut on the anchor's side moves the source start, a cut on the far side only shortens it.
  // "mirrored left" runs from 5000 back to 1000: the view's edge at 2000 removes the far end, so
  // the source stays at 0 with 150 pixels. "mirrored right" cuts 1000 at the anchor, so the target
  // starts at 40 and the source at 50.
  const Case cases[] = {
      {"whole", 1000, 5000, 4000, 2000, 0, 100000, 0, 100000, "10 950 40 20 0 0 200 100"},
      {"left", 1000, 5000, 4000, 2000, 2000, 100000, 0, 100000, "0 950 30 20 50 0 150 100"},
      {"right", 1000, 5000, 4000, 2000, 0, 4000, 0, 100000, "10 950 30 20 0 0 150 100"},
      {"top", 1000, 5000, 4000, 2000, 0, 100000, 0, 4500, "10 0 40 15 0 25 200 75"},
      {"bottom", 1000, 5000, 4000, 2000, 0, 100000, 3500, 100000, "10 950 40 15 0 0 200 75"},
      {"all four", 1000, 5000, 4000, 2000, 2000, 4000, 3500, 4500, "0 0 20 10 50 25 100 50"},
      {"mirrored whole", 5000, 3000, -4000, -2000, 0, 100000, 0, 100000, "50 970 -40 -20 0 0 200 100"},
      {"mirrored left", 5000, 3000, -4000, -2000, 2000, 100000, 0, 100000, "30 970 -30 -20 0 0 150 100"},
      {"mirrored right", 5000, 3000, -4000, -2000, 0, 4000, 0, 100000, "40 970 -30 -20 50 0 150 100"},
      {"mirrored top", 5000, 3000, -4000, -2000, 0, 100000, 0, 4500, "50 15 -40 -15 0 0 200 75"},
      {"mirrored bottom", 5000, 3000, -4000, -2000, 0, 100000, 3500, 100000, "50 965 -40 -15 0 25 200 75"},
      {"mirrored all four", 5000, 3000, -4000, -2000, 2000, 4000, 3500, 4500, "20 10 -20 -10 50 25 100 50"},
  };
  RecordingPictureCanvas canvas;
  gPictureCount = 1;
  gPictureFiles.assign(kMaxPictures + 1, std::string());
  gPictureFiles[1] = "/tmp/p.png";
  for (const Case& c : cases) {
    ElementRecord r = Element(kElPicture, c.x1, c.y1, c.width, c.height);
    r.angle2 = 4.712389f;  // the height edge runs down from the anchor
    r.refIndex = 1;
    // Records of earlier cases stay in the store; they don't disturb because only this index is
    // painted.
    const int32_t i = Append(r);
    // All four limits are set for every case, so no cut carries over into the next one.
    gViewXMin = c.xMin, gViewXMax = c.xMax, gViewYMin = c.yMin, gViewYMax = c.yMax;
    canvas.calls.clear();
    Paint(i);
    ASSERT_EQ(canvas.calls.size(), 1u) << c.what;
    EXPECT_EQ(canvas.calls[0], std::string("/tmp/p.png ") + c.expected) << c.what;
  }
}

}  // namespace
