// Edge height-line digitising: the passes beside a picked outline probed
// against the peer's height field and stored as one run of type 45.
#include <gtest/gtest.h>

#include "core/state.h"
#include "machine/digitise/digitise_host.h"
#include "machine/digitise/digitise_state.h"
#include "machine/digitise/edge_height_line.h"
#include "machine/probe/probe_moves.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "move_fixture.h"
#include "startup/state.h"
#include "support/element_store_fixture.h"

namespace {

class PickedOutlineHost final : public DigitiseHost {
 public:
  int32_t SelectedElement() override { return picked; }
  void FillNewElementDefaults(ElementRecord& e) override { e.layer = 4; }
  void PaintElementsFromIndex() override { ++paints; }
  int32_t picked = 0;
  int paints = 0;
};

class DigitiseHeightLineTest : public ElementStoreTest {
 protected:
  void SetUp() override {
    ElementStoreTest::SetUp();
    DigitiseHostPort().Install(&host);
    gMachineIsLathe = 0;
  }
  void TearDown() override {
    DigitiseHostPort().Install(nullptr);
    gDigitisingMode = 0;
    gZarnAbortRequested = 0;
    ElementStoreTest::TearDown();
  }
  // The surface: zeroHeight at the work zero, 2 mm elsewhere.
  void Start(int32_t zeroHeight) {
    bench.StartAs(kMoveTable, {10000, 10000, 2000, 0, 0});
    gWorkZeroX = 10000, gWorkZeroY = 10000, gWorkZeroZ = 5000;
    PeerConfig c = bench.peer.Config();
    c.probeModel = true;
    for (size_t i = 0; i < 3; ++i) c.probeTravel[i] = static_cast<int32_t>(gZarnAxisTravel[i] / gAxisTravelPerStep[i]);
    const int32_t zx = gWorkZeroX, zy = gWorkZeroY, zz = gWorkZeroZ;
    c.surfaceAt = [=](int32_t x, int32_t y, int32_t) {
      const int32_t wx = x / 2 - zx, wy = y / 2 - zy;
      const int32_t h = std::abs(wx) < 200 && std::abs(wy) < 200 ? zeroHeight : 200;
      return 2 * (zz - h);
    };
    bench.peer.SetConfig(c);
  }
  // A closed polygon run (a 10 mm square from (1000, 1000)), or an open one.
  int32_t AddOutline(bool closed) {
    const int32_t p[5][2] = {{1000, 1000}, {2000, 1000}, {2000, 2000}, {1000, 2000}, {1000, 1000}};
    int32_t first = 0;
    for (int k = 0; k < (closed ? 4 : 3); ++k) {
      ElementRecord e;
      e.type = kElPolygon;
      e.layer = 1;
      e.visible = -1;
      e.runSeq = k + 1;
      e.x1 = p[k][0], e.y1 = p[k][1], e.x2 = p[k + 1][0], e.y2 = p[k + 1][1];
      const int32_t i = AppendElement(e);
      if (k == 0) first = i;
    }
    return first;
  }
  MoveBench bench{LinkWire::kChannel};
  PickedOutlineHost host;
};

TEST_F(DigitiseHeightLineTest, RunHoldsTheOutlineThenTheProbedPath) {
  Start(0);
  host.picked = AddOutline(true);
  const int32_t before = gElementCount;
  DigitiseEdgeHeightLine(2, 100, 200, 200, 1000, 40);
  EXPECT_TRUE(bench.reporter.reported.empty()) << bench.reporter.reported[0];
  ASSERT_GT(gElementCount, before + 4);
  for (int32_t i = before; i < gElementCount; ++i) {
    const ElementRecord& e = ElementAt(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(e.type, kElEdgeContour);
    EXPECT_EQ(e.layer, 4);
    EXPECT_EQ(e.runSeq, i - before + 1);
    if (i < before + 4) {
      EXPECT_EQ(e.plane, 0);
      EXPECT_EQ(e.refIndex, 3);
      EXPECT_EQ(e.size, 100);
      EXPECT_EQ(e.measure, 200);
      EXPECT_EQ(e.value108, 200);
      EXPECT_EQ(e.word112, 2);
    } else {
      EXPECT_EQ(e.plane, -1);
      EXPECT_NEAR(e.z1, 200, 1);
      EXPECT_NEAR(e.z2, 200, 1);
    }
  }
  // The path's points about a pass distance apart (a piece is cut when it is
  // half a distance longer), each record's end the next one's start.
  for (int32_t i = before + 4; i < gElementCount; ++i) {
    const ElementRecord e = ElementAt(i);
    EXPECT_LE(std::hypot(e.x2 - e.x1, e.y2 - e.y1), 301);
    if (i + 1 < gElementCount) {
      const ElementRecord n = ElementAt(i + 1);
      EXPECT_EQ(e.x2, n.x1);
      EXPECT_EQ(e.y2, n.y1);
    }
  }
  EXPECT_EQ(host.paints, 1);
  EXPECT_EQ(gDigitisingMode, 0);
}

TEST_F(DigitiseHeightLineTest, NothingIsWrittenForAnOpenOutlineOrAMovedZero) {
  struct Case {
    bool closed;
    int32_t zeroHeight;
    int16_t error;
  } cases[] = {{false, 0, 174}, {true, 1, 129}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    Start(c.zeroHeight);
    host.picked = AddOutline(c.closed);
    bench.reporter.reported.clear();
    const int32_t before = gElementCount;
    DigitiseEdgeHeightLine(2, 100, 200, 200, 1000, 40);
    EXPECT_EQ(gElementCount, before);
    ASSERT_EQ(bench.reporter.reported.size(), 1u);
    EXPECT_EQ(bench.reporter.reported[0], c.error);
    EXPECT_EQ(gDigitisingMode, 0);
  }
}

}  // namespace
