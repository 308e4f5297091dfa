// The milling-simulation viewer against a recording library: the load's
// order, the keys, the tool list, the workpiece dialog's values, and the tool
// pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "files/state.h"
#include "sim_fixture.h"
#include "platform/recording_backend.h"
#include "platform/sim_picture.h"
#include "sim/sim_settings.h"
#include "sim/state.h"
#include "sim/tool_profile.h"
#include "sim/viewer.h"
#include "startup/state.h"

namespace {

// Writes down calls to the milling-simulation library as lines of text, a name followed by its
// numbers, so that a test can compare whole sequences of calls. The viewer functions under test
// take this recorder but keep their state in globals, so a test sets machine mode, zero point,
// stock and magazine before it calls the load, the keys or the workpiece dialog's accept, then
// reads both the recorded lines and the globals. The tool pictures need no library and are counted
// as line calls on a recording drawing backend.
class RecordingMillSim final : public MillSimLibrary {
 public:
  // Both callbacks are dropped, so no event ever comes back from the library. The 77 returned is
  // the handle that Log expects in later calls.
  int32_t MillSimOpen(std::function<void()>, std::function<void(int32_t, int32_t)>) override {
    calls.push_back("Open");
    return 77;
  }
  void MillSimClose(int32_t h) override { Log("Close", h); }
  void MillSimResize(int32_t h) override { Log("Resize", h); }
  void MillSimMachine(int32_t h, int32_t a, int32_t b, int32_t c, const std::array<double, 3>& t, double d1,
                      double d2) override {
    Log("Machine", h, {double(a), double(b), double(c), t[0], t[1], t[2], d1, d2});
  }
  // Only the size and the last number are written down; the other arguments do not show in the
  // compared text.
  void MillSimClampPart(int32_t h, int32_t, int32_t, const std::array<double, 3>& s, const std::array<double, 3>&,
                        const std::array<double, 3>&, double r) override {
    Log("ClampPart", h, {s[0], s[1], s[2], r});
  }
  // A null milling record selects the turning one, which is then read without a check: one of the
  // two must be given.
  void MillSimClampTool(int32_t h, const MillingToolRecord* m, const TurningToolRecord* t, int32_t) override {
    Log(m ? "ClampTool milling" : "ClampTool turning", h, {m ? m->diameter : t->lengthR1});
  }
  void MillSimSettings(int32_t h, const std::array<int32_t, 10>& s) override {
    std::vector<double> v(s.begin(), s.end());
    Log("Settings", h, v);
  }
  void MillSimSetViewerMode(int32_t h, int32_t m) override { Log("SetViewerMode", h, {double(m)}); }
  void MillSimZoomAll(int32_t h) override { Log("ZoomAll", h); }
  void MillSimSpeed(int32_t h, double f) override { Log("Speed", h, {f}); }
  void MillSimSetUpdate(int32_t h, int32_t on) override { Log("SetUpdate", h, {double(on)}); }
  void MillSimUpdate(int32_t h, int32_t v) override { Log("Update", h, {double(v)}); }
  void MillSimStop(int32_t h) override { Log("Stop", h); }
  void MillSimSetZero(int32_t h, const std::array<double, 3>& z) override { Log("SetZero", h, {z[0], z[1], z[2]}); }
  void MillSimMoveSkip(int32_t h, const std::array<double, 3>& p) override { Log("MoveSkip", h, {p[0], p[1], p[2]}); }

  // A handle other than 77 is written into the line, so an expected text without one also proves
  // that the handle from MillSimOpen was passed on. Speed with factor 11 gives "Speed 11"; under
  // handle 5 it would be "Speed handle 5 11".
  void Log(const std::string& name, int32_t h, const std::vector<double>& values = {}) {
    std::ostringstream s;
    s << name;
    if (h != 77) s << " handle " << h;
    for (double v : values) s << " " << v;
    calls.push_back(s.str());
  }
  std::vector<std::string> calls;
};

class SimViewerTest : public ViewerStateTest {
 protected:
  RecordingMillSim lib;
};

TEST_F(SimViewerTest, TheLoadCallsComeInTheirOrder) {
  gSimZeroPoint = {2000, 2000, 6000};
  gSimZeroX = 2000;
  gSimZeroY = 3000;
  gViewerMillingMode = -1;
  gViewerWorkpiece[3] = 20;
  const std::vector<std::string> entries = LoadMillSimViewer(lib);
  EXPECT_TRUE(entries.empty());  // an empty magazine: the default tool stays
  EXPECT_EQ(gViewerMillingTool.diameter, 0.8);
  // Speed 11 is the factor of the slider at 200. SetZero's 20 and 30 are gSimZeroX and gSimZeroY
  // turned from 1/100 mm into mm. The start height 51.5 lies 31.5 above the workpiece height of 20
  // set above.
  const std::vector<std::string> expected = {
      "Open",
      "Machine 0 0 0 600 400 200 20 50",
      "ClampTool milling 0.8",
      "ClampPart 0 0 20 0",
      "Settings 0 0 0 1 1 1 1 0 1 0",
      "SetViewerMode 0",
      "ZoomAll",
      "Speed 11",
      "SetUpdate 1",
      "SetZero 20 30 6000",
      "MoveSkip 0 0 51.5",
  };
  EXPECT_EQ(lib.calls, expected);
  EXPECT_EQ(gViewerOpen, -1);
  UnloadMillSimViewer(lib);
  UnloadMillSimViewer(lib);  // once only
  EXPECT_EQ(lib.calls.back(), "Close");
  // The second unload would also leave "Close" as the last line; only the count shows that it made
  // no call.
  EXPECT_EQ(std::count(lib.calls.begin(), lib.calls.end(), "Close"), 1);
}

TEST_F(SimViewerTest, TurningLoadListsTheMagazineAndClampsTheFirstTool) {
  gTurningTools[3].name = "Schruppen";
  gTurningTools[3].lengthR1 = 7;
  gTurningTools[12].name = "Schlichten";
  gStockOuterRadius = 1500;
  gStockInnerRadius = 500;
  const std::vector<std::string> entries = LoadMillSimViewer(lib);
  // Places without a name are left out, and the number in an entry is the magazine place, not the
  // position in the list.
  EXPECT_EQ(entries, (std::vector<std::string>{"T3  Schruppen", "T12  Schlichten"}));
  // In turning the tool is clamped before the machine is described, the reverse of the milling
  // order.
  EXPECT_EQ(lib.calls[1], "ClampTool turning 7");
  EXPECT_EQ(lib.calls[2], "Machine 1 1 0 600 400 200 50 20");
  EXPECT_EQ(lib.calls[5], "Settings 0 0 0 1 1 1 1 1 1 0");  // an inner diameter: setting 8
  // Outer radius 1500 is 15 mm, so the diameter is 30 and the start lies 10 mm beyond it, at 40.
  EXPECT_EQ(lib.calls.back(), "MoveSkip 40 0 0");
  lib.calls.clear();
  ChooseViewerTool(lib, "Txx");  // no number: nothing
  // Place 0 is a readable number but selects no tool either.
  ChooseViewerTool(lib, "T0  x");
  EXPECT_TRUE(lib.calls.empty());
}

TEST_F(SimViewerTest, SpeedKeysAndDisplayToggles) {
  LoadMillSimViewer(lib);
  struct Case {
    int16_t start, key, shift, expected;
  };
  // Shift state 2 steps by 20 and 1 by 5: 190 + 20 is held at 200, and 3 - 5 at 0. State 0 steps
  // by 1, and state 3, both keys together, leaves the slider alone.
  for (const Case c : {Case{190, 107, 2, 200}, Case{3, 109, 1, 0}, Case{100, 107, 0, 101}, Case{100, 107, 3, 100}}) {
    gViewerSpeedSlider = c.start;
    ViewerKeyDown(lib, c.key, c.shift, false);
    EXPECT_EQ(gViewerSpeedSlider, c.expected) << c.start << " " << c.key << " " << c.shift;
  }
  gViewerSpeedSlider = 200;
  // O twice gives settings 7 and 9 back as they were.
  gViewerSettings[7] = 0;
  gViewerSettings[9] = 1;
  ViewerKeyPress(lib, 'o');
  EXPECT_EQ(gViewerSettings[6], 0);
  EXPECT_EQ(gViewerSettings[9], 0);
  ViewerKeyPress(lib, 'O');
  EXPECT_EQ(gViewerSettings[6], 1);
  EXPECT_EQ(gViewerSettings[5], 1);
  EXPECT_EQ(gViewerSettings[7], 0);
  EXPECT_EQ(gViewerSettings[9], 1);
  lib.calls.clear();
  ViewerKeyPress(lib, 'b');
  ViewerKeyPress(lib, 'Z');
  ViewerKeyPress(lib, 'x');
  // gViewerSettings counts from 1 while the library's array counts from 0: the third number sent
  // is setting 3, turned on by b, and the seventh is setting 7, still 0. Three keys make two
  // calls, so one press sends nothing.
  EXPECT_EQ(lib.calls, (std::vector<std::string>{"Settings 0 0 1 1 1 1 0 0 1 0", "SetViewerMode 2"}));
  // Escape without a run does nothing; with the continue button it is a key code.
  lib.calls.clear();
  ViewerKeyDown(lib, 27, 0, false);
  EXPECT_TRUE(lib.calls.empty());
  ViewerKeyDown(lib, 27, 0, true);
  EXPECT_EQ(gSimOperatorChoice, 27);
}

TEST_F(SimViewerTest, WorkpieceResolutionAndZero) {
  // The root of width x depth / 2,000,000, cut to two decimals and never below 0.05: 100 x 100
  // gives 0.0707, so 0.07, while 10 x 10 gives 0.007 and is raised to 0.05.
  EXPECT_DOUBLE_EQ(ViewerWorkpieceResolution(100, 100), 0.07);
  EXPECT_DOUBLE_EQ(ViewerWorkpieceResolution(1000, 500), 0.5);
  EXPECT_DOUBLE_EQ(ViewerWorkpieceResolution(10, 10), 0.05);
  EXPECT_DOUBLE_EQ(ViewerWorkpieceResolution(0, 100), 0.05);
  gViewerMillingMode = -1;
  // The viewer closed: no call, the zero point still moves.
  AcceptViewerWorkpiece(lib, {100, 80, 20}, {12.346, 5}, {1, 2});
  EXPECT_TRUE(lib.calls.empty());
  // Rounded, not cut: 12.346 mm is 1234.6 hundredths and becomes 1235.
  EXPECT_EQ(gSimZeroX, 1235);
  EXPECT_EQ(gSimZeroY, 500);
  // The Z zero is the full travel of 20000 less the workpiece height, 20 mm or 2000 hundredths.
  EXPECT_EQ(gSimZeroZ, 20000 - 2000);
  // The zero on X plus the position typed for it: 12.346 + 1.
  EXPECT_DOUBLE_EQ(gViewerWorkpiece[4], 13.346);
  // Opened by hand instead of through the load, so that the recorder holds just the calls of the
  // accept.
  gViewerOpen = -1;
  gViewerHandle = 77;
  gViewerMillingTool = DefaultViewerMillingTool();
  AcceptViewerWorkpiece(lib, {100, 80, 20}, {10, 5}, {0, 0});
  EXPECT_EQ(lib.calls, (std::vector<std::string>{"SetZero 10 5 20", "MoveSkip 0 0 51.5"}));
  // Turning: Y zero 0, Z zero the full travel.
  gViewerMillingMode = 0;
  AcceptViewerWorkpiece(lib, {30, 0, 80}, {7, 9}, {0, 0});
  EXPECT_EQ(gSimZeroY, 0);
  EXPECT_EQ(gSimZeroZ, 20000);
}

TEST(ToolProfileTest, ProfilesAndTheirPictures) {
  std::vector<ViewerPoint> points;
  int32_t last = 0;
  const MillingToolRecord mill = DefaultViewerMillingTool();
  GetMirroredToolProfile(mill, points, last);
  // last is the index of the last point, not the number of points. The checks below index by it,
  // so the test must stop here if the profile is too short.
  ASSERT_GT(last, 2);
  EXPECT_EQ(points.size(), static_cast<size_t>(last + 1));
  for (int32_t i = 0; i <= last; ++i) {
    EXPECT_DOUBLE_EQ(points[static_cast<size_t>(last - i)].x, -points[static_cast<size_t>(i)].x);
    EXPECT_DOUBLE_EQ(points[static_cast<size_t>(last - i)].y, points[static_cast<size_t>(i)].y);
  }
  EXPECT_DOUBLE_EQ(points[static_cast<size_t>(last / 2)].y, 40);  // the shank's end
  // A tool without a profile leaves the picture cleared.
  RecordingBackend picture;
  SimPicture pixels(60, 120, 0);
  picture.picture = &pixels;
  ToolPicture box{&picture, 60, 120, true};
  MillingToolRecord none;
  DrawToolProfileMirrored(box, none);
  EXPECT_TRUE(picture.Named("WinLongLineDirect").empty());
  DrawToolProfileMirrored(box, mill);
  // Four level lines and the profile without its closing line.
  EXPECT_EQ(picture.Named("WinLongLineDirect").size(), 4u + static_cast<size_t>(last));
  picture.Clear();
  box.visible = false;
  DrawToolProfileMirrored(box, mill);
  // A hidden box gets no call at all, not even the one that clears it.
  EXPECT_TRUE(picture.calls.empty());
  box.visible = true;
  // The turning outline: a cross and the closed outline.
  const TurningToolRecord turn = DefaultViewerTurningTool();
  GetToolOutline(turn, points, last);
  EXPECT_EQ(last, 4);
  DrawToolOutline(box, turn);
  EXPECT_EQ(picture.Named("WinLongLineDirect").size(), 2u + 4u + 2u);
}

}  // namespace
