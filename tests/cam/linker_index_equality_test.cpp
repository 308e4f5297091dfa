// The chain marking and the next-part search on the end-point index against
// the plain scans they replace: random crowded drawings of every entry kind,
// linked part by part as a single-part technology is (next start, chain,
// the chained elements taken or set aside), must give the same chains, the
// same positions, the same paints and the same link states at every step.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <sstream>

#include "cam/linker/chain_geometry.h"
#include "cam/linker/chain_index.h"
#include "cam/linker/chain_search.h"
#include "cam/linker/link_coordinates.h"
#include "cam/linker/link_io.h"
#include "cam/linker/next_part.h"
#include "cam/linker/state.h"
#include "core/services/user_abort.h"
#include "core/state.h"
#include "linker_fixture.h"
#include "linker_scan_reference.h"

namespace {

struct Drawing {
  uint32_t seed;
  int32_t spacing;  // 3: ends coincide, lie 2 or 3 apart and tie; larger: spread out
  int16_t mode;
  int16_t pocketKind;
  bool lathe;
};

// One step of a linking as the test sees it: what the search gave, and the
// link state of every element after it (kept as numbers: a text of them per
// step cost most of this test's time).
struct LinkStep {
  std::string line;
  std::vector<int16_t> states;
  bool operator==(const LinkStep&) const = default;
};

void PrintTo(const LinkStep& step, std::ostream* out) {
  *out << step.line << " | ";
  for (int16_t v : step.states) *out << v << ",";
}

class IndexEqualityTest : public LinkerTest {
 protected:
  // The searches poll for the operator's stop per element; the linker
  // fixture turns the event loop at every poll to count the turns, which
  // these comparisons do not look at: they turn it as the program does.
  void SetUp() override {
    LinkerTest::SetUp();
    SetUserAbortPumpInterval(4096);
  }
  void Build(const Drawing& d) {
    ResetCoreState();
    ResetLinkerState();
    SizeRecordStoreBlocks();
    OpenElementStore();
    std::mt19937 random(d.seed);
    auto coord = [&] { return static_cast<int32_t>(random() % 12) * d.spacing - 2 * d.spacing; };
    const int16_t types[] = {kElLine,  kElArc,   kElRectangle,     kElEllipse, kElCircle,      kElPoint,
                             kElSlot,  kElPolygon, kEl3DPolygon,   kElRichEngraving, kElZoneRectangle,
                             kElLine,  kElLine,  kElArc};
    for (int n = 0; n < 260; ++n) {
      const int16_t type = types[random() % std::size(types)];
      const int16_t layer = static_cast<int16_t>(1 + random() % 2);
      const int16_t state = random() % 9 == 0 ? kLinkStateDone : (random() % 13 == 0 ? kLinkStateNotInvolved
                                                                                      : kLinkStateCandidate);
      const int32_t contour = random() % 17 == 0 ? 5 : 0;
      const int32_t colour = static_cast<int32_t>(random() % 3);
      if (type == kElPolygon || type == kEl3DPolygon) {
        const int points = 2 + static_cast<int>(random() % 4);  // runs of 1 to 4 records
        std::vector<std::pair<int32_t, int32_t>> p;
        for (int k = 0; k < points; ++k) p.push_back({coord(), coord()});
        if (random() % 3 == 0) p.back() = p.front();  // closed
        for (int k = 1; k < points; ++k) {
          ElementRecord e;
          e.type = type;
          e.layer = layer;
          e.x1 = p[static_cast<size_t>(k - 1)].first;
          e.y1 = p[static_cast<size_t>(k - 1)].second;
          e.x2 = p[static_cast<size_t>(k)].first;
          e.y2 = p[static_cast<size_t>(k)].second;
          e.runSeq = static_cast<int16_t>(k);
          e.state = state;
          e.contourId = contour;
          e.color = colour;
          AppendElement(e);
        }
        continue;
      }
      ElementRecord e;
      e.type = type;
      e.layer = layer;
      e.x1 = coord();
      e.y1 = coord();
      e.x2 = type == kElRectangle ? 2 * d.spacing : coord();
      e.y2 = type == kElRectangle ? 3 * d.spacing : (type == kElSlot ? 2 * d.spacing : coord());
      e.angle1 = 0;
      e.angle2 = type == kElArc ? 3.141593f : 1.570796f;
      e.state = state;
      e.contourId = contour;
      e.color = colour;
      AppendElement(e);
    }
    const std::vector<int16_t> states = States();
    PrepareLinkCoordinates();
    for (int32_t i = 1; i < gElementCount; ++i) ElementAt(i).state = states[static_cast<size_t>(i)];
    gLinkPocketKind = d.pocketKind;
    gLatheMode = d.lathe ? -1 : 0;
    gLinkTechnoNumber = 1;
  }

  std::vector<int16_t> States() {
    std::vector<int16_t> s(static_cast<size_t>(gElementCount), 0);
    for (int32_t i = 1; i < gElementCount; ++i) s[static_cast<size_t>(i)] = ElementAt(i).state;
    return s;
  }

  std::string StateLine() {
    std::string s;
    for (int16_t v : States()) s += std::to_string(v) + ",";
    return s;
  }

  std::string PaintLine() {
    std::string s;
    for (const auto& p : host.paints) s += std::to_string(p.index) + ":" + std::to_string(p.colour) + " ";
    host.paints.clear();
    return s;
  }

  // What a chain's handlers leave: chained elements taken (done), every
  // fifth one left chained, every eleventh given back.
  void TakeChain() {
    for (int32_t i = 1; i < gElementCount; ++i) {
      ElementRecord& e = ElementAt(i);
      if (e.state != kLinkStateChained) continue;
      const bool run = e.type == kElPolygon || e.type == kEl3DPolygon;
      if (!run && i % 11 == 0) SetAside(i);
      else if (run || i % 5 != 0) e.state = kLinkStateDone;
    }
  }

  // The single-part route: the next start from the chain's end, its chain.
  std::vector<LinkStep> Link(const Drawing& d, bool indexed) {
    Build(d);
    if (indexed) {
      BuildChainEndIndex();
      EXPECT_TRUE(gChainEndIndex.built);
    }
    std::vector<LinkStep> trace;
    int32_t ex = 0, ey = 0;
    gLinkPosX = gLinkPosY = 0;
    for (int step = 0; step < 400; ++step) {
      int16_t none = 0, error = 0;
      if (indexed) FindNearestLinkStart(ex, ey, 1, d.mode, none, error);
      else scan_reference::ScanFindNearestLinkStart(ex, ey, 1, d.mode, none, error);
      std::ostringstream n;
      n << "N " << none << " " << error << " " << gLinkPosX << "," << gLinkPosY;
      trace.push_back({n.str(), States()});
      if (none != 0 || error != 0) break;
      int32_t sx = 0, sy = 0;
      if (indexed) MarkContourChain(1, sx, sy, ex, ey, d.mode, error);
      else scan_reference::ScanMarkContourChain(1, sx, sy, ex, ey, d.mode, error);
      std::ostringstream m;
      m << "M " << error << " " << sx << "," << sy << " " << ex << "," << ey << " k" << gContourState << " h"
        << gCorrectionSide << " | " << PaintLine();
      trace.push_back({m.str(), States()});
      if (error != 0) break;
      TakeChain();
    }
    ClearChainEndIndex();
    return trace;
  }
};

TEST_F(IndexEqualityTest, IndexedSearchesLinkPartByPartAsTheScansDo) {
  int drawings = 0;
  size_t steps = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed)
    for (const int32_t spacing : {3, 997}) {
      const int16_t modes[] = {0, 4, 6, 2, 0x0102, 0x0201, 1, 3};
      const Drawing d{seed, spacing, modes[seed % std::size(modes)], static_cast<int16_t>(seed % 3 == 0 ? 1 : 0),
                      seed % 7 == 0};
      SCOPED_TRACE(testing::Message() << "seed " << seed << " spacing " << spacing << " mode " << d.mode);
      const std::vector<LinkStep> scan = Link(d, false);
      const std::vector<LinkStep> index = Link(d, true);
      ASSERT_EQ(index.size(), scan.size());
      for (size_t k = 0; k < scan.size(); ++k) ASSERT_EQ(index[k], scan[k]) << "step " << k;
      ++drawings;
      steps += scan.size();
    }
  EXPECT_EQ(drawings, 80);
  EXPECT_GT(steps, 800u);  // the drawings really link many parts
}

// The next-part search on any layer, from positions all over the drawing.
TEST_F(IndexEqualityTest, NearestStartOnAnyLayerMatchesTheScanFromEveryPosition) {
  for (uint32_t seed = 100; seed < 106; ++seed) {
    const Drawing d{seed, seed % 2 == 0 ? 3 : 1531, static_cast<int16_t>(seed % 3 * 2), 1, false};
    SCOPED_TRACE(seed);
    for (int32_t x = -4 * d.spacing; x <= 14 * d.spacing; x += d.spacing * 3 / 2 + 1)
      for (int32_t y = -4 * d.spacing; y <= 14 * d.spacing; y += d.spacing * 3 / 2 + 1) {
        int16_t scanNone = 0, indexNone = 0, scanError = 0, indexError = 0;
        Build(d);
        scan_reference::ScanFindNearestLinkStart(x, y, 0, d.mode, scanNone, scanError);
        const LinkPoint scanAt{gLinkPosX, gLinkPosY};
        const std::string scanStates = StateLine();
        Build(d);
        BuildChainEndIndex();
        FindNearestLinkStart(x, y, 0, d.mode, indexNone, indexError);
        ClearChainEndIndex();
        ASSERT_EQ(indexError, scanError);
        ASSERT_EQ(indexNone, scanNone) << x << "," << y;
        ASSERT_EQ((LinkPoint{gLinkPosX, gLinkPosY}), scanAt) << x << "," << y;
        ASSERT_EQ(StateLine(), scanStates);
      }
  }
}

}  // namespace
