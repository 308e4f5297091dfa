// The OpenGL model view's scene without a window: turns, presets, zoom,
// background, mouse turning, frustum, viewport, matrix, labels and the
// held-button repeat of the ribbon.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/test_ports.h"
#include "core/geometry/mesh_matrix.h"
#include "model3d/glview/gl_view_scene.h"
#include "model3d/stl/stl_position.h"
#include "model3d/zones/surface_state.h"

namespace {

// Checks the model view by plain calls and worked values, with no window or GL context. The view
// angles and the turning step are globals that the scene's buttons and mouse turns change and the
// matrix and label functions read, so a test sets them before such a call. Zoom, background and
// the mouse turn's state belong to the scene. The ribbon tests put a control over that scene and
// hand it one recorder as both window and timer, so a single list shows the order of its calls.
struct Angles {
  float x, y, z;
};

void SetViewAngles(Angles a) { gStlPositionAngleX = a.x, gStlPositionAngleY = a.y, gStlPositionAngleZ = a.z; }

void ExpectViewAngles(Angles want, const std::string& what) {
  EXPECT_FLOAT_EQ(gStlPositionAngleX, want.x) << what;
  EXPECT_FLOAT_EQ(gStlPositionAngleY, want.y) << what;
  EXPECT_FLOAT_EQ(gStlPositionAngleZ, want.z) << what;
}

// The scene is new for each test, but the angles and the step outlive it. They are put back before
// and after, so neither an earlier test's turn nor a changed step reaches the next one.
class GlViewSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetViewAngles({0, 0, 0});
    gSurfaceViewStep = 5;
  }
  void TearDown() override {
    SetViewAngles({0, 0, 0});
    gSurfaceViewStep = 5;
  }
  GlViewScene scene;
};

TEST_F(GlViewSceneTest, LoadTakesTheNegatedMachiningPosition) {
  ElementRecord zone;
  // Each angle becomes 360 less the zone's, kept below 360: 0 stays 0, 90 gives 270 and 350 gives
  // 10. The values set next all differ from what a load leaves, so a reset that did not happen
  // would show.
  zone.stlRotX = 0, zone.stlRotY = 90, zone.stlRotZ = 350;
  scene.zoom = 3;
  scene.whiteBackground = -1;
  scene.rotating = -1;
  gSurfaceViewStep = 15;
  scene.Load(zone);
  ExpectViewAngles({0, 270, 10}, "load");
  EXPECT_EQ(gSurfaceViewStep, 5);
  EXPECT_FLOAT_EQ(scene.zoom, 1);
  EXPECT_EQ(scene.whiteBackground, 0);
  EXPECT_EQ(scene.rotating, 0);
}

TEST_F(GlViewSceneTest, RibbonButtonsTurnWrapAndPreset) {
  // Buttons 0 to 5 add or take off the step on one axis and wrap into 0 up to 360: 2 - 5 gives
  // 357, and 355 + 10 gives 5. Buttons 6 to 11 replace all three angles, whatever they were
  // before.
  struct Case {
    int button;
    int16_t step;
    Angles before, after;
  } cases[] = {
      {1, 5, {2, 0, 0}, {357, 0, 0}},      {0, 5, {357, 0, 0}, {2, 0, 0}},
      {2, 5, {0, 0, 0}, {0, 5, 0}},        {3, 5, {0, 3, 0}, {0, 358, 0}},
      {4, 10, {0, 0, 355}, {0, 0, 5}},     {5, 5, {0, 0, 0}, {0, 0, 355}},
      {6, 5, {10, 20, 30}, {0, 0, 0}},     {7, 5, {10, 20, 30}, {0, 180, 0}},
      {8, 5, {10, 20, 30}, {270, 0, 0}},   {9, 5, {10, 20, 30}, {90, 0, 180}},
      {10, 5, {10, 20, 30}, {0, 90, 90}},  {11, 5, {10, 20, 30}, {0, 270, 270}},
  };
  for (const Case& c : cases) {
    SetViewAngles(c.before);
    gSurfaceViewStep = c.step;
    EXPECT_TRUE(scene.ApplyButton(c.button));
    ExpectViewAngles(c.after, "button " + std::to_string(c.button));
  }
  // The scene refuses numbers it has no action for. 16 is a ribbon button all the same: the
  // control answers it by saving the bitmap.
  EXPECT_FALSE(scene.ApplyButton(16));
  EXPECT_FALSE(scene.ApplyButton(-1));
}

TEST_F(GlViewSceneTest, ZoomStepsInTenthsWithinLimits) {
  // Zoom stays within 0.1 and 10, and a press at a limit still counts as handled. A step ends on a
  // whole tenth, so 0.15 goes up to 0.3 and not to 0.25. Button 14 returns to 1 from any zoom in
  // one press.
  struct Case {
    int button;
    float before, after;
  } cases[] = {
      {13, 0.2f, 0.1f}, {13, 0.1f, 0.1f}, {12, 9.9f, 10.0f}, {12, 10.0f, 10.0f},
      {12, 1.0f, 1.1f}, {13, 1.0f, 0.9f}, {12, 0.15f, 0.3f}, {14, 7.3f, 1.0f},
  };
  for (const Case& c : cases) {
    scene.zoom = c.before;
    EXPECT_TRUE(scene.ApplyButton(c.button));
    EXPECT_FLOAT_EQ(scene.zoom, c.after) << "button " << c.button << " from " << c.before;
  }
}

TEST_F(GlViewSceneTest, BackgroundButtonTogglesAndKeysSet) {
  EXPECT_TRUE(scene.ApplyButton(15));
  EXPECT_EQ(scene.whiteBackground, -1);
  EXPECT_TRUE(scene.ApplyButton(15));
  EXPECT_EQ(scene.whiteBackground, 0);
  // The rows build on each other, since the scene keeps its background between them. 'x' comes
  // after 'w' to show that a refused key leaves white alone, and '1' after 'S' shows the same for
  // black.
  struct Case {
    char key;
    bool taken;
    int16_t after;
  } cases[] = {{'W', true, -1}, {'s', true, 0}, {'w', true, -1}, {'x', false, -1}, {'S', true, 0}, {'1', false, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(scene.KeyPress(c.key), c.taken) << c.key;
    EXPECT_EQ(scene.whiteBackground, c.after) << c.key;
  }
}

TEST_F(GlViewSceneTest, MouseTurnsByWholeDegreesOfThePointerAngles) {
  // A 200 x 200 window: the pointer scale is 0.01 per pixel.
  struct Move {
    double x, y;
    bool turned;
    Angles after;
  };
  struct Case {
    const char* name;
    double pressX, pressY;
    std::vector<Move> moves;
  } cases[] = {
      // Up by 10 pixels: the X angle of (v, 1) falls by 5.7 degrees.
      {"up", 100, 100, {{100, 90, true, {355, 0, 0}}}},
      // Less than a degree a move never turns: the fractions are dropped.
      {"slow", 100, 100, {{100, 99.5, false, {0, 0, 0}}, {100, 99, false, {0, 0, 0}}, {100, 98.5, false, {0, 0, 0}}}},
      // Right of the centre: Y by 5.7, Z by the quarter turn of (0, u), whose
      // single-precision constant is a hair under 90 degrees.
      {"right", 100, 100, {{110, 100, true, {0, 5, 89}}}},
      // Across the vertical axis: Y turns back by 11.4 degrees, not forward by
      // 348.6; Z by half a turn.
      {"across", 110, 100, {{90, 100, true, {0, 349, 180}}}},
  };
  for (const Case& c : cases) {
    SetViewAngles({0, 0, 0});
    // The press must come before the moves: it fixes the scale and the point from which the first
    // move is measured.
    scene.MousePress(c.pressX, c.pressY, 200, 200);
    EXPECT_EQ(scene.rotating, -1);
    EXPECT_FLOAT_EQ(scene.pointerScale, 0.01f);
    for (const Move& m : c.moves) {
      EXPECT_EQ(scene.MouseMove(m.x, m.y), m.turned) << c.name;
      ExpectViewAngles(m.after, c.name);
    }
    scene.MouseRelease();
    EXPECT_FALSE(scene.MouseMove(c.pressX, c.pressY)) << c.name << ": moves after the release";
  }
  // The scale follows the larger side.
  scene.MousePress(0, 0, 400, 100);
  // The scale is 2 over the larger side, here 2 / 400. The centre is still half of each side on
  // its own.
  EXPECT_FLOAT_EQ(scene.pointerScale, 0.005f);
  EXPECT_FLOAT_EQ(scene.centreX, 200);
  EXPECT_FLOAT_EQ(scene.centreY, 50);
}

TEST(GlViewProjectionTest, FrustumSpansTheShorterSideAtTheNearPlane) {
  // The shorter side always reaches 0.5 either way and the longer one grows by the ratio of the
  // sides: 200 x 100 gives 0.5 * 200 / 100 = 1 across. The model, moved 3 units away by the model
  // matrix, lies midway between the planes at 1 and 5.
  struct Case {
    int width, height;
    double halfWidth, halfHeight;
  } cases[] = {{200, 100, 1, 0.5}, {100, 200, 0.5, 1}, {300, 300, 0.5, 0.5}, {348, 254, 0.5 * 348 / 254, 0.5}};
  for (const Case& c : cases) {
    const GlFrustum f = GlViewFrustum(c.width, c.height);
    EXPECT_DOUBLE_EQ(f.right, c.halfWidth) << c.width << "x" << c.height;
    EXPECT_DOUBLE_EQ(f.left, -c.halfWidth);
    EXPECT_DOUBLE_EQ(f.top, c.halfHeight);
    EXPECT_DOUBLE_EQ(f.bottom, -c.halfHeight);
    EXPECT_DOUBLE_EQ(f.nearPlane, 1);
    EXPECT_DOUBLE_EQ(f.farPlane, 5);
  }
}

TEST(GlViewProjectionTest, ViewportWidthFollowsTheHeight) {
  // The width is height times aspect with the fraction dropped: 201 * 1.5 = 301.5 gives 301. The
  // row with 254 goes through the quotient 348 / 254 and must still come back to 348, not 347.
  // Height 0 gives an empty viewport.
  struct Case {
    int height;
    double aspect;
    int width;
  } cases[] = {{200, 1.5, 300}, {201, 1.5, 301}, {254, 348.0 / 254, 348}, {100, 348.0 / 254, 137}, {0, 2, 0}};
  for (const Case& c : cases) {
    const GlViewport v = GlViewViewport(c.height, c.aspect);
    EXPECT_EQ(v.x, 0);
    EXPECT_EQ(v.y, 0);
    EXPECT_EQ(v.height, c.height);
    EXPECT_EQ(v.width, c.width) << c.height << " x " << c.aspect;
  }
}

TEST(GlViewProjectionTest, ModelMatrixIsTheTurnedScaledModelThreeUnitsAway) {
  struct Case {
    Angles view;
    float zoom;
  } cases[] = {{{0, 0, 0}, 2}, {{90, 0, 0}, 1}, {{30, 45, 300}, 0.5f}, {{0, 270, 270}, 1}};
  for (const Case& c : cases) {
    // The matrix function takes only the zoom and reads the angles from the globals, so they must
    // be set first.
    SetViewAngles(c.view);
    Matrix4x4 want;
    // The expected matrix turns by the negated view angles, as 90 becomes 270. The fmod brings the
    // 360 that comes from a zero angle back to 0.
    BuildScaleRotateTranslateMatrix({0, 0, -3}, {c.zoom, c.zoom, c.zoom},
                                    {std::fmod(360 - c.view.x, 360.0f), std::fmod(360 - c.view.y, 360.0f),
                                     std::fmod(360 - c.view.z, 360.0f)},
                                    want);
    const std::array<double, 16> gl = GlViewModelMatrixColumns(c.zoom);
    // Column order: the point (0.3, -0.2, 0.7) comes out as the tree's
    // transform puts it.
    const Vector3D p{0.3, -0.2, 0.7};
    Vector3D q;
    TransformPoint3D(p, q, want);
    EXPECT_NEAR(gl[0] * p.x + gl[4] * p.y + gl[8] * p.z + gl[12], q.x, 1e-12);
    EXPECT_NEAR(gl[1] * p.x + gl[5] * p.y + gl[9] * p.z + gl[13], q.y, 1e-12);
    EXPECT_NEAR(gl[2] * p.x + gl[6] * p.y + gl[10] * p.z + gl[14], q.z, 1e-12);
    // In column order, elements 3, 7, 11 and 15 form the bottom row. At 0, 0, 0, 1 it leaves a
    // point's w at 1, so the perspective comes from the frustum alone.
    EXPECT_DOUBLE_EQ(gl[3], 0);
    EXPECT_DOUBLE_EQ(gl[7], 0);
    EXPECT_DOUBLE_EQ(gl[11], 0);
    EXPECT_DOUBLE_EQ(gl[15], 1);
  }
  // Fixed numbers here do not depend on the builder used above: zoom 2 stands on the diagonal, and
  // the distance of -3 is not scaled with it.
  SetViewAngles({0, 0, 0});
  const std::array<double, 16> plain = GlViewModelMatrixColumns(2);
  EXPECT_DOUBLE_EQ(plain[0], 2);
  EXPECT_DOUBLE_EQ(plain[5], 2);
  EXPECT_DOUBLE_EQ(plain[10], 2);
  EXPECT_DOUBLE_EQ(plain[14], -3);
}

TEST(GlViewProjectionTest, LabelsArePlainNumbers) {
  // The texts are the three angles and then the zoom in percent, without trailing zeros. 1.1f is
  // not exactly 1.1, yet its label must read 110.
  struct Case {
    Angles view;
    float zoom;
    std::array<std::string, 4> texts;
  } cases[] = {{{357, 2.5f, 0}, 1.1f, {"357", "2.5", "0", "110"}},
               {{0, 90, 180}, 0.1f, {"0", "90", "180", "10"}},
               {{12.25f, 0, 359}, 10, {"12.25", "0", "359", "1000"}}};
  for (const Case& c : cases) {
    SetViewAngles(c.view);
    EXPECT_EQ(GlViewLabelTexts(c.zoom), c.texts);
  }
  // These tests run without the fixture that resets the angles, so the last row's are cleared by
  // hand.
  SetViewAngles({0, 0, 0});
}

// The ribbon with a fake timer and a window that records.
class RecordingGlWindow final : public GlViewWindow, public RepeatTimer {
 public:
  void Repaint() override { calls.push_back("Repaint"); }
  void SetClearColour(bool white) override { calls.push_back(white ? "White" : "Black"); }
  void ReleaseButton(int index) override { calls.push_back("Release " + std::to_string(index)); }
  void SaveBmp() override { calls.push_back("SaveBmp"); }
  // Starting only notes the interval and nothing fires by itself; a test plays the timer by
  // calling the control's Tick.
  void Start(int ms) override { calls.push_back("Start " + std::to_string(ms)); }
  void Stop() override { calls.push_back("Stop"); }
  std::vector<std::string> calls;
};

class GlViewControlTest : public GlViewSceneTest {
 protected:
  RecordingGlWindow window;
  // Declared after the window, which is therefore already built when it is passed in, once as
  // window and once as timer.
  GlViewControl control{scene, window, window};
};

TEST_F(GlViewControlTest, AClickStepsOnce) {
  // With no tick between press and release, the step comes from the click: 0 + 5 on X.
  control.MouseDown(0);
  control.MouseUp();
  control.Click(0);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"Start 300", "Stop", "Repaint", "Release 0"}));
  ExpectViewAngles({5, 0, 0}, "click");
}

TEST_F(GlViewControlTest, AHeldButtonRepeatsAfter300EveryHundredAndTheClickAddsNothing) {
  control.MouseDown(12);
  // Each tick stops the timer, applies the button, repaints and starts again at 100. Two ticks
  // take the zoom from 1 to 1.2, and the click that follows only releases the button.
  control.Tick();
  control.Tick();
  control.MouseUp();
  control.Click(12);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"Start 300", "Stop", "Repaint", "Start 100", "Stop", "Repaint",
                                                    "Start 100", "Stop", "Release 12"}));
  EXPECT_FLOAT_EQ(scene.zoom, 1.2f);
}

// The button let go where the window did not see it: the mouse says it is
// up, and the repeat ends at its next step as at the release.
TEST_F(GlViewControlTest, OpenGlViewRibbonHeldLetGoWhereTheWindowCannotSeeItStopsRepeating) {
  SettableInputDevices& mouse = DefaultTestPorts().inputs;
  // Earlier asks are dropped, so the count checked below can only come from this hold.
  mouse.ForgetAsks();
  mouse.Set(1, DeviceHold::kDown);
  mouse.Set(32, DeviceHold::kUp);
  control.MouseDown(12);
  control.Tick();
  mouse.Set(1, DeviceHold::kUp);
  // This tick finds the button up, so it stops the timer without a step or a new start, and the
  // zoom stays at 1.1.
  control.Tick();
  EXPECT_EQ(window.calls, (std::vector<std::string>{"Start 300", "Stop", "Repaint", "Start 100", "Stop"}));
  EXPECT_FLOAT_EQ(scene.zoom, 1.1f);
  EXPECT_GT(mouse.AsksOf(PressHeldState::kOpenGlViewRibbon), 0u) << "the button's hold never asked under its own state";
  // The test ports are shared, and a button left as up could end the repeat of a later test at its
  // first tick.
  mouse.Set(1, DeviceHold::kUnknown);
  mouse.Set(32, DeviceHold::kUnknown);
}

TEST_F(GlViewControlTest, HoldingAPresetAppliesItOnce) {
  SetViewAngles({10, 20, 30});
  control.MouseDown(6);
  // Ticks on a preset change no angle and leave no entry in the list; the preset is applied by the
  // click after the release.
  for (int i = 0; i < 4; ++i) control.Tick();
  ExpectViewAngles({10, 20, 30}, "held");
  control.MouseUp();
  control.Click(6);
  ExpectViewAngles({0, 0, 0}, "released");
  EXPECT_EQ(window.calls, (std::vector<std::string>{"Start 300", "Stop", "Repaint", "Release 6"}));
}

TEST_F(GlViewControlTest, ButtonsWithoutRepeatAndTheBitmap) {
  // Button 14 starts no timer, yet the release still stops it. For 15 the clear colour must be set
  // before the repaint that uses it, while 16 saves without repainting.
  control.MouseDown(14);
  control.MouseUp();
  control.Click(15);
  control.Click(16);
  EXPECT_EQ(window.calls,
            (std::vector<std::string>{"Stop", "White", "Repaint", "Release 15", "SaveBmp", "Release 16"}));
}

TEST_F(GlViewControlTest, KeysSetTheBackgroundOthersPassOn) {
  EXPECT_TRUE(control.KeyPress('w'));
  EXPECT_TRUE(control.KeyPress('S'));
  // A key that is not taken returns false and adds neither a colour nor a repaint to the list.
  EXPECT_FALSE(control.KeyPress('q'));
  EXPECT_EQ(window.calls, (std::vector<std::string>{"White", "Repaint", "Black", "Repaint"}));
}

}  // namespace
