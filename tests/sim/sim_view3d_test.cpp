// The tool-path record of the 3D view, its hand-over, and the 3D run.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "drawing/mainwindow/state.h"
#include "machine/state.h"
#include "sim/ports.h"
#include "sim/sim_clock.h"
#include "sim/sim_run.h"
#include "sim/sim_thread.h"
#include "sim/state.h"
#include "sim/view3d_record.h"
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
    lines = gView3DHandOver.lines.size();
    closed();
  }
  int shown = 0;
  size_t lines = 0;
};

class SimView3DTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    ClearView3DRecording();
    scope = std::make_unique<ScopedPort<ToolPath3DView>>(ToolPath3DViewPort(), &view);
  }
  void TearDown() override {
    scope.reset();
    ClearView3DRecording();
    SimTest::TearDown();
  }
  RecordingView3D view;
  std::unique_ptr<ScopedPort<ToolPath3DView>> scope;
};

TEST_F(SimView3DTest, PointsAreFoundAmongTheNewestThousand) {
  const int32_t first = FindOrAddView3DPoint(1, 2, 3, -1);
  EXPECT_EQ(FindOrAddView3DPoint(1, 2, 3, -1), first);
  EXPECT_EQ(FindOrAddView3DPoint(1, 2, 3, 0), first + 1);  // no search: appended
  for (int i = 0; i < 1000; ++i) FindOrAddView3DPoint(i + 10, 0, 0, 0);
  // The two copies are now older than the newest 1000: a new one is appended.
  EXPECT_EQ(FindOrAddView3DPoint(1, 2, 3, -1), 1002);
  EXPECT_EQ(gView3D.minX, 1);
  EXPECT_EQ(gView3D.maxX, 1009);
}

TEST_F(SimView3DTest, PathStartsCrossTheWholeBoxAndTheBoxEdgesComeLast) {
  RecordView3DPathStart(100, 200, 300);
  RecordView3DMove(0, 100, 200, 300, 500, 200, 300);
  RecordView3DMove(1, 500, 200, 300, 500, 600, 700);
  RecordView3DArc(0, 500, 600, 600, 600, 700, 600, 700);
  const size_t feedMoves = gView3D.feedMoves.size();
  BuildView3DLines(400, 300);
  const View3DLines& out = gView3DHandOver;
  ASSERT_EQ(out.crossLast, 2);
  const View3DPoint* p = gView3D.points.data();
  // Centred on the box (100..700, 200..700, 300..700) with Z turned over.
  for (int axis = 0; axis < 3; ++axis) {
    const View3DMove& m = out.lines[static_cast<size_t>(axis)];
    const View3DPoint a = p[m.from], b = p[m.to];
    const double from[3] = {a.x, a.y, a.z}, to[3] = {b.x, b.y, b.z};
    const double half[3] = {300, 250, 200};  // the arc bulges to Y 700
    EXPECT_DOUBLE_EQ(std::min(from[axis], to[axis]), -half[axis]) << axis;
    EXPECT_DOUBLE_EQ(std::max(from[axis], to[axis]), half[axis]) << axis;
  }
  EXPECT_EQ(out.rapidFirst, 3);
  EXPECT_EQ(out.rapidLast, 3);
  EXPECT_EQ(out.feedFirst, 4);
  EXPECT_EQ(out.feedLast, static_cast<int32_t>(3 + feedMoves));
  EXPECT_EQ(out.boxLast - out.boxFirst, 11);
  EXPECT_EQ(out.boxLast, static_cast<int32_t>(out.lines.size()) - 1);
  // Edge 0 is (minX, minY, minZ) to (maxX, minY, minZ); Z turned over.
  const View3DMove& edge = out.lines[static_cast<size_t>(out.boxFirst)];
  EXPECT_EQ(edge.kind, -2);
  EXPECT_DOUBLE_EQ(p[edge.from].x, -300);
  EXPECT_DOUBLE_EQ(p[edge.to].x, 300);
  EXPECT_DOUBLE_EQ(p[edge.from].z, 200);
  // Every draw entry now names its line.
  for (const View3DDrawEntry& e : gView3D.draw) {
    EXPECT_EQ(e.remapped, -1);
    EXPECT_GE(e.move, out.rapidFirst);
    EXPECT_LE(e.move, out.feedLast);
  }
  EXPECT_DOUBLE_EQ(out.diagonal, std::sqrt(600.0 * 600 + 500 * 500 + 400 * 400));
  EXPECT_DOUBLE_EQ(out.zoom, 300 / out.diagonal);
  EXPECT_EQ(out.centreX, 200);
  EXPECT_EQ(out.centreY, 150);
}

TEST_F(SimView3DTest, APathWithoutExtentGetsZoomOne) {
  RecordView3DPathStart(100, 200, 300);
  BuildView3DLines(400, 300);
  EXPECT_EQ(gView3DHandOver.diagonal, 0);
  EXPECT_EQ(gView3DHandOver.zoom, 1);
}

TEST_F(SimView3DTest, ARunHandsItsPathOverUnlessItFails) {
  gAxisTravelPerStep = {1, 1, 1, 1};  // no relink for the recording
  PutRecords({"0: 0 m=1 x=100", "1: 1 m=2 y=100 f=10", "2: 99"});
  Run(3);
  EXPECT_EQ(view.shown, 1);
  // The zero cross, the rapid, the feed and the box.
  EXPECT_EQ(view.lines, 3u + 2u + 12u);
  EXPECT_TRUE(gView3D.points.empty());  // erased at the run end
  EXPECT_EQ(gSimRecord3D, 0);

  // An error ends the run without the view.
  PutRecords({"0: 0 m=1 x=100", "1: 0 m=1 x=900000", "2: 99"});
  Run(3);
  EXPECT_EQ(view.shown, 1);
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
  EXPECT_TRUE(gView3D.points.empty());
}

}  // namespace
