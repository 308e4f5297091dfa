// The 3D run: its tool path handed over to the 3D view.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "drawing/mainwindow/state.h"
#include "machine/settings_names.h"
#include "sim/ports.h"
#include "sim/sim_clock.h"
#include "sim/sim_run.h"
#include "sim/sim_thread.h"
#include "sim/state.h"
#include "view3d/toolpath_model.h"
#include "sim_fixture.h"

namespace {

class RecordingView3D final : public ToolPath3DView {
 public:
  void PictureSize(int32_t& width, int32_t& height) override {
    width = 400;
    height = 300;
  }
  void Show(std::function<void()> closed) override {
    ++shown;
    lines = gV3Segments.size();
    moves = gV3Moves.size();
    closed();
  }
  int shown = 0;
  size_t lines = 0, moves = 0;
};

class SimView3DTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    ClearView3DModel();
    scope = std::make_unique<ScopedPort<ToolPath3DView>>(ToolPath3DViewPort(), &view);
  }
  void TearDown() override {
    scope.reset();
    ClearView3DModel();
    SimTest::TearDown();
  }
  RecordingView3D view;
  std::unique_ptr<ScopedPort<ToolPath3DView>> scope;
};

TEST_F(SimView3DTest, ARunHandsItsPathOverUnlessItFails) {
  gAxisTravelPerStep = {1, 1, 1, 1};  // no relink for the recording
  PutRecords({"0: 0 m=1 x=100", "1: 1 m=2 y=100 f=10", "2: 99"});
  Run(3);
  EXPECT_EQ(view.shown, 1);
  // The zero cross, the rapid, the feed and the box.
  EXPECT_EQ(view.lines, 3u + 2u + 12u);
  EXPECT_EQ(view.moves, 2u);
  EXPECT_TRUE(gV3Points.empty());  // erased at the run end
  EXPECT_EQ(gSimRecord3D, 0);

  // An error ends the run without the view.
  PutRecords({"0: 0 m=1 x=100", "1: 0 m=1 x=900000", "2: 99"});
  Run(3);
  EXPECT_EQ(view.shown, 1);
}

// The recording for the 3D view passes over what waits on the table: an
// input wait, an operator stop and a dwell neither wait nor ask.
TEST_F(SimView3DTest, TheRecordingPassesOverWaitsStopsAndDwells) {
  gAxisTravelPerStep = {1, 1, 1, 1};
  PutRecords({"0: 0 m=1 x=100", "1: 115 m=1 b14=3", "2: 101", "3: 130 m=50", "4: 0 m=1 x=200", "5: 99"});
  Run(3);
  EXPECT_EQ(view.shown, 1);
  EXPECT_EQ(view.moves, 2u);
  EXPECT_EQ(gSimAbortRequested, 0);
  EXPECT_TRUE(ui.boxes.empty()) << (ui.boxes.empty() ? "" : ui.boxes[0].prompt);
  EXPECT_TRUE(clock.log.empty()) << (clock.log.empty() ? "" : clock.log[0]);
  EXPECT_EQ(clock.ticks - clock.pacedMs, 1000000u) << "a wait took the clock on";
}

TEST_F(SimView3DTest, AStoppedRunShowsNoView) {
  // A long run, stopped from outside once it moves.
  gAxisTravelPerStep = {1, 1, 1, 1};
  PutRecords({"0: 24 m=30000", "1: 0 m=1 x=1000", "2: 0 m=1 x=0", "3: 98", "4: 99"});
  std::thread stopper([] {
    while (!TheSimThread().IsBusy()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    TheSimSignals().RequestStop();
  });
  Run(3);
  stopper.join();
  EXPECT_EQ(gSimAbortRequested, -1);
  EXPECT_EQ(view.shown, 0);
  EXPECT_TRUE(gV3Points.empty());
}

}  // namespace
