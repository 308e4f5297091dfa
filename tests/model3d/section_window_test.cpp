// The surface section window: its view and zoom, the snap rule, the
// coordinate texts, the hover search, the function table, the XOR figures,
// typed points and the window itself under the offscreen platform.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRect>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/state.h"
#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"
#include "core/ports.h"
#include "core/services/registry_help.h"
#include "drawing/ports.h"
#include "drawing/state.h"
#include "drawing/ui/paint_surface.h"
#include "files/state.h"
#include "machine/settings_names.h"
#include "model3d/section/section_coords.h"
#include "model3d/section/section_events.h"
#include "model3d/section/section_functions.h"
#include "cam/geometry/geometry_hooks.h"
#include "model3d/section/section_hover.h"
#include "model3d/section/section_state.h"
#include "model3d/section/section_view.h"
#include "model3d/section/section_xor.h"
#include "model3d/ui/frm_surface_schnitt.h"
#include "model3d/ui/surface_windows_qt.h"
#include "model3d/zones/surface_import.h"
#include "model3d/zones/surface_state.h"
#include "model3d/zones/zone_views.h"
#include "platform_qt/commandbar/command_bar_view.h"
#include "platform/draw_library.h"
#include "platform/recording_backend.h"
#include "platform/temp_blocks.h"
#include "startup/state.h"
#include "support/control_overlaps.h"
#include "support/test_ports.h"
#include "surface_fixture.h"

namespace {

class SectionWindowTest : public SurfaceTest {
 protected:
  void SetUp() override {
    SurfaceTest::SetUp();
    ResetSurfSchnittState();
    saved_ = {gGridFlags, gMainWindowMode, gTableTravel[2], gWorkAreaWidth, gWorkAreaHeight};
    gGridFlags = 0;
    gMainWindowMode = 1;
    gTableTravel[2] = 7000;
    gWorkAreaWidth = 20000;
    gWorkAreaHeight = 32000;
    zone = Add({"element 31 layer=1 visible=-1 zoneId=4 x1=0 y1=0 x2=1000 y2=400",
                "element 34 layer=1 visible=-1 zoneId=4 zoneSection=1 x1=0 y1=100 x2=1000 y2=100",
                "element 34 layer=1 visible=-1 zoneId=4 zoneSection=2 x1=0 y1=300 x2=1000 y2=300"});
    gCurrentZoneElement = ElementAt(zone);
    gSurfSchnittSection = 1;
    gZoneSections = {{zone + 1, 1, 100, 0}, {zone + 2, 2, 300, 0}};
    gZoneSectionLast = 1;
    gZoneSectionIndex = gZoneSectionShown = 0;
  }
  void TearDown() override {
    window.reset();
    gGridFlags = saved_.grid;
    gMainWindowMode = saved_.mode;
    gTableTravel[2] = saved_.travel;
    gWorkAreaWidth = saved_.width;
    gWorkAreaHeight = saved_.height;
    gSurfSchnittOpen = 0;
    ResetSurfSchnittState();
    SurfaceTest::TearDown();
  }
  // A line of the shown section (zone 4, section 1) unless told otherwise.
  int32_t AddLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const std::string& extra = "") {
    return Add({"element 1 layer=1 visible=-1 section=-1 zoneId=4 zoneSection=1 x1=" + std::to_string(x1) +
                " y1=" + std::to_string(y1) + " x2=" + std::to_string(x2) + " y2=" + std::to_string(y2) + " " +
                extra});
  }
  frmSurfaceSchnitt& OpenWindow() {
    window = std::make_unique<frmSurfaceSchnitt>(nullptr);
    window->noticesShown = false;
    window->setGeometry(100, 100, 600, 450);
    gSurfSchnittOpen = -1;
    window->Form_Load();
    window->show();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    return *window;
  }
  std::string Panel(int32_t id) {
    const CommandTool* t = window->abSurfaceSchnitt.FindTool(id);
    return t != nullptr ? t->caption : "?";
  }

  struct Saved {
    int16_t grid, mode;
    int32_t travel;
    float width, height;
  } saved_{};
  int32_t zone = 0;
  std::unique_ptr<frmSurfaceSchnitt> window;
};

// ---- View

TEST_F(SectionWindowTest, TheFullViewCentresTheSectionAndThreeTimesTheZTravel) {
  struct Case {
    const char* zone;
    int32_t length;
  } cases[] = {{"element 31 zoneId=4 x1=0 y1=0 x2=1000 y2=400", 1000},
               {"element 32 zoneId=4 x1=800 y1=0 x2=300 y2=0", 500}};
  for (const Case& c : cases) {
    gCurrentZoneElement = ElementAt(Add({c.zone}));
    gSurfSchnittWidthPx = 596;
    gSurfSchnittHeightPx = 400;
    ComputeSurfSchnittFullView(7000, 20000);
    SCOPED_TRACE(c.zone);
    EXPECT_EQ(SurfSchnittSectionLength(gCurrentZoneElement), c.length);
    // Three travels high decide the scale; the width follows the picture.
    EXPECT_FLOAT_EQ(gSurfSchnittFullScale, 400.0f / 21000.0f);
    EXPECT_EQ(gSurfSchnittFullHeight, 21000);
    EXPECT_EQ(gSurfSchnittOriginOffsetY, 7000 + 7000);
    EXPECT_EQ(gSurfSchnittOriginOffsetX, (gSurfSchnittFullWidth - c.length) / 2);
    SetSurfSchnittFullView();
    EXPECT_EQ(gSurfSchnittViewYMin, -14000);
    EXPECT_EQ(gSurfSchnittViewYMax, 7000);
    EXPECT_FALSE(SurfSchnittZoomed());
  }
}

TEST_F(SectionWindowTest, ZoomStopsAtItsLimitStaysInsideTheFullViewAndTheStoredViewsComeBack) {
  gSurfSchnittWidthPx = 596;
  gSurfSchnittHeightPx = 400;
  ComputeSurfSchnittFullView(7000, 20000);
  SetSurfSchnittFullView();
  const int32_t left = gSurfSchnittViewXMin;
  // A tiny window at the full view's left edge: the scale stops at the
  // limit and the window is pushed back inside.
  gSurfSchnittViewStack[2] = {left + 10, -13990, left - 10, -14000};
  ASSERT_TRUE(ZoomSurfSchnittViewState(1, 596, 32000));
  EXPECT_FLOAT_EQ(gSurfSchnittScale, 640000.0f / 32000.0f);
  EXPECT_EQ(gSurfSchnittViewXMin, left);
  EXPECT_EQ(gSurfSchnittViewYMin, -14000);
  EXPECT_TRUE(SurfSchnittZoomed());
  EXPECT_EQ(gSurfSchnittViewSlot, 1);
  const SurfSchnittView zoomed = gSurfSchnittViewStack[1];
  // A window wider than the full view gives the full view.
  gSurfSchnittViewStack[2] = {-100000, 100000, 100000, -100000};
  ASSERT_TRUE(ZoomSurfSchnittViewState(2, 596, 32000));
  EXPECT_FALSE(SurfSchnittZoomed());
  EXPECT_EQ(gSurfSchnittViewSlot, 0);
  // The zoomed view stored in slot 1 comes back.
  gSurfSchnittViewSlot = 1;
  ASSERT_TRUE(ZoomSurfSchnittViewState(0, 596, 32000));
  EXPECT_EQ(gSurfSchnittViewXMin, zoomed.xMin);
  EXPECT_EQ(gSurfSchnittViewYMax, zoomed.yMax);
  // No width: nothing but the slot changes.
  gSurfSchnittViewStack[2] = {5, 5, 5, 0};
  EXPECT_FALSE(ZoomSurfSchnittViewState(1, 596, 32000));
  EXPECT_EQ(gSurfSchnittViewXMin, zoomed.xMin);
}

TEST_F(SectionWindowTest, TheSnapRuleRoundsInsideTheViewAndStaysOffWhileThePickBoxIsOn) {
  gSurfSchnittViewXMin = -150;
  gSurfSchnittViewXMax = 1000;
  gSurfSchnittViewYMin = -1000;
  gSurfSchnittViewYMax = 1000;
  gSurfSchnittSnapStep = 100;
  struct Case {
    int16_t grid, pick;
    int32_t x, y, wantX, wantY;
    bool snapped;
  } cases[] = {
      {1, 0, 149, 51, 100, 100, true},    // nearest raster point
      {1, 0, 150, 250, 200, 200, true},   // halves to even
      {1, 0, -160, 0, -100, 0, true},     // rounded outside the view: one step back in
      {0, 0, 149, 51, 149, 51, false},    // snapping off
      {1, 1, 149, 51, 149, 51, false},    // the hover search snaps instead
  };
  for (const Case& c : cases) {
    gGridFlags = c.grid;
    gSurfSchnittPickFlags = c.pick;
    int32_t x = c.x, y = c.y;
    EXPECT_EQ(SnapSurfSchnittPoint(x, y), c.snapped) << c.x << "," << c.y;
    EXPECT_EQ(x, c.wantX);
    EXPECT_EQ(y, c.wantY);
  }
}

TEST_F(SectionWindowTest, TheLabelsShowThePointAbsoluteAndFromTheReference) {
  gSurfSchnittCursorX = 1250;
  gSurfSchnittCursorY = -300;
  gSurfSchnittRelOriginX = 1000;
  gSurfSchnittRelOriginY = 100;
  const auto texts = SurfSchnittCoordinateTexts();
  EXPECT_EQ(texts[0], "12.50 ,  -3.00");
  EXPECT_EQ(texts[1], "2.50 ,  -4.00");
  EXPECT_EQ(texts[3], "302.01 ,  4.72");  // (250, -400), angles 0 to 360
}

// ---- Hover search

TEST_F(SectionWindowTest, TheHoverSearchFindsInsideFivePixelsAndNamesWhatItFound) {
  gSurfSchnittScale = 1;
  const int32_t near = AddLine(1004, 0, 2000, 0);
  AddLine(5000, 5005, 6000, 6000);  // 5 units away: outside
  EXPECT_EQ(SurfSchnittHoverTolerance(1), 5);
  EXPECT_EQ(SurfSchnittHoverTolerance(5), 1);
  SurfSchnittHoverWalk walk;
  walk.Begin(1000, 0);
  EXPECT_EQ(walk.RunToEnd(), SurfSchnittHoverWalk::State::kFound);
  EXPECT_EQ(walk.hit(), near);
  EXPECT_EQ(walk.hitX(), 1004);
  EXPECT_EQ(SurfSchnittHoverStatusText(walk.hitRecord()), "Gerade");
  walk.Begin(5000, 5000);
  EXPECT_EQ(walk.RunToEnd(), SurfSchnittHoverWalk::State::kNothing);
}

TEST_F(SectionWindowTest, OnlyElementsOfTheShownSectionAndZoneAreCandidates) {
  gSurfSchnittScale = 1;
  struct Case {
    const char* extra;
    int16_t kind;
    bool found;
  } cases[] = {
      {"", 0, true},
      {"zoneId=5", 0, false},
      {"section=0", 0, false},
      {"zoneSection=2", 0, false},
      {"deleted=1", 0, false},
      {"layer=9", 1, false},
      {"layer=9", 4, true},
      {"groupSeq=1", 9, false},
      {"groupSeq=1", 6, true},
      {"", 6, false},
      {"", 2, false},  // kind 2 takes arcs only
  };
  for (const Case& c : cases) {
    ElementRecord r = ElementAt(AddLine(0, 0, 100, 0, c.extra));
    int32_t hx = 0, hy = 0;
    EXPECT_EQ(SurfSchnittHoverPoint(r, c.kind, 2, 2, 5, hx, hy), c.found) << c.extra << " kind " << c.kind;
  }
  ElementRecord symbolPart = ElementAt(AddLine(0, 0, 100, 0, "groupSeq=2"));
  EXPECT_EQ(SurfSchnittHoverStatusText(symbolPart), "Symbol : Gerade");
}

// The status names the element under the pointer by its kind; the section
// window draws no other kinds, so any other has no name.
TEST_F(SectionWindowTest, TheHoverStatusNamesEachKindOfTheSection) {
  const std::pair<int16_t, const char*> cases[] = {
      {kElLine, "Gerade"},
      {kElPolygon, "Polygon"},
      {kElArc, "Bogen"},
      {kElCurveInterpolation, "Kurve Interpolation"},
      {kElCurveApproximation, "Kurve Approximation"},
      {kElFreehand, "Freihand"},
      {kElCircle, ""},
  };
  for (const auto& [type, name] : cases) {
    ElementRecord r;
    r.type = type;
    EXPECT_EQ(SurfSchnittHoverStatusText(r), name) << type;
  }
}

TEST_F(SectionWindowTest, RepeatedSearchesStepThroughOverlappingCandidatesInElementOrder) {
  gSurfSchnittScale = 1;
  const int32_t a = AddLine(500, 500, 900, 900);
  const int32_t b = AddLine(500, 500, 100, 900);
  const int32_t expected[] = {a, b, a};
  gSurfSchnittSelectedElement = 0;
  for (int32_t want : expected) {
    SurfSchnittHoverWalk walk;
    walk.Begin(500, 500);
    ASSERT_EQ(walk.RunToEnd(), SurfSchnittHoverWalk::State::kFound);
    EXPECT_EQ(walk.hit(), want);
    gSurfSchnittSelectedElement = walk.hit();
  }
}

TEST_F(SectionWindowTest, APointerMoveBreaksOffAWalkInSlices) {
  gSurfSchnittScale = 1;
  for (int i = 0; i < 50; ++i) AddLine(10000 + i * 100, 0, 10050 + i * 100, 0);
  const int32_t target = AddLine(0, 0, 10, 10);
  gSurfSchnittPickFlags = 1;
  SurfSchnittHoverWalk walk;
  walk.Begin(0, 0);
  EXPECT_EQ(walk.Run(10), SurfSchnittHoverWalk::State::kRunning);
  gSurfSchnittPickFlags = 3;
  EXPECT_EQ(walk.Run(10), SurfSchnittHoverWalk::State::kBroken);
  gSurfSchnittPickFlags = 1;
  walk.Begin(0, 0);
  SurfSchnittHoverWalk::State s;
  while ((s = walk.Run(7)) == SurfSchnittHoverWalk::State::kRunning) {
  }
  EXPECT_EQ(s, SurfSchnittHoverWalk::State::kFound);
  EXPECT_EQ(walk.hit(), target);
}

TEST_F(SectionWindowTest, AnArcIsFoundAtItsComputedEndPoint) {
  gSurfSchnittScale = 5;
  // Start (1000, 0) about (0, 0), end angle 90 degrees: end at (0, 1000).
  ElementRecord arc =
      ElementAt(Add({"element 7 layer=1 visible=-1 section=-1 zoneId=4 zoneSection=1 x1=1000 y1=0 x2=0 y2=0 "
                     "angle1=0 angle2=1.5707964"}));
  int32_t hx = 0, hy = 0;
  EXPECT_TRUE(SurfSchnittHoverPoint(arc, 0, 0, 1000, 1, hx, hy));
  EXPECT_EQ(hx, 0);
  EXPECT_EQ(hy, 1000);
  EXPECT_TRUE(SurfSchnittHoverPoint(arc, 2, 0, 0, 1, hx, hy));   // the centre, kind 2
  EXPECT_FALSE(SurfSchnittHoverPoint(arc, 1, 0, 0, 1, hx, hy));  // kind 1: no centre
}

// ---- Functions

TEST_F(SectionWindowTest, TheFunctionTableAndTheRestartRule) {
  EXPECT_EQ(FindSurfSchnittFunction(1012)->title, 1225);
  EXPECT_EQ(FindSurfSchnittFunction(1035)->pickKind, 2);
  EXPECT_EQ(FindSurfSchnittFunction(9999), nullptr);
  EXPECT_TRUE(SurfSchnittFunctionRestarts(1023));
  EXPECT_FALSE(SurfSchnittFunctionRestarts(1012));
}

// ---- The window

TEST_F(SectionWindowTest, TheWindowOpensWithTheFullViewNoFunctionAndTheCartesianPair) {
  frmSurfaceSchnitt& w = OpenWindow();
  EXPECT_EQ(w.windowTitle(), "Schnitt-Ansicht XZ");
  EXPECT_EQ(Panel(800), "Keine Funktion aktiv");
  EXPECT_EQ(Panel(801), "Bitte wählen Sie eine Zeichenfunktion");
  EXPECT_FALSE(SurfSchnittZoomed());
  EXPECT_GE(w.picSurfSchnitt->width(), 227);
  EXPECT_FALSE(w.lblKoordinateSchnitt[0]->isHidden());
  EXPECT_TRUE(w.lblKoordinateSchnitt[2]->isHidden());
  EXPECT_FALSE(w.cmdSchnittWechsel[0]->isHidden());
  EXPECT_EQ(w.lblKoorTextSchnitt[1]->text(), "KR :");
  // Z axis and limit line in red, zero line in white.
  const QImage image = w.picSurfSchnitt->PersistentImage();
  int red = 0, white = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      red += image.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
      white += image.pixel(x, y) == qRgb(255, 255, 255) ? 1 : 0;
    }
  EXPECT_GT(red, 2 * 200);
  EXPECT_GT(white, 200);
  // A tiny window keeps at least 227 pixels of picture.
  w.resize(120, 120);
  QApplication::processEvents();
  EXPECT_GE(w.picSurfSchnitt->width(), 227 - 3 - 3);
}

// Each section window a user opens builds its own command bar: closing the
// window takes the bar and the actions it built with it.
TEST_F(SectionWindowTest, TheWindowTakesItsCommandBarWithIt) {
  frmSurfaceSchnitt& w = OpenWindow();
  QPointer<QObject> bar = w.barView;
  const QList<QAction*> built = w.barView->findChildren<QAction*>();
  ASSERT_FALSE(built.isEmpty());
  QPointer<QAction> action = built.front();
  window.reset();
  EXPECT_TRUE(bar.isNull());
  EXPECT_TRUE(action.isNull());
}

TEST_F(SectionWindowTest, ARasterOfExactlyTwoPixelsIsRefusedWithTheNotice) {
  frmSurfaceSchnitt& w = OpenWindow();
  gGridFlags = 2;
  struct Case {
    float pixels;
    bool refused;
  } cases[] = {{2.0f, true}, {2.5f, false}};
  for (const Case& c : cases) {
    w.lastNotice.clear();
    gSurfSchnittGridStep = static_cast<int32_t>(c.pixels / gSurfSchnittScale + 0.5f);
    gSurfSchnittScale = c.pixels / static_cast<float>(gSurfSchnittGridStep);
    RedrawSurfSchnittView(w);
    EXPECT_EQ(!w.lastNotice.empty(), c.refused) << c.pixels;
  }
  EXPECT_EQ(w.lastNotice, "");
}

TEST_F(SectionWindowTest, SelectingFunctionsShowsTitlesAndRefusesUnknownIds) {
  frmSurfaceSchnitt& w = OpenWindow();
  DispatchSurfSchnittTool(w, 1012);
  EXPECT_EQ(Panel(800), "GERADE");
  EXPECT_EQ(Panel(801), "Startpunkt wählen");
  EXPECT_EQ(gSurfSchnittPickFlags, 0);
  DispatchSurfSchnittTool(w, 1006);
  EXPECT_EQ(Panel(800), "VERSCHIEBEN");
  EXPECT_EQ(gSurfSchnittPickFlags, 1);
  EXPECT_TRUE(w.hoverTimer->isActive());
  EXPECT_EQ(gSurfSchnittPrevFunction, 1012);
  // Polygon, then line: the previous function stays what it was.
  DispatchSurfSchnittTool(w, 1028);
  DispatchSurfSchnittTool(w, 1012);
  EXPECT_EQ(gSurfSchnittPrevFunction, 1006);
  SelectSurfSchnittFunction(w, 1999);
  EXPECT_EQ(w.lastNotice, "Diese Funktion ist nicht verfügbar");
  EXPECT_EQ(gSurfSchnittFunction, 1999);
  // Esc restarts the active function.
  DispatchSurfSchnittTool(w, 1023);
  gSurfSchnittStep = 1;
  EXPECT_TRUE(SurfSchnittKeyPress(w, 27));
  EXPECT_EQ(gSurfSchnittFunction, 1023);
  EXPECT_EQ(gSurfSchnittStep, 0);
}

TEST_F(SectionWindowTest, CrossPickBoxAndEveryRubberBandLeaveThePictureAsItWasWhenDrawnTwice) {
  frmSurfaceSchnitt& w = OpenWindow();
  PaintSurface& pic = *w.picSurfSchnitt;
  pic.SetAutoRedraw(false);
  pic.SetDrawMode(kDrawModeXorPen);
  pic.Cls();
  pic.Refresh();
  const QImage before = pic.ComposedImage();
  gSurfSchnittAnchorX = -200;
  gSurfSchnittAnchorY = -1000;
  gSecondAnchorX = 800;
  gSecondAnchorY = -3000;
  gArcStartX = 0, gArcStartY = 0, gArcCentreX = 300, gArcCentreY = 0, gArcEndX = 600, gArcEndY = 0;
  gTangentCentreX = 0, gTangentCentreY = 0, gTangentRadius = 500, gTangentRadiusF = 500, gTangentRadiusSq = 250000;
  gPlaceSrcX1 = -100, gPlaceSrcY1 = -100, gPlaceSrcX2 = 100, gPlaceSrcY2 = 200;
  gPlaceDstX1 = -200, gPlaceDstY1 = -200, gPlaceDstX2 = 200, gPlaceDstY2 = 400;
  using M = SurfSchnittInputMode;
  for (M mode : {M::kLineFromAnchor, M::kRectangleFromAnchor, M::kCircleAroundAnchor, M::kTangentLine, M::kOffsetBox,
                 M::kStoredBox, M::kTwoLinesToCursor, M::kArcMoveCentre, M::kArcMoveStart, M::kArcMoveEnd}) {
    gSurfSchnittInputMode = mode;
    DrawSurfSchnittRubberBand(*pic.hDC(), 700, -2500);
    pic.Refresh();
    if (mode != M::kStoredBox) { EXPECT_NE(pic.ComposedImage(), before) << "mode " << static_cast<int>(mode); }
    DrawSurfSchnittRubberBand(*pic.hDC(), 700, -2500);
    pic.Refresh();
    EXPECT_EQ(pic.ComposedImage(), before) << "mode " << static_cast<int>(mode);
  }
  XorSurfCross(*pic.hDC(), 100, 80, true);
  XorSurfCross(*pic.hDC(), 100, 80, true);
  pic.Refresh();
  EXPECT_EQ(pic.ComposedImage(), before);
}

// The placement frame scaled by the pointer: the larger of the two ratios,
// where an axis on which the object has no extent gives none.
TEST_F(SectionWindowTest, ThePlacementFrameOfAStraightObjectScalesByItsOtherAxis) {
  const struct {
    const char* name;
    int32_t x1, y1, x2, y2;
    std::array<int32_t, 4> scaled;
  } cases[] = {
      {"upright", 0, -100, 0, 200, {0, -200, 0, 400}},
      {"lying", -100, 0, 200, 0, {-300, 0, 600, 0}},
      {"a point", 0, 0, 0, 0, {0, 0, 0, 0}},
      {"a box", -100, -100, 100, 200, {-600, -600, 600, 1200}},
  };
  for (const auto& c : cases) {
    gSurfSchnittInputMode = SurfSchnittInputMode::kStoredBox;
    gSurfSchnittTangentSide = -1;
    gPlaceOffsetX = gPlaceOffsetY = 0;
    gPlaceSrcX1 = c.x1, gPlaceSrcY1 = c.y1, gPlaceSrcX2 = c.x2, gPlaceSrcY2 = c.y2;
    gPlaceMaxAbsX = static_cast<float>(std::max(std::abs(c.x1), std::abs(c.x2)));
    gPlaceMaxAbsY = static_cast<float>(std::max(std::abs(c.y1), std::abs(c.y2)));
    RecordingBackend log;
    // The pointer 6 mm across and 4 mm up from the anchor.
    MoveSurfSchnittRubberBand(log, 600, 400);
    EXPECT_EQ((std::array<int32_t, 4>{gPlaceDstX1, gPlaceDstY1, gPlaceDstX2, gPlaceDstY2}), c.scaled) << c.name;
  }
}

TEST_F(SectionWindowTest, MovingThePointerMovesTheCrossAndTheLabelsWithShiftAndCtrlLocks) {
  frmSurfaceSchnitt& w = OpenWindow();
  SurfSchnittMouseMove(w, 100, 120, false, false);
  EXPECT_EQ(gSurfSchnittCrossPixelX, 100);
  EXPECT_EQ(gSurfSchnittCrossPixelY, 120);
  int32_t x = 0, y = 0;
  PixelToMillimeter(x, y, 100, 120);
  EXPECT_EQ(gSurfSchnittCursorX, x);
  EXPECT_EQ(w.lblKoordinateSchnitt[0]->text().toStdString(), SurfSchnittCoordinateTexts()[0]);
  SurfSchnittMouseMove(w, 200, 50, true, false);  // Shift: only y
  EXPECT_EQ(gSurfSchnittCrossPixelX, 100);
  EXPECT_EQ(gSurfSchnittCrossPixelY, 50);
  SurfSchnittMouseMove(w, 200, 90, false, true);  // Ctrl: only x
  EXPECT_EQ(gSurfSchnittCrossPixelX, 200);
  EXPECT_EQ(gSurfSchnittCrossPixelY, 50);
}

TEST_F(SectionWindowTest, TheHoverTimerSnapsOntoAnElementAndSpaceStepsToTheNext) {
  frmSurfaceSchnitt& w = OpenWindow();
  int32_t px = 0, py = 0;
  MillimeterToPixel(0, 0, px, py);
  int32_t x = 0, y = 0;
  PixelToMillimeter(x, y, px, py);
  const int32_t a = AddLine(x, y, x + 1000, y);
  const int32_t b = AddLine(x, y, x, y + 1000);
  DispatchSurfSchnittTool(w, 1007);  // picks: hover on
  // The keyboard on a section button before: once the search begins it is
  // the picture's, so Space steps there instead of pressing the button.
  w.cmdSchnittWechsel[1]->setFocus();
  ASSERT_EQ(w.focusWidget(), w.cmdSchnittWechsel[1]);
  SurfSchnittMouseMove(w, px + 1, py, false, false);
  SurfSchnittHoverTick(w, 5);  // pointer moved: clears the moved bit
  SurfSchnittHoverTick(w, 5);  // resting: searches
  EXPECT_EQ(gSurfSchnittSelectedElement, a);
  EXPECT_EQ(w.focusWidget(), w.picSurfSchnitt) << "the search began without the keyboard on the picture";
  EXPECT_EQ(gSurfSchnittCursorX, x);
  EXPECT_EQ(Panel(802), "Gerade");
  EXPECT_EQ(gSurfSchnittPickFlags & 7, 5);
  EXPECT_TRUE(SurfSchnittKeyPress(w, ' '));
  EXPECT_EQ(gSurfSchnittSelectedElement, b);
  // Far away: nothing.
  SurfSchnittMouseMove(w, px + 100, py + 100, false, false);
  SurfSchnittHoverTick(w, 5);
  SurfSchnittHoverTick(w, 5);
  EXPECT_EQ(gSurfSchnittSelectedElement, 0);
  EXPECT_EQ(Panel(802), "Nichts");
}

TEST_F(SectionWindowTest, ATypedPointActsAsAClickThereAndTabKeepsToTheAllowedBoxes) {
  frmSurfaceSchnitt& w = OpenWindow();
  gSurfSchnittRelOriginX = 1000;
  gSurfSchnittRelOriginY = -200;
  struct Case {
    int16_t box;
    const char* typed;
    int32_t x, y;
  } cases[] = {{1, "4,5", 1400, 300}, {0, "2*3,-1", 600, -100}, {3, "90,2", 600, 100}, {2, "0,10", 1000, 0}};
  for (const Case& c : cases) {
    const std::string current = w.lblKoordinateSchnitt[static_cast<size_t>(c.box)]->text().toStdString();
    ASSERT_TRUE(EnterSurfSchnittTypedPoint(w, c.box, c.typed, current)) << c.typed;
    EXPECT_EQ(gSurfSchnittRelOriginX, c.x) << c.typed;
    EXPECT_EQ(gSurfSchnittRelOriginY, c.y) << c.typed;
  }
  // A part that does not evaluate leaves the point where it is.
  const int32_t before = gSurfSchnittCursorX;
  EXPECT_FALSE(EnterSurfSchnittTypedPoint(w, 0, "2*(,1", "0 ,  0"));
  EXPECT_EQ(gSurfSchnittCursorX, before);
  // Only KA and PA allowed: Tab from KA goes to PA, "k" opens KA.
  gCoordinateModeMask = 0;
  const int16_t savedMask = gCoordinateModeMask;
  gCoordinateModeMask = 15;
  w.SwitchSurfSchnittCoordField(0, true, true, true);
  EXPECT_FALSE(w.txtKoordinateSchnitt[0]->isHidden());
  EXPECT_EQ(w.txtKoordinateSchnitt[0]->text(), w.lblKoordinateSchnitt[0]->text());
  w.txtKoordinateSchnitt_KeyPress(0, Qt::Key_Tab, "\t");
  EXPECT_TRUE(w.txtKoordinateSchnitt[0]->isHidden());
  EXPECT_FALSE(w.txtKoordinateSchnitt[1]->isHidden());
  w.txtKoordinateSchnitt_KeyPress(1, 'P', "p");
  EXPECT_FALSE(w.txtKoordinateSchnitt[3]->isHidden());
  EXPECT_TRUE(w.lblKoordinateSchnitt[0]->isHidden());
  gCoordinateModeMask = savedMask;
}

// A left click on a value label opens its field for typing, in the label's
// place with the label's text, all of it selected and with the focus; a
// right click leaves the label as it is.
TEST_F(SectionWindowTest, ALeftClickOnACoordinateLabelOpensItsFieldForTyping) {
  frmSurfaceSchnitt& w = OpenWindow();
  QLabel* label = w.lblKoordinateSchnitt[1];
  QLineEdit* field = w.txtKoordinateSchnitt[1];
  ASSERT_FALSE(label->isHidden());
  ASSERT_TRUE(field->isHidden());
  const QString shown = label->text();
  ASSERT_FALSE(shown.isEmpty());
  const auto click = [label](Qt::MouseButton button) {
    const QPointF at(label->width() / 2, label->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, label->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(label, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, label->mapToGlobal(at), button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(label, &release);
  };
  click(Qt::RightButton);
  EXPECT_TRUE(field->isHidden()) << "a right click opened the field";
  EXPECT_FALSE(label->isHidden());

  click(Qt::LeftButton);
  EXPECT_FALSE(field->isHidden()) << "the click on the label opened no field";
  EXPECT_TRUE(label->isHidden());
  EXPECT_TRUE(field->isEnabled());
  EXPECT_EQ(field->text(), shown);
  EXPECT_EQ(field->selectedText(), shown);
  EXPECT_EQ(w.focusWidget(), field);
  // The other field of the pair stays a label.
  EXPECT_TRUE(w.txtKoordinateSchnitt[0]->isHidden());
  EXPECT_FALSE(w.lblKoordinateSchnitt[0]->isHidden());
}

// The 3D-view tool of the section window opens the zone's 3D view whichever
// section is shown, the first one too.
TEST_F(SectionWindowTest, The3DViewToolOpensTheZoneViewFromEverySection) {
  frmSurfaceSchnitt& w = OpenWindow();
  for (int16_t shown : {int16_t{0}, int16_t{1}}) {
    gZoneSectionIndex = gZoneSectionShown = shown;
    windows.calls.clear();
    DispatchSurfSchnittTool(w, 1110);
    EXPECT_NE(std::find(windows.calls.begin(), windows.calls.end(), "ShowSurfaceView"), windows.calls.end())
        << "section " << shown;
  }
}

TEST_F(SectionWindowTest, SectionButtonsStopAtTheEndsAndClosingEndsTheFunction) {
  frmSurfaceSchnitt& w = OpenWindow();
  w.cmdSchnittWechsel_Click(0);  // "<" on the first: nothing
  EXPECT_EQ(gZoneSectionShown, 0);
  EXPECT_EQ(gSurfSchnittSection, 1);
  w.cmdSchnittWechsel_Click(1);
  EXPECT_EQ(gZoneSectionShown, 1);
  EXPECT_EQ(gSurfSchnittSection, 2);
  w.cmdSchnittWechsel_Click(1);  // ">" on the last: nothing
  EXPECT_EQ(gZoneSectionShown, 1);
  DispatchSurfSchnittTool(w, 1006);
  gSurfSchnittFunctionRunning = 1;
  w.cmdSchnittWechsel_Click(0);  // refused while a function runs
  EXPECT_EQ(gZoneSectionShown, 1);
  w.close();
  EXPECT_EQ(gSurfSchnittOpen, 0);
  EXPECT_EQ(gSurfSchnittFunctionRunning, 0);
  EXPECT_EQ(gSurfSchnittFunction, 0);
  EXPECT_EQ(gSurfSchnittPickFlags, 0);
  EXPECT_FALSE(w.hoverTimer->isActive());
}

// Switching sections marks the old section's element in its colour and the
// new one cyan in the drawing, each read back from the store's file; an
// element the store cannot bring in (its file gone) is not painted, though
// the block in memory holds other elements at the same places.
TEST_F(SectionWindowTest, TheSectionMarksPaintTheirOwnElementsOrNone) {
  // The drawing's frame, its primitives logged, in force while it lives.
  class LoggingFrame final : public NullDrawFrame {
   public:
    LoggingFrame() { DrawFramePort().Install(this); }
    ~LoggingFrame() override { DrawFramePort().Install(&DefaultTestPorts().frame); }
    DrawDevice* hDC() override { return &log; }
    RecordingBackend log;
  };
  frmSurfaceSchnitt& w = OpenWindow();
  folders.CopyProgramDataFile("RUNTIME.ERR");
  // The sections' elements lie in block 0; lines elsewhere fill two more
  // blocks, their places in the last block those of the sections' elements.
  constexpr int32_t kBlock = 256;
  ASSERT_EQ(gElementStore.blockLength, kBlock);
  ASSERT_EQ(gElementStore.blocksInMemory, 2);
  ElementAt(zone + 1).color = 0x00FF00;
  gElementStore.MarkCurrentBlockChanged();
  while (gElementCount < 2 * kBlock + 10) {
    ElementRecord line;
    line.type = kElLine;
    line.layer = 1;
    line.visible = -1;
    line.color = 0x0000FF;
    line.x1 = line.y1 = 5000;
    line.x2 = line.y2 = 6000;
    AppendElement(line);
  }
  struct Case {
    const char* what;
    bool pullFile;
    std::vector<int64_t> colours;  // of the lines painted
  };
  const Case cases[] = {
      {"read back from the file", false, {0x00FF00, 0xFFFF00}},
      {"the file gone", true, {}},
  };
  LoggingFrame frame;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Block 2 current, block 1 held and changed, block 0 only in the file.
    ElementAt(kBlock).x1 = 5000;
    gElementStore.MarkCurrentBlockChanged();
    ElementAt(2 * kBlock);
    ASSERT_EQ(gElementStore.currentBlock, 2);
    if (c.pullFile) CloseTempFile(gElementStore.tempFileHandle, 0, 0, 0);
    ui.boxes.clear();
    frame.log.Clear();
    w.MarkZoneSectionInDrawing(zone + 1, zone + 2);
    std::vector<int64_t> colours;
    for (const RecordedCall& call : frame.log.Named("WinLongLineVE")) colours.push_back(call.Int(4));
    EXPECT_EQ(colours, c.colours);
    if (c.pullFile) {
      EXPECT_TRUE(frame.log.calls.empty());
      EXPECT_FALSE(ui.boxes.empty());  // the store told the user why
      gElementStore.tempFileHandle = 0;  // closed already
    } else {
      EXPECT_TRUE(ui.boxes.empty());
    }
  }
}

// The function keys pressed on the picture reach the window's key handling;
// a plain letter there switches nothing.
TEST_F(SectionWindowTest, FunctionKeysPressedOnThePictureSwitchTheSnaps) {
  frmSurfaceSchnitt& w = OpenWindow();
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    int16_t flags;
  } cases[] = {{Qt::Key_A, Qt::NoModifier, 0},
               {Qt::Key_F2, Qt::NoModifier, 1},
               {Qt::Key_F9, Qt::NoModifier, 1 | 2},
               {Qt::Key_F9, Qt::ControlModifier, 1 | 2 | 8}};
  for (const Case& c : cases) {
    QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
    QApplication::sendEvent(w.picSurfSchnitt, &press);
    QKeyEvent release(QEvent::KeyRelease, c.key, c.modifiers);
    QApplication::sendEvent(w.picSurfSchnitt, &release);
    EXPECT_EQ(gGridFlags & (1 | 2 | 8), c.flags) << c.key << " " << c.modifiers.toInt();
  }
  // F1 down is kept for the help its release shows.
  gHelpKeyDown = 0;
  QKeyEvent help(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(w.picSurfSchnitt, &help);
  EXPECT_EQ(gHelpKeyDown, -1) << "F1 pressed on the picture was not taken as the help key";
  gHelpKeyDown = 0;
}

// The help viewer's calls: the command (contents or a topic) and the topic.
class SectionHelpRecorder final : public HelpViewer {
 public:
  void HtmlHelp(const std::string&, int32_t command, int32_t data) override { calls.push_back({command, data}); }
  std::vector<std::pair<int32_t, int32_t>> calls;
};

// F1 let go in the section window: the tool under the pointer is the help
// topic, else the running function's over the picture; with neither, and
// in a window that is not active, the help contents.
TEST_F(SectionWindowTest, F1ShowsTheTopicOfTheToolOrFunctionAndElseTheContents) {
  frmSurfaceSchnitt& w = OpenWindow();
  SectionHelpRecorder help;
  ScopedPort<HelpViewer> helpScope(HelpViewerPort(), &help);
  struct Case {
    const char* what;
    int32_t tool;
    bool overPicture, active;
    int32_t function;
    std::pair<int32_t, int32_t> call;
  } cases[] = {{"tool under the pointer", 1012, false, true, 0, {kHelpContext, 1012}},
               {"function over the picture", 0, true, true, 1028, {kHelpContext, 1028}},
               {"nothing under the pointer", 0, false, true, 1028, {kHelpDisplayToc, 0}},
               {"window not active", 1012, true, false, 1028, {kHelpDisplayToc, 0}}};
  for (const Case& c : cases) {
    help.calls.clear();
    gSurfSchnittFunction = c.function;
    gHelpKeyDown = -1;
    SurfSchnittKeyUp(w, kSurfKeyF1, false, false, false, c.tool, c.overPicture, c.active, true);
    ASSERT_EQ(help.calls.size(), 1u) << c.what;
    EXPECT_EQ(help.calls[0].first, c.call.first) << c.what;
    if (c.call.first == kHelpContext) {
      EXPECT_EQ(help.calls[0].second, c.call.second) << c.what;
    }
    EXPECT_EQ(gHelpKeyDown, 0);
  }
  gSurfSchnittFunction = 0;
}

TEST_F(SectionWindowTest, KeysSwitchSnapGridAndConstructionSnap) {
  frmSurfaceSchnitt& w = OpenWindow();
  EXPECT_TRUE(SurfSchnittKeyDown(w, kSurfKeyF2, false, false, false));
  EXPECT_EQ(gGridFlags & 1, 1);
  EXPECT_TRUE(SurfSchnittKeyDown(w, kSurfKeyF9, false, false, false));
  EXPECT_EQ(gGridFlags & 2, 2);
  EXPECT_TRUE(SurfSchnittKeyDown(w, kSurfKeyF9, false, true, false));
  EXPECT_EQ(gGridFlags & 8, 8);
  EXPECT_EQ(gSurfSchnittPickFlags, 1);
  EXPECT_TRUE(SurfSchnittKeyDown(w, kSurfKeyF9, false, true, false));
  EXPECT_EQ(gGridFlags & 8, 0);
  EXPECT_EQ(gSurfSchnittPickFlags, 0);
  EXPECT_TRUE(SurfSchnittKeyDown(w, kSurfKeyF1, false, false, false));
  EXPECT_EQ(gHelpKeyDown, -1);
  EXPECT_FALSE(SurfSchnittKeyDown(w, kSurfKeyF11, false, false, false));
}

TEST_F(SectionWindowTest, ThePickedSectionOpensAtAQuarterOfTheMainWindowAt9000By6750Twips) {
  QWidget main;
  main.setGeometry(200, 100, 800, 600);
  QtSurfaceWindows qt(&main);
  SurfaceWindowsPort().Install(&qt);
  OpenSurfSchnittForSection(ElementAt(zone + 2));
  SurfaceWindowsPort().Install(&windows);
  frmSurfaceSchnitt* w = qt.sectionWindow();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->loaded());
  const QRect frame = main.frameGeometry();
  EXPECT_EQ(w->geometry().left(), frame.left() + frame.width() / 4);
  EXPECT_EQ(w->geometry().top(), frame.top() + frame.height() / 4);
  EXPECT_EQ(w->geometry().width(), 600);
  EXPECT_EQ(w->geometry().height(), 450);
  EXPECT_EQ(gSurfSchnittSection, 2);
  EXPECT_EQ(gSurfSchnittOpen, -1);
  EXPECT_TRUE(w->isEnabled());
  // The zone routines' status texts go to the open window.
  qt.SetStatusTitleAndPrompt("T", "P");
  EXPECT_EQ(qt.StatusText(800), "T");
  EXPECT_EQ(qt.StatusText(801), "P");
  w->close();
  EXPECT_EQ(gSurfSchnittOpen, 0);
}

TEST_F(SectionWindowTest, ResizingKeepsAZoomedViewAndRefitsTheFullView) {
  frmSurfaceSchnitt& w = OpenWindow();
  const int32_t fullWidth = gSurfSchnittViewXMax - gSurfSchnittViewXMin;
  w.resize(700, 500);
  QApplication::processEvents();
  EXPECT_FALSE(SurfSchnittZoomed());
  EXPECT_EQ(gSurfSchnittViewXMax - gSurfSchnittViewXMin, fullWidth);
  {
    // The strip sits at the bottom of the client area at its full width; the
    // picture starts at the corner, stays above the strip and, in the full
    // view, fills the client area in the direction that limits the scale.
    const QWidget* box = w.picSizeSurfSchnitt;
    const QRect strip = w.picSurfSchnittStatus2->geometry();
    const QRect picture = w.picSurfSchnitt->geometry();
    EXPECT_EQ(strip, QRect(0, box->height() - strip.height(), box->width(), strip.height()));
    const int drawingHeight = box->height() - strip.height();
    EXPECT_EQ(picture.topLeft(), QPoint(0, 0));
    EXPECT_LE(picture.width(), box->width());
    EXPECT_LE(picture.height(), drawingHeight) << "the picture runs under the coordinate strip";
    EXPECT_TRUE(std::abs(picture.width() - box->width()) <= 1 || std::abs(picture.height() - drawingHeight) <= 1)
        << picture.width() << "x" << picture.height() << " in " << box->width() << "x" << drawingHeight;
    EXPECT_EQ(ControlOverlapProblems(w), std::vector<std::string>{});
  }
  gSurfSchnittViewStack[2] = {0, 0, 4000, -2000};
  ZoomSurfSchnittView(w, 1, 696);
  ASSERT_TRUE(SurfSchnittZoomed());
  EXPECT_TRUE(w.ZoomChecked());
  const int32_t visW = gSurfSchnittViewXMax - gSurfSchnittViewXMin;
  const int32_t visH = gSurfSchnittViewYMax - gSurfSchnittViewYMin;
  const int32_t top = gSurfSchnittViewYMax, left = gSurfSchnittViewXMin;
  const float scale = gSurfSchnittScale;
  w.resize(500, 400);
  QApplication::processEvents();
  EXPECT_TRUE(SurfSchnittZoomed());
  EXPECT_EQ(gSurfSchnittViewXMax - gSurfSchnittViewXMin, visW);
  EXPECT_EQ(gSurfSchnittViewYMax - gSurfSchnittViewYMin, visH);
  EXPECT_EQ(gSurfSchnittViewXMin, left);
  EXPECT_EQ(gSurfSchnittViewYMax, top);
  EXPECT_LT(gSurfSchnittScale, scale);
  // Tool 1002 goes back to the full view and unchecks.
  DispatchSurfSchnittTool(w, 1002);
  EXPECT_FALSE(SurfSchnittZoomed());
  EXPECT_FALSE(w.ZoomChecked());
}

TEST_F(SectionWindowTest, TheHighlightPaintsAWholePolygonRunAndTakesItBack) {
  frmSurfaceSchnitt& w = OpenWindow();
  const std::string common = "element 4 layer=1 visible=-1 section=-1 zoneId=4 zoneSection=1 color=65280 ";
  const int32_t first = Add({common + "runSeq=1 x1=0 y1=-1000 x2=800 y2=-1000",
                             common + "runSeq=2 x1=800 y1=-1000 x2=800 y2=-3000",
                             common + "runSeq=3 x1=800 y1=-3000 x2=0 y2=-3000"});
  RedrawSurfSchnittView(w);
  const QImage plain = w.picSurfSchnitt->PersistentImage().copy();
  const auto count = [](const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour ? 1 : 0;
    return n;
  };
  const QRgb selection = qRgb(gSelectionColor & 0xFF, (gSelectionColor >> 8) & 0xFF, (gSelectionColor >> 16) & 0xFF);
  gSurfSchnittPickKind = 4;
  // The hover search highlights the run it found.
  gSurfSchnittCursorX = 800;
  gSurfSchnittCursorY = -3000;
  gSurfSchnittPickFlags = 1;
  gSurfSchnittSelectedElement = first + 1;
  EXPECT_EQ(SurfSchnittHoverSearchAndSnap(w), first + 2);
  const QImage lit = w.picSurfSchnitt->PersistentImage().copy();
  // Every segment of the run changes colour, not only the one found.
  const QRgb green = qRgb(0, 255, 0);
  ASSERT_GT(count(plain, green), 60);
  EXPECT_LT(count(lit, green), 10);
  EXPECT_GT(count(lit, selection), count(plain, selection));
  // A move of 10 pixels or more takes the highlight back: the image is the
  // plain one again.
  SurfSchnittMouseMove(w, gSurfSchnittMovePixelX + 40, gSurfSchnittMovePixelY + 40, false, false);
  EXPECT_EQ(gSurfSchnittSelectedElement, 0);
  EXPECT_EQ(w.picSurfSchnitt->PersistentImage(), plain);
}

// The drawing commands the section window shares with the main window reach
// its pick through the geometry view: their highlight paints the section's
// element in the selection colour and takes it back, keeping the pick they
// still need, and their busy spell stops the hover search and starts it
// again as it was; the main window's pick stays as it is.
TEST_F(SectionWindowTest, TheSharedCommandsSwitchTheSectionWindowsHighlightAndHoverSearch) {
  frmSurfaceSchnitt& w = OpenWindow();
  const int32_t line = Add({"element 1 layer=1 visible=-1 section=-1 zoneId=4 zoneSection=1 color=65280 "
                            "x1=0 y1=-1000 x2=2400 y2=-1000"});
  RedrawSurfSchnittView(w);
  const QImage plain = w.picSurfSchnitt->PersistentImage().copy();
  const auto count = [](const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour ? 1 : 0;
    return n;
  };
  const QRgb green = qRgb(0, 255, 0);
  const QRgb selection = qRgb(gSelectionColor & 0xFF, (gSelectionColor >> 8) & 0xFF, (gSelectionColor >> 16) & 0xFF);
  ASSERT_GT(count(plain, green), 10);
  gSelectedElement = 7;  // the main window's pick
  using Call = void (GeometryViewHooks::*)(int16_t);
  const struct {
    const char* name;
    Call call;
  } entries[] = {{"HighlightSelectedElement", &GeometryViewHooks::HighlightSelectedElement},
                 {"HighlightSurfSchnittSelection", &GeometryViewHooks::HighlightSurfSchnittSelection}};
  for (const auto& e : entries) {
    SCOPED_TRACE(e.name);
    gSurfSchnittSelectedElement = line;
    (GeometryView().*e.call)(1);
    const QImage lit = w.picSurfSchnitt->PersistentImage().copy();
    EXPECT_LT(count(lit, green), count(plain, green) / 4) << "the element is not highlighted";
    EXPECT_GT(count(lit, selection), count(plain, selection));
    EXPECT_EQ(gSurfSchnittSelectedElement, line);
    (GeometryView().*e.call)(0);
    EXPECT_EQ(count(w.picSurfSchnitt->PersistentImage(), green), count(plain, green)) << "the highlight stays";
    EXPECT_EQ(gSurfSchnittSelectedElement, line) << "the pick the command needs is gone";
    EXPECT_EQ(gSelectedElement, 7);
  }
  // The hover search on, a candidate highlighted: the busy spell stops it and
  // gives it back.
  gSurfSchnittPickFlags = 5;
  w.hoverTimer->start();
  GeometryView().SuspendHoverSearch();
  EXPECT_EQ(gSurfSchnittPickFlags, 0);
  EXPECT_FALSE(w.hoverTimer->isActive());
  GeometryView().ResumeHoverSearch();
  EXPECT_EQ(gSurfSchnittPickFlags, 5);
  EXPECT_TRUE(w.hoverTimer->isActive());
  EXPECT_EQ(GeometryView().SelectedElement(), line);
}

TEST_F(SectionWindowTest, TwoClicksOfTheWindowFunctionZoomAndTool1002GoesBack) {
  // Whatever pointer stood before the window opened: the busy pointer of its
  // opening and of the zoom must not outlive them.
  const QCursor* pointerBefore = QApplication::overrideCursor();
  frmSurfaceSchnitt& w = OpenWindow();
  EXPECT_EQ(QApplication::overrideCursor(), pointerBefore) << "the busy pointer stayed after the opening";
  DispatchSurfSchnittTool(w, 1019);
  EXPECT_EQ(Panel(800), "AUSSCHNITT");
  SurfSchnittMouseMove(w, 100, 100, false, false);
  HandleSurfSchnittClick(w);
  EXPECT_EQ(gSurfSchnittFunctionRunning, 1);
  EXPECT_EQ(Panel(801), "Zweite Ecke wählen");
  const int32_t x1 = gSurfSchnittCursorX, y1 = gSurfSchnittCursorY;
  SurfSchnittMouseMove(w, 200, 160, false, false);
  const int32_t x2 = gSurfSchnittCursorX, y2 = gSurfSchnittCursorY;
  HandleSurfSchnittClick(w);
  EXPECT_TRUE(SurfSchnittZoomed());
  EXPECT_TRUE(w.ZoomChecked());
  EXPECT_EQ(QApplication::overrideCursor(), pointerBefore) << "the busy pointer stayed after the zoom";
  EXPECT_EQ(gSurfSchnittFunctionRunning, 0);
  EXPECT_EQ(Panel(801), "Erste Ecke wählen");
  // The window asked for lies inside the view shown.
  EXPECT_LE(gSurfSchnittViewXMin, x1);
  EXPECT_GE(gSurfSchnittViewXMax, x2);
  EXPECT_LE(gSurfSchnittViewYMin, y2);
  EXPECT_GE(gSurfSchnittViewYMax, y1);
  DispatchSurfSchnittTool(w, 1002);
  EXPECT_FALSE(SurfSchnittZoomed());
  DispatchSurfSchnittTool(w, 1002);  // back to the stored zoomed view
  EXPECT_TRUE(SurfSchnittZoomed());
  EXPECT_EQ(QApplication::overrideCursor(), pointerBefore);
}

// With ZARN_SURFACE_SCREENSHOTS naming a folder: the window over a section
// of an imported surface, with the cross, a line's rubber band and the
// information panel, written as PNG for a person to look at.
TEST_F(SectionWindowTest, WritesTheSectionWindowWhenAskedTo) {
  const char* dir = std::getenv("ZARN_SURFACE_SCREENSHOTS");
  if (dir == nullptr) GTEST_SKIP() << "ZARN_SURFACE_SCREENSHOTS names no folder";
  std::string text;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) {
      const double z = -20 + 8 * std::sin(x / 8.0) * std::cos(y / 10.0);
      text += std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) + "\r\n";
    }
  class Keep final : public SurfaceImportDialogs {
    void ShowFrmSurface() override {}
    void ShowFrmSurfImport() override {}
  } keep;
  const int32_t first = gElementCount;
  ImportSurfacePointFile(WriteFile("surface.txt", text), keep);
  int32_t section = 0;
  for (int32_t i = first; i < gElementCount && section == 0; ++i)
    if (ElementAt(i).type == kElZoneSection) section = i + 10 < gElementCount ? i : 0;
  for (int32_t i = first; i < gElementCount; ++i)
    if (ElementAt(i).type == kElZoneSection) {
      section = i;
      if (ElementAt(i).zoneSection >= 5) break;
    }
  ASSERT_GT(section, 0);
  OpenSurfSchnittForSection(ElementAt(section));
  window = std::make_unique<frmSurfaceSchnitt>(nullptr);
  window->noticesShown = false;
  window->setGeometry(50, 50, 600, 450);
  window->show();
  window->Form_Load();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  gSurfSchnittViewStack[2] = {-500, 500, 7000, -3500};
  ZoomSurfSchnittView(*window, 1, 596);
  DispatchSurfSchnittTool(*window, 1012);
  int32_t px = 0, py = 0;
  MillimeterToPixel(1000, -1500, px, py);
  SurfSchnittMouseMove(*window, px, py, false, false);
  HandleSurfSchnittClick(*window);
  gSurfSchnittAnchorX = gSurfSchnittCursorX;
  gSurfSchnittAnchorY = gSurfSchnittCursorY;
  gSurfSchnittFunctionRunning = 1;
  gSurfSchnittRubberEndX = gSurfSchnittCursorX;
  gSurfSchnittRubberEndY = gSurfSchnittCursorY;
  SurfSchnittMouseMove(*window, px + 180, py - 90, false, false);
  window->SetInfoVisible(true);
  window->SetInfo("Nichts");
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_TRUE(window->grab().save(QString::fromUtf8(dir) + "/frmSurfaceSchnitt.png"));
}

}  // namespace
