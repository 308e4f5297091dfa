// The view-section window: its layout by machine type, opening (hover search
// off, overview frame in force), the cross and rectangle under the pointer,
// freezing by a click, OK, Abbrechen and the close box.
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QKeyEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include "drawing/display/redraw.h"
#include "drawing/mainwindow/state.h"
#include "drawing/ports.h"
#include "drawing/ui/frm_ausschnitt.h"
#include "drawing/ui/paint_surface.h"
#include "drawing/ui/view_dialogs_qt.h"
#include "overview_fixture.h"

namespace {

// Takes the place of the real drawing area behind its port. The calls are kept in order, because
// the tests tell "switched off and left off" ({false}) from "switched off, then on again" ({false,
// true}).
class RecordingHost final : public DrawingAreaHost {
 public:
  void SetHoverTimerEnabled(bool on) override { timer.push_back(on); }
  void ShowConstructionSnapState() override { ++snapStates; }
  void HighlightSelectedElement(int16_t flag) override { highlights.push_back(flag); }
  std::vector<bool> timer;
  std::vector<int16_t> highlights;
  int snapStates = 0;
};

// A section window without widgets. The form's functions draw into the fixture's frame through it,
// and what they set is kept for the test to read.
class RecordingSectionWindow final : public ViewSectionWindow {
 public:
  explicit RecordingSectionWindow(RecordingFrame& pic) : pic_(pic) {}
  DrawFrame& Picture() override { return pic_; }
  void SetPictureEnabled(bool enabled) override { pictureEnabled = enabled; }
  // These fixed sizes enter the layout sums checked below: 17 lies between the label's top and the
  // frame's top, 41 between the frame's top and the inner height.
  int32_t LabelHeight() const override { return 17; }
  int32_t FrameHeight() const override { return 41; }
  int32_t OkButtonWidthTwips() const override { return 1215; }
  void ApplyLayout(const ViewSectionLayout& l) override { layout = l; }
  // Does not wait for the user: it paints once, runs the test's callback and returns. Unless the
  // callback presses a button, the opening call therefore comes back with neither OK nor Abbrechen
  // done.
  void ShowModal() override {
    ++shown;
    frmAusschnitt_Paint(*this);
    if (whileShown) whileShown();
  }
  void Hide() override { ++hidden; }
  void SetCoordinateLabel(const std::string& text) override { label = text; }

  bool pictureEnabled = false;
  ViewSectionLayout layout;
  int shown = 0, hidden = 0;
  std::string label;
  // Runs in the middle of the opening call, the only moment to look at the state while the window
  // counts as shown. It stays set for later openings, and an empty one is skipped.
  std::function<void()> whileShown;

 private:
  RecordingFrame& pic_;
};

class FrmAusschnittTest : public OverviewTest {
 protected:
  // The order matters: the machine type decides the work area, the full view is set up on that
  // area, and the zoom starts from the full view. The frame is copied last, as the reference for
  // "the main frame is back".
  void SetUp() override {
    OverviewTest::SetUp();
    ResetMainWindowState();
    gAppRunning = -1;
    UseMachineType(0);
    // A zoomed main view of the 200 x 320 mm table.
    SetWorkAreaByMachineType();
    ResetGridSpacing();
    InitDrawFrameFullView();
    // Coordinates are in hundredths of a millimetre. The zoom makes the main frame differ from the
    // overview of the whole table, otherwise a frame that was not restored would go unnoticed.
    gViewStack[2] = {5000, 12000, 7000, 10000};
    ZoomToViewWindow(1);
    main = CurrentDrawFrame();
  }
  void TearDown() override {
    ResetMainWindowState();
    OverviewTest::TearDown();
  }
  // Compares exactly, the float scale too, so a restored frame has to carry the very same values
  // as the saved one.
  static bool SameFrame(const DrawFrameMapping& a, const DrawFrameMapping& b) {
    return a.widthPx == b.widthPx && a.heightPx == b.heightPx && a.xMin == b.xMin && a.xMax == b.xMax &&
           a.yMin == b.yMin && a.yMax == b.yMax && a.scale == b.scale;
  }

  // Declared before the scope that installs it, so it is built first and destroyed last, and the
  // port's scope never outlives its host.
  RecordingHost host;
  ScopedPort<DrawingAreaHost> hostScope{DrawingAreaHostPort(), &host};
  RecordingSectionWindow win{pic};
  DrawFrameMapping main;
};

TEST_F(FrmAusschnittTest, LayoutByMachineType) {
  struct Case {
    int16_t type;
    int32_t w, h;
  } cases[] = {{1, 259, 319}, {8, 249, 374}, {6, 164, 227}, {0, 199, 319}, {13, 199, 319}};
  for (const Case& c : cases) {
    gMachineType = c.type;
    SetWorkAreaByMachineType();
    ShowFormAusschnitt(win);
    EXPECT_EQ(gOverviewWidthPx, c.w) << c.type;
    EXPECT_EQ(gOverviewHeightPx, c.h) << c.type;
    // For type 1 the chain reads: picture 263 x 323, label top 327, frame top 327 + 17 = 344,
    // inner height 344 + 41 = 385.
    EXPECT_EQ(win.layout.pictureWidth, c.w + 4);
    EXPECT_EQ(win.layout.pictureHeight, c.h + 4);
    EXPECT_EQ(win.layout.labelTop, c.h + 8);
    EXPECT_EQ(win.layout.labelWidth, c.w + 4);
    EXPECT_EQ(win.layout.frameTop, c.h + 8 + 17);
    EXPECT_EQ(win.layout.innerHeight, c.h + 8 + 17 + 41);
    // Index 1 is Abbrechen. The show returned without a button, so the window is ended here before
    // the next machine type opens it again.
    frmAusschnitt_Command1_Click(win, 1);
  }
  // Each button centred in its half: F = 263 x 15 = 3945 twips.
  const ViewSectionLayout l = ViewSectionLayoutFor(259, 319, 17, 41, 1215);
  // With fractions dropped: half of 3945 is 1972, (1972 - 1215) / 2 = 378, and the second button
  // starts at 1972 + 378 = 2350.
  EXPECT_EQ(l.okLeftTwips, 378);
  EXPECT_EQ(l.cancelLeftTwips, 2350);
}

TEST_F(FrmAusschnittTest, OpeningTurnsTheHoverSearchOffAndPaintsTheOverview) {
  gPickFlags = 1;
  gWorkpieceZeroX = 10000;
  gWorkpieceZeroY = 5000;
  // Read before the opening, so that the size the overview stores is compared with the view as it
  // was in the main window.
  const int32_t vw = gViewXMax - gViewXMin, vh = gViewYMax - gViewYMin;
  win.whileShown = [&] {
    EXPECT_EQ(gPickFlags, 0);
    const DrawFrameMapping& f = CurrentDrawFrame();
    // The table spans 0 to 20000 by 0 to 32000, and the workpiece zero is subtracted: 0 - 10000
    // and 20000 - 10000 across, 0 - 5000 and 32000 - 5000 upwards.
    EXPECT_EQ(f.xMin, -10000);
    EXPECT_EQ(f.xMax, 10000);
    EXPECT_EQ(f.yMin, -5000);
    EXPECT_EQ(f.yMax, 27000);
    EXPECT_FLOAT_EQ(f.scale, 0.01f);
    EXPECT_TRUE(win.pictureEnabled);
  };
  ShowFormAusschnitt(win);
  EXPECT_EQ(win.shown, 1);
  EXPECT_EQ(gOverviewSavedPickFlags, 1);
  // One entry only: the callback presses no button, so nothing has switched the timer on again.
  EXPECT_EQ(host.timer, std::vector<bool>{false});
  EXPECT_EQ(gOverviewViewWidth, vw);
  EXPECT_EQ(gOverviewViewHeight, vh);
  // The overview's own rectangle of the current view, then Form_Paint's
  // cross and movable rectangle at the origin.
  const auto rects = pic.log.Named("WinLongLineB");
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[1].ToString(), "WinLongLineB(0, 0, " + std::to_string(vw) + ", " + std::to_string(vh) + ", " +
                                     std::to_string(gRubberBandColor) + ")");
  EXPECT_EQ(win.label, "0.00 ,  0.00");
}

// Bit 1 of the shift value holds x, bit 2 holds y. The pointer goes 20 pixels further each time,
// and a held axis keeps the cross's last value: at (70, 80) with 1 the cross is at (50, 80), at
// (90, 100) with 2 it is at (90, 80), and with 3 it stays. The cases thus build on each other and
// cannot be reordered.
TEST_F(FrmAusschnittTest, ShiftAndCtrlHoldAnAxis) {
  ShowFormAusschnitt(win);
  struct Case {
    int16_t shift;
    int32_t x, y;
  } cases[] = {{0, 50, 60}, {1, 50, 80}, {2, 90, 80}, {3, 90, 80}};
  float px = 50, py = 60;
  for (const Case& c : cases) {
    picAusschnitt_MouseMove(win, c.shift, px, py);
    EXPECT_EQ(gOverviewCrossX, c.x) << c.shift;
    EXPECT_EQ(gOverviewCrossY, c.y) << c.shift;
    px += 20;
    py += 20;
  }
  // The mouse buttons play no part; the rectangle's corner is the point under the cross.
  int32_t x = 0, y = 0;
  // Neither OK nor Abbrechen has run, so this maps through the same frame as the moves above.
  PixelToMillimeter(x, y, 90, 80);
  EXPECT_EQ(gOverviewRectX, x);
  EXPECT_EQ(gOverviewRectY, y);
}

TEST_F(FrmAusschnittTest, MoveToTheSamePixelDrawsNothing) {
  ShowFormAusschnitt(win);
  picAusschnitt_MouseMove(win, 0, 40.7f, 30.2f);
  pic.log.Clear();
  // Fractions are cut off, not rounded: 40.7 and 40.2 both give 40, 30.2 and 30.9 both give 30.
  picAusschnitt_MouseMove(win, 0, 40.2f, 30.9f);
  EXPECT_TRUE(pic.log.calls.empty());
  picAusschnitt_MouseMove(win, 0, 41.0f, 30.0f);
  // The old cross and rectangle erased, the new ones drawn.
  EXPECT_EQ(pic.log.Named("WinLongLineDirect").size(), 4u);
  EXPECT_EQ(pic.log.Named("WinLongLineB").size(), 2u);
}

TEST_F(FrmAusschnittTest, LabelCountsFromTheReferencePoint) {
  gReferencePointX = 1000;
  gReferencePointY = 2000;
  gOverviewRectX = 2250;
  gOverviewRectY = 1700;
  // (2250 - 1000) / 100 = 12.50 and (1700 - 2000) / 100 = -3.00. The text is built from the
  // globals alone, so no window is opened.
  EXPECT_EQ(ViewSectionCoordinateText(), "12.50 ,  -3.00");
}

TEST_F(FrmAusschnittTest, OkMakesTheRectangleTheVisibleWindow) {
  gPickFlags = 1;
  const float scale = gViewScale;
  const int32_t vw = gViewXMax - gViewXMin, vh = gViewYMax - gViewYMin;
  // Sets the corner directly instead of moving the pointer, so the expected view has round numbers
  // that do not depend on the pixel mapping.
  win.whileShown = [&] {
    gOverviewRectX = 3000;
    gOverviewRectY = 8000;
    frmAusschnitt_Command1_Click(win, 0);
  };
  ShowFormAusschnitt(win);
  EXPECT_EQ(gViewXMin, 3000);
  EXPECT_EQ(gViewXMax - gViewXMin, vw);
  EXPECT_EQ(gViewYMax - gViewYMin, vh);
  EXPECT_EQ(gViewYMin, 8000);
  // OK moves the view without resizing it, so the scale must come back exactly equal.
  EXPECT_EQ(gViewScale, scale);
  EXPECT_FALSE(SameFrame(CurrentDrawFrame(), main));
  EXPECT_EQ(CurrentDrawFrame().xMin, 3000) << "the main frame is in force again";
  EXPECT_EQ(gPickFlags, 1);
  EXPECT_EQ(host.timer, (std::vector<bool>{false, true}));
  EXPECT_GE(win.hidden, 1);
}

TEST_F(FrmAusschnittTest, CancelAndCloseBoxKeepTheViewAndRestoreTheMainFrame) {
  for (int way = 0; way < 2; ++way) {
    host.timer.clear();
    // The first turn leaves by Abbrechen with the hover search off before, the second by the close
    // box with it on. The value 5 shows that the flags return unchanged and not merely as "on".
    gPickFlags = way == 0 ? 0 : 5;
    const int32_t x0 = gViewXMin, y0 = gViewYMin;
    win.whileShown = [&] {
      // Moves the rectangle first; otherwise an exit that wrongly took it over could look the same
      // as one that dropped it.
      picAusschnitt_MouseMove(win, 0, 10, 10);
      if (way == 0) frmAusschnitt_Command1_Click(win, 1);
      else frmAusschnitt_CloseBox(win);
    };
    ShowFormAusschnitt(win);
    EXPECT_EQ(gViewXMin, x0);
    EXPECT_EQ(gViewYMin, y0);
    EXPECT_TRUE(SameFrame(CurrentDrawFrame(), main)) << way;
    EXPECT_EQ(gPickFlags, way == 0 ? 0 : 5);
    // The hover search runs again only when it ran before.
    EXPECT_EQ(host.timer, way == 0 ? std::vector<bool>{false} : (std::vector<bool>{false, true}));
  }
  // The next repaint of the main area maps through the main frame.
  int32_t px = 0, py = 0;
  MillimeterToPixel(gViewXMin, gViewYMin, px, py);
  // The view's lower left corner lands at the bottom of the frame: y grows upwards in the drawing
  // and downwards in pixels.
  EXPECT_EQ(px, 0);
  EXPECT_EQ(py, gFrameHeightPx);
}

// Escape in the shown window is its Abbrechen: the window goes, the view stays
// and the main frame is in force again. Should the key do nothing, the window
// is ended by hand, so that the failure does not hang the run.
TEST_F(FrmAusschnittTest, EscapeInTheShownWindowIsItsCancel) {
  QtViewDialogs dialogs(nullptr);
  const int32_t x0 = gViewXMin, y0 = gViewYMin;
  bool stayedOpen = false;
  // Queued before the blocking call below, so that it fires inside the window's own event loop.
  QTimer::singleShot(0, [&] {
    frmAusschnitt* w = dialogs.ViewSectionWindow();
    ASSERT_NE(w, nullptr);
    const QPointF at(60, 100);
    QMouseEvent e(QEvent::MouseMove, at, w->picAusschnitt->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w->picAusschnitt, &e);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w, &escape);
    // Bound to the window, so that it cannot outlive it.
    QTimer::singleShot(0, w, [&stayedOpen, w] {
      if (!w->isVisible()) return;
      stayedOpen = true;
      w->done(0);
    });
  });
  dialogs.ShowViewSectionWindow();
  // The check above is due at once: it runs here, while what it uses lives.
  QCoreApplication::processEvents();
  EXPECT_FALSE(stayedOpen);
  EXPECT_EQ(gViewXMin, x0);
  EXPECT_EQ(gViewYMin, y0);
  EXPECT_TRUE(SameFrame(CurrentDrawFrame(), main));
}

TEST_F(FrmAusschnittTest, TheWindowFreezesAfterAClickAndOkTakesTheFrozenPlace) {
  QtViewDialogs dialogs(nullptr);
  int32_t frozenX = 0, frozenY = 0;
  QTimer::singleShot(0, [&] {
    frmAusschnitt* w = dialogs.ViewSectionWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->picAusschnitt->objectName(), "picAusschnitt");
    // 199 + 4, the picture width for machine type 0.
    EXPECT_EQ(w->picAusschnitt->width(), 203);
    const auto move = [&](QPointF at, Qt::KeyboardModifiers mods) {
      QMouseEvent e(QEvent::MouseMove, at, w->picAusschnitt->mapToGlobal(at), Qt::NoButton, Qt::NoButton, mods);
      QApplication::sendEvent(w->picAusschnitt, &e);
    };
    move({60, 100}, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(60, 100), w->picAusschnitt->mapToGlobal(QPointF(60, 100)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w->picAusschnitt, &release);
    // Taken after the release has frozen the rectangle; the next move goes elsewhere and must not
    // change it.
    frozenX = gOverviewRectX;
    frozenY = gOverviewRectY;
    move({120, 200}, Qt::NoModifier);
    EXPECT_EQ(gOverviewRectX, frozenX);
    EXPECT_EQ(w->lblDetailKoor->text().toStdString(), ViewSectionCoordinateText());
    w->Command1[0]->click();
  });
  dialogs.ShowViewSectionWindow();
  EXPECT_EQ(gViewXMin, frozenX);
  EXPECT_EQ(gViewYMin, frozenY);
  // Closing only hides the window, the dialogs object still holds it. The check guards the
  // dereference that follows.
  ASSERT_NE(dialogs.ViewSectionWindow(), nullptr);
  EXPECT_FALSE(dialogs.ViewSectionWindow()->isVisible());
}

}  // namespace
