// The surface 3D view's logic: the labels, the steps of the ribbon buttons,
// the held-button repeat on a fake clock, the background keys, the wireframe
// calls, the axis cross and the grid dialog's resolution.
#include <gtest/gtest.h>

#include <vector>

#include "core/drawing_state.h"
#include "files/state.h"
#include "model3d/zones/surface_projection.h"
#include "model3d/zones/surface_view.h"
#include "surface_fixture.h"
#include "support/test_ports.h"

namespace {

// A clock that fires the timer when time passes; redraws take no time.
class FakeClock final : public RepeatTimer {
 public:
  void Start(int ms) override {
    interval = ms;
    due = now + ms;
    running = true;
  }
  void Stop() override { running = false; }
  // Advances to t, firing the timer as often as it comes due.
  template <typename Fire>
  void RunUntil(int t, Fire fire) {
    while (running && due <= t) {
      now = due;
      due = now + interval;
      fire();
    }
    now = t;
  }
  int now = 0, due = 0, interval = 0;
  bool running = false;
};

class FakeViewWindow final : public SurfaceViewWindow {
 public:
  void Redraw() override { redraws.push_back(gSurfaceViewAngles[0]); }
  void SetScrollEnabled(bool enabled) override { scrollEnabled = enabled; }
  void CentreScrollBars() override { ++centred; }
  bool BackgroundBlack() override { return black; }
  void SetBackgroundBlack(bool b) override {
    black = b;
    ++backgroundChanges;
  }
  void ShowGrid3D() override { ++grid3d; }
  void ReleaseButton(int) override {}
  std::vector<int16_t> redraws;
  bool scrollEnabled = false, black = true;
  int centred = 0, backgroundChanges = 0, grid3d = 0;
};

class SurfaceViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSurfaceState();
    InitSurfaceViewState();
    gSurfaceSectionLinesLast = 0;  // a grid is present
  }
  void TearDown() override { ResetSurfaceState(); }
  FakeClock clock;
  FakeViewWindow window;
  SurfaceViewControl control{window, clock};
};

TEST_F(SurfaceViewTest, LabelsAtLoadAndAfterTheAngleButtons) {
  EXPECT_EQ(SurfaceViewLabelTexts(), (std::array<std::string, 4>{"15", "0", "15", "100"}));
  control.Click(0, true);
  EXPECT_EQ(SurfaceViewLabelTexts()[0], "20");
  EXPECT_EQ(gSurfaceViewAngles[0], 340);
  control.Click(1, true);
  control.Click(1, true);
  EXPECT_EQ(SurfaceViewLabelTexts()[0], "10");
  control.Click(3, true);
  EXPECT_EQ(gSurfaceViewAngles[1], 355);
  control.Click(10, true);
  EXPECT_EQ(gSurfaceViewAngles[2], 0);
  EXPECT_EQ(window.redraws.size(), 5u);
}

TEST_F(SurfaceViewTest, ZoomStepsStayBetweenATenthAndTenAndThePanFollowsAboveOne) {
  for (double expected : {1.1, 1.2, 1.3}) {
    control.Click(6, true);
    EXPECT_DOUBLE_EQ(gSurfaceViewZoom[0], expected);
  }
  EXPECT_EQ(SurfaceViewLabelTexts()[3], "130");
  EXPECT_TRUE(window.scrollEnabled);
  for (int i = 0; i < 3; ++i) control.Click(7, true);
  EXPECT_DOUBLE_EQ(gSurfaceViewZoom[0], 1.0);
  EXPECT_FALSE(window.scrollEnabled);
  EXPECT_GE(window.centred, 1);
  gSurfaceViewZoom = {10, 10, 10};
  control.Click(6, true);
  EXPECT_DOUBLE_EQ(gSurfaceViewZoom[2], 10);
  gSurfaceViewZoom = {0.1, 0.1, 0.1};
  control.Click(7, true);
  EXPECT_DOUBLE_EQ(gSurfaceViewZoom[1], 0.1);
}

TEST_F(SurfaceViewTest, AHeldButtonRepeatsAfter300MsThenEvery100AndAClickStepsOnce) {
  // A click released before 300 ms: one step, from the click.
  control.MouseDown(1);
  clock.RunUntil(250, [&] { control.Tick(); });
  control.MouseUp();
  control.Click(1, true);
  EXPECT_EQ(gSurfaceViewAngles[0], 350);

  // Held for 560 ms: steps at 300, 400 and 500; the release adds none.
  control.MouseDown(1);
  clock.RunUntil(clock.now + 560, [&] { control.Tick(); });
  EXPECT_EQ(clock.interval, kRepeatNextMs);
  control.MouseUp();
  control.Click(1, true);
  EXPECT_EQ(gSurfaceViewAngles[0], 5);
  EXPECT_EQ(window.redraws, (std::vector<int16_t>{350, 355, 0, 5}));
  EXPECT_FALSE(clock.running);

  // Without a grid nothing repeats and nothing steps.
  gSurfaceSectionLinesLast = -1;
  control.MouseDown(0);
  EXPECT_FALSE(clock.running);
  control.Click(0, true);
  EXPECT_EQ(gSurfaceViewAngles[0], 5);
}

// The button let go where the window did not see it (the window closed or
// lost the pointer on the press): the mouse says it is up, and the repeat
// ends at its next step as at the release; held on the device, it goes on.
TEST_F(SurfaceViewTest, SurfaceViewRibbonHeldLetGoWhereTheWindowCannotSeeItStopsRepeating) {
  SettableInputDevices& mouse = DefaultTestPorts().inputs;
  mouse.ForgetAsks();
  mouse.Set(1, DeviceHold::kDown);
  mouse.Set(32, DeviceHold::kUp);
  control.MouseDown(1);
  clock.RunUntil(450, [&] { control.Tick(); });
  EXPECT_EQ(window.redraws, (std::vector<int16_t>{350, 355}));
  mouse.Set(1, DeviceHold::kUp);
  clock.RunUntil(1000, [&] { control.Tick(); });
  EXPECT_EQ(window.redraws, (std::vector<int16_t>{350, 355}));
  EXPECT_FALSE(clock.running);
  EXPECT_GT(mouse.AsksOf(PressHeldState::kSurfaceViewRibbon), 0u) << "the button's hold never asked under its own state";
  // Held by Space on the focused button, the left button up: it repeats.
  mouse.Set(32, DeviceHold::kDown);
  control.MouseDown(1);
  clock.RunUntil(clock.now + 450, [&] { control.Tick(); });
  EXPECT_EQ(window.redraws.size(), 4u);
  control.MouseUp();
  mouse.Set(1, DeviceHold::kUnknown);
  mouse.Set(32, DeviceHold::kUnknown);
}

TEST_F(SurfaceViewTest, SAndWSetTheBackgroundOnlyWhenItChanges) {
  EXPECT_TRUE(control.KeyPress('s'));
  EXPECT_EQ(window.backgroundChanges, 0);
  EXPECT_TRUE(window.redraws.empty());
  EXPECT_TRUE(control.KeyPress('W'));
  EXPECT_FALSE(window.black);
  EXPECT_EQ(window.redraws.size(), 1u);
  EXPECT_TRUE(control.KeyPress('S'));
  EXPECT_TRUE(window.black);
  EXPECT_FALSE(control.KeyPress('x'));
  control.Click(13, true);
  EXPECT_FALSE(window.black);
  control.Click(14, true);
  EXPECT_EQ(window.grid3d, 1);
  control.Click(12, true);
  EXPECT_EQ(gSurfaceViewShowSections, -1);
  control.Click(12, false);
  EXPECT_EQ(gSurfaceViewShowSections, 0);
}

class RecordingSink final : public WireframeSink {
 public:
  void MoveTo(int32_t x, int32_t y) override { calls.push_back("M" + std::to_string(x) + "," + std::to_string(y)); }
  void LineTo(int32_t x, int32_t y) override { calls.push_back("L" + std::to_string(x) + "," + std::to_string(y)); }
  std::vector<std::string> calls;
};

TEST_F(SurfaceViewTest, WireframeMovesOnlyWhereALineDoesNotGoOnAndSkipsLinesBeyondOneEdge) {
  gSurfaceGrid.assign(4, SurfaceGridPointRecord{});
  gSurfaceGrid[0].px = 1, gSurfaceGrid[1].px = 2, gSurfaceGrid[2].px = 3, gSurfaceGrid[3].px = 4;
  gSurfaceGrid[2].clip = 1;
  gSurfaceGrid[3].clip = 1 | 8;
  struct WireframeCase {
    const char* name;
    std::vector<SurfaceGridLineRecord> lines;
    std::vector<std::string> calls;
  };
  const std::vector<WireframeCase> cases = {
      {"a chain from point 0", {{0, 1}, {1, 2}, {2, 3}, {0, 2}, {3, 0}},
       {"M1,0", "L2,0", "L3,0", "M1,0", "L3,0", "M4,0", "L1,0"}},
      // Nothing has been drawn before the first line, so it always starts
      // with a move, whichever point it leaves from.
      {"the first line leaves point 1", {{1, 0}, {0, 2}, {1, 2}}, {"M2,0", "L1,0", "L3,0", "M2,0", "L3,0"}},
  };
  for (const WireframeCase& c : cases) {
    RecordingSink sink;
    TraceWireframe(c.lines, static_cast<int32_t>(c.lines.size()) - 1, sink);
    EXPECT_EQ(sink.calls, c.calls) << c.name;
  }
}

TEST_F(SurfaceViewTest, TheDefaultAxisCrossDrawsXLastFromItsCorner) {
  SetSurfaceViewPicture(400, 300);
  gSurfaceViewScale = 0.37;
  gSurfaceViewPanX = 55;
  const SurfaceAxisCross cross = ComputeSurfaceAxisCross(gSurfaceViewAngles);
  EXPECT_EQ(cross.order, (std::array<int, 3>{2, 3, 1}));
  EXPECT_EQ(cross.px[0], 18);
  EXPECT_EQ(cross.py[0], 300 - 18);
  EXPECT_EQ(cross.px[1], 18 + 14);  // 15 cos 15 degrees
  EXPECT_EQ(gSurfaceViewPanX, 55);
  gSurfaceViewAngles = {0, 0, 0};
  EXPECT_EQ(ComputeSurfaceAxisCross(gSurfaceViewAngles).order, (std::array<int, 3>{1, 2, 3}));
}

TEST(Grid3DResolutionTest, EntriesBecomeHundredthsWithinTheLimits) {
  struct Case {
    double mm;
    int16_t r;
  };
  for (const Case& c : {Case{0, 1}, Case{0.004, 1}, Case{0.005, 1}, Case{2.5, 250}, Case{500, 32000}, Case{0.016, 2}})
    EXPECT_EQ(Grid3DResolutionOfEntry(c.mm), c.r) << c.mm;
}

class GridResolutionStoreTest : public SurfaceTest {};

TEST_F(GridResolutionStoreTest, TheZoneElementInTheDrawingTakesTheNewResolution) {
  const int32_t z = Add({"element 31 layer=2 zoneId=3 x1=0 y1=0 x2=100 y2=100",
                         "element 31 layer=2 zoneId=3 x1=0 y1=0 x2=100 y2=100"});
  gCurrentZoneElement = ElementAt(z);
  gDrawingModified = 0;
  StoreZoneGridResolution(120);
  EXPECT_EQ(gSurfaceGridResolution, 120);
  EXPECT_EQ(gCurrentZoneElement.word112, 120);
  EXPECT_EQ(ElementAt(z).word112, 120);
  EXPECT_EQ(ElementAt(z + 1).word112, 0);  // only the first one
  EXPECT_EQ(gDrawingModified, -1);
  gDrawingModified = 0;
  StoreZoneGridResolution(120);
  EXPECT_EQ(gDrawingModified, 0);
  gCurrentZoneElement.word112 = 0;
  gSurfaceGridResolution = 77;
  TakeZoneGridResolution();
  EXPECT_EQ(gSurfaceGridResolution, 77);
}

}  // namespace
