// The linker's ordering variants, its STL change records, its element
// painter, the zoom to the linked part and the TrueType texts, on a real
// element store and program store.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "cam/linker/alt_searches.h"
#include "cam/linker/arc_texts.h"
#include "cam/linker/chain_geometry.h"
#include "core/techno_state.h"
#include "text/arc_text_walk.h"
#include "cam/linker/link_driver.h"
#include "cam/linker/link_element_painter.h"
#include "cam/linker/link_io.h"
#include "cam/linker/link_zoom.h"
#include "cam/linker/segment_list.h"
#include "cam/linker/state.h"
#include "cam/linker/stl_changes.h"
#include "cam/linker/text_handlers.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "linker_fixture.h"
#include "startup/state.h"

namespace {

class LinkerItemsTest : public LinkerTest {
 protected:
  // An element with its link copies as the link prepares them, in link
  // state `state` on layer 1.
  int32_t Linkable(int16_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t state = 2) {
    ElementRecord e;
    e.type = type;
    e.layer = 1;
    e.x1 = e.linkX1 = x1;
    e.y1 = e.linkY1 = y1;
    e.x2 = e.linkX2 = x2;
    e.y2 = e.linkY2 = y2;
    e.state = state;
    return AppendElement(e);
  }
  ElementRecord& At(int32_t index) {
    int16_t error = 0;
    return *LinkElement(index, error);
  }
  // The codes of records 0 .. gLinkAppendIndex - 1, blank-separated.
  std::string Codes() {
    std::string out;
    for (int32_t i = 0; i < gLinkAppendIndex; ++i) out += (i ? " " : "") + std::to_string(RecordAt(i).code);
    return out;
  }
  void PaintAt(int32_t index, int32_t colour) {
    int16_t slot = 0, block = 0, full = 0, error = 0;
    SeekElementRecord(index, slot, block, -1, full);
    host.device.Clear();
    PaintLinkElement(slot, colour, error);
  }
};

PathSegmentRecord Seg(int16_t kind, int32_t order, int32_t sx, int32_t sy, int32_t ex, int32_t ey) {
  PathSegmentRecord s;
  s.kind = kind;
  s.contourNo = order;
  s.startX = sx;
  s.startY = sy;
  s.endX = ex;
  s.endY = ey;
  return s;
}

std::string PathText() {
  std::string out;
  for (int32_t k = 0; k <= gContourSegmentLast; ++k) {
    const PathSegmentRecord& s = gContourSegments[static_cast<size_t>(k)];
    out += std::to_string(s.kind) + ":" + std::to_string(s.startX) + "," + std::to_string(s.startY) + ">" +
           std::to_string(s.endX) + "," + std::to_string(s.endY) + " ";
  }
  return out;
}

// The segments as the collection leaves them, and the path ordering makes.
struct OrderCase {
  const char* name;
  int16_t closedMode, notSwapped;
  std::vector<PathSegmentRecord> collected;
  const char* path;
};

TEST_F(LinkerItemsTest, OrderingTurnsTheCollectedSegmentsIntoOnePath) {
  const std::vector<PathSegmentRecord> open = {Seg(1, 1, 0, 0, 1000, 0), Seg(2, 2, 1000, 0, 2000, 0),
                                               Seg(1, -1, 0, 0, -1000, 0)};
  const std::vector<OrderCase> cases = {
      {"closed square", -1, 0,
       {Seg(1, 1, 0, 0, 1000, 0), Seg(1, 2, 1000, 0, 1000, 1000), Seg(1, -1, 0, 0, 0, 1000),
        Seg(1, 3, 1000, 1000, 0, 1000)},
       "1:0,0>1000,0 1:1000,0>1000,1000 1:1000,1000>0,1000 1:0,1000>0,0 "},
      // From end A: the A side turned round (the arc changes its kind), then B.
      {"open from A", 0, -1, open, "3:2000,0>1000,0 1:1000,0>0,0 1:0,0>-1000,0 "},
      {"open from B", 0, 0, open, "1:-1000,0>0,0 1:0,0>1000,0 2:1000,0>2000,0 "},
  };
  for (const OrderCase& c : cases) {
    gContourSegments = c.collected;
    gContourSegmentLast = static_cast<int32_t>(c.collected.size()) - 1;
    OrderContourSegments(c.closedMode, c.notSwapped);
    EXPECT_EQ(PathText(), c.path) << c.name;
    if (c.closedMode == 0) {
      for (int32_t k = 0; k <= gContourSegmentLast; ++k)
        EXPECT_EQ(gContourSegments[static_cast<size_t>(k)].contourNo, k + 1) << c.name;
    }
  }
}

TEST_F(LinkerItemsTest, SegmentListGrowsPastItsFirstThousandEntries) {
  gBcfLevel = 1;
  gLinkPosX = gLinkPosY = 0;
  for (int32_t k = 0; k < 1500; ++k) Linkable(kElLine, k * 100, (k % 2) * 10, (k + 1) * 100, ((k + 1) % 2) * 10);
  int32_t sx = 0, sy = 0, ex = 0, ey = 0;
  int16_t error = 0;
  BuildContourSegmentList(1, 1, sx, sy, ex, ey, 0, error);
  ASSERT_EQ(error, 0);
  ASSERT_EQ(gContourSegmentLast, 1499);
  EXPECT_GE(gContourSegmentCapacity, 1499);
  for (int32_t k = 1; k <= gContourSegmentLast; ++k) {
    EXPECT_EQ(gContourSegments[static_cast<size_t>(k)].startX, gContourSegments[static_cast<size_t>(k - 1)].endX);
  }
  EXPECT_EQ(ex, 150000);
  EXPECT_EQ(At(1500).state, kLinkStateDone);
}

TEST_F(LinkerItemsTest, SegmentListGivesASingleLineBackToItsHandler) {
  gBcfLevel = 1;
  const int32_t line = Linkable(kElLine, 0, 0, 1000, 0);
  int32_t sx = 0, sy = 0, ex = 0, ey = 0;
  int16_t error = 0;
  BuildContourSegmentList(1, 1, sx, sy, ex, ey, 0, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(gContourSegmentLast, -1);
  EXPECT_EQ(At(line).state, kLinkStateChained);
}

TEST_F(LinkerItemsTest, NearestSearchTakesTheLowerIndexOfEqualDistances) {
  Linkable(kElLine, 1000, 0, 5000, 0);
  const int32_t second = Linkable(kElLine, 0, 1000, 0, 5000);
  Linkable(kElLine, -1000, 0, -5000, 0);
  int32_t index = 0;
  int16_t none = 0, error = 0;
  At(1).state = 0;
  FindNearestLinkElement(0, 0, 1, 0, index, none, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(none, 0);
  EXPECT_EQ(index, second);
  EXPECT_EQ(gLinkPosX, 0);
  EXPECT_EQ(gLinkPosY, 1000);
}

TEST_F(LinkerItemsTest, NearestSearchMeasuresABlindHoleAtItsCentre) {
  const int32_t circle = Linkable(kElCircle, 5000, 0, 1000, 0);
  const int32_t line = Linkable(kElLine, 3000, 0, 9000, 0);
  int32_t index = 0;
  int16_t none = 0, error = 0;
  FindNearestLinkElement(0, 0, 0, 2, index, none, error);
  EXPECT_EQ(index, circle);
  // The position is its point on the circle, not the centre it was measured at.
  EXPECT_EQ(gLinkPosX, 5000);
  FindNearestLinkElement(0, 0, 0, 0, index, none, error);
  EXPECT_EQ(index, line);
}

TEST_F(LinkerItemsTest, NearestSearchDropsSingleRecordRunsAndContoursWithoutPocket) {
  ElementRecord run;
  run.type = kElPolygon;
  run.layer = 1;
  run.runSeq = 1;
  run.state = 2;
  run.linkX2 = 100;
  const int32_t single = AppendElement(run);
  const int32_t contour = Linkable(kElLine, 10, 0, 20, 0);
  At(contour).contourId = 4;
  int32_t index = 0;
  int16_t none = 0, error = 0;
  FindNearestLinkElement(0, 0, 1, 0, index, none, error);
  EXPECT_EQ(none, -1);
  EXPECT_EQ(At(single).state, kLinkStateDone);
  gLinkPocketKind = 2;
  FindNearestLinkElement(0, 0, 1, 0, index, none, error);
  EXPECT_EQ(index, contour);
}

// With pocket clearing (mode bit 2) an ellipse is measured at its pocket
// point: from centre (cx, cy) and start (sx, sy), a = |sx - cx|, e = |sy - cy|,
// the point is (cx + e, cy) when a > e, else (cx, cy + a). It is recorded at
// its axis point (sx, cy). The line starts 1000 beside the pocket point, so
// it wins only when the ellipse is measured anywhere else.
TEST_F(LinkerItemsTest, NearestSearchMeasuresAPocketedEllipseAtItsPocketPoint) {
  struct Case {
    int32_t sx, sy, cx, cy;
    LinkPoint pocket;
  } cases[] = {
      {12000, 1000, 10000, 5000, {10000, 7000}},  // a 2000 <= e 4000
      {-1000, 1000, -6000, 0, {-5000, 0}},        // a 5000 > e 1000
  };
  for (const Case& c : cases) {
    const int32_t ellipse = Linkable(kElEllipse, c.sx, c.sy, c.cx, c.cy);
    const int32_t line = Linkable(kElLine, c.pocket.x + 1000, c.pocket.y, c.pocket.x + 30000, c.pocket.y);
    int32_t index = 0;
    int16_t none = 0, error = 0;
    FindNearestLinkElement(c.pocket.x, c.pocket.y, 1, 2, index, none, error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(index, ellipse) << c.sx << "," << c.sy;
    EXPECT_EQ(gLinkPosX, c.sx);
    EXPECT_EQ(gLinkPosY, c.cy);
    // Without pocket clearing the opposite point (cx - a, cy) is the farther one.
    FindNearestLinkElement(c.pocket.x, c.pocket.y, 1, 0, index, none, error);
    EXPECT_EQ(index, line) << c.sx << "," << c.sy;
    At(ellipse).state = 0;
    At(line).state = 0;
  }
}

TEST_F(LinkerItemsTest, ConnectedSearchAcceptsTwoUnitsPerAxis) {
  struct Case {
    int16_t type;
    int32_t x1, y1, x2, y2;
    int32_t at;  // offset of the search point from the first point in x and y
    int16_t error, reverse;
  } cases[] = {
      {kElLine, 0, 0, 1000, 0, 2, 0, 0},
      {kElLine, 0, 0, 1000, 0, 3, kLinkErrNoElement, 0},
      // An arc entered at its first point runs backwards.
      {kElArc, 1000, 0, 0, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    const int32_t e = Linkable(c.type, c.x1, c.y1, c.x2, c.y2);
    int32_t index = 0;
    int16_t reverse = -5, error = 0;
    FindConnectedLinkElement(c.x1 + c.at, c.y1 + c.at, 1, 1, index, reverse, 2, error);
    EXPECT_EQ(error, c.error) << c.type << " at " << c.at;
    if (c.error == 0) {
      EXPECT_EQ(index, e);
      EXPECT_EQ(reverse, c.reverse);
    }
    At(e).state = 0;
  }
}

// The records the STL appenders write for a pass starting at (700, 800).
struct StlCase {
  const char* name;
  bool technologyChange;
  int16_t orderPos, firstPartFlags;
  int32_t zShift;
  int16_t secondTool;
  const char* codes;
};

TEST_F(LinkerItemsTest, StlChangesWriteTheirRecordsInOrder) {
  const StlCase cases[] = {
      {"first technology: no tool change", true, 1, 0, 0, 3, "0"},
      {"later technology: its tool", true, 2, 0, 0, 3, "106 0"},
      {"second tool equal to the main one", false, 2, 0, 0, 3, "0"},
      {"second tool", false, 2, 0, 0, 4, "106 0"},
      {"retract with a positive zero shift", true, 1, 1, 250, 3, "0 105 90 54 0 0"},
      {"positive zero shift, no retract", true, 1, 0, 250, 3, "0 54"},
      {"negative zero shift after the retract", true, 1, 1, -250, 3, "0 105 90 0 0 54"},
      {"tool change never writes the zero shift", false, 1, 2, 250, 3, "0 105 90 0 0"},
  };
  gToolChangerOn = -1;
  for (const StlCase& c : cases) {
    TechnoRecord t = PlainTechno(1, 1);
    t.toolNumber = 3;
    t.stlFinishToolNumber = c.secondTool;
    gTechnoTable[1] = t;
    gTechnoTable[2] = t;
    gTechnoOrder = {0, 1, 2};
    gLinkOrderPos = c.orderPos;
    gLastToolChangePosition = 1;
    gLinkFirstPartFlags = c.firstPartFlags;
    gLinkZShift = c.zShift;
    gLinkAppendIndex = 0;
    int16_t error = 0;
    if (c.technologyChange) AppendStlTechnologyChange(700, 800, error);
    else AppendStlToolChange(700, 800, error);
    EXPECT_EQ(error, 0) << c.name;
    EXPECT_EQ(Codes(), c.codes) << c.name;
    EXPECT_EQ(gProgramRecordIndex, gLinkAppendIndex - 1) << c.name;
  }
  // The positioning goes to the pass start; the zero point carries -shift.
  EXPECT_EQ(RecordAt(0).x, 700);
  EXPECT_EQ(RecordAt(0).y, 800);
}

TEST_F(LinkerItemsTest, StlChangeOnAFullStoreWritesNothing) {
  gTechnoTable[1] = PlainTechno(1, 1);
  gTechnoOrder = {0, 1};
  gLinkOrderPos = 1;
  gProgramStoreHasRoom = 0;
  gLinkAppendIndex = 0;
  int16_t error = 0;
  AppendStlTechnologyChange(0, 0, error);
  EXPECT_EQ(error, kLinkErrStoreFull);
  EXPECT_EQ(gLinkAppendIndex, 0);
  gProgramStoreHasRoom = -1;
}

TEST_F(LinkerItemsTest, ThreadCrossTakesTheAuxiliaryColourOnlyInTheThreadsOwnColour) {
  host.view.layerColours[9] = 0x00AA00;
  host.view.dashPatterns[4] = 0x3333;
  ElementRecord e;
  e.type = kElThread;
  e.layer = 1;
  e.color = 0x123456;
  e.x1 = 1000;
  e.y1 = 1000;
  e.x2 = 600;
  e.y2 = 400;
  e.value104 = 1;
  e.lineWidth = 2;
  const int32_t thread = AppendElement(e);
  for (const int32_t colour : {0x123456, 0x000080}) {
    PaintAt(thread, colour);
    const std::vector<RecordedCall> lines = host.device.Named("WinLongLineVE");
    ASSERT_EQ(lines.size(), 2u);
    const int64_t cross = colour == 0x123456 ? 0x00AA00 : colour;
    EXPECT_EQ(lines[0].Int(4), cross);
    EXPECT_EQ(lines[0].Int(5), 0x3333);
    // The cross reaches 100 past the larger radius; the width is one less.
    EXPECT_EQ(lines[0].Int(0), 1000 - 400);
    EXPECT_EQ(lines[0].Int(6), 1);
    // Outside thread: the full circle has the first radius, the arc the second.
    ASSERT_EQ(host.device.Named("WinLongCircleVE").size(), 1u);
    EXPECT_EQ(host.device.Named("WinLongCircleVE")[0].Int(2), 300);
    EXPECT_EQ(host.device.Named("WinLongArcVE")[0].Int(2), 200);
  }
}

// The repaint with technology pens shows a turning drawing's stock lines
// (section 0) as the display does: from view edge to view edge along the
// turning axis, whatever their points, and again to the new edges after a
// scroll; a line of another section as it lies, solid.
TEST_F(LinkerItemsTest, LatheStockLinesSpanTheView) {
  gLatheMode = -1;
  host.view.dashPatterns[1] = 0x7777;
  host.view.dashPatterns[2] = 0x0F0F;
  struct Case {
    int16_t latheFlags, section;
    int32_t x1, y1, x2, y2;
  };
  const Case cases[] = {{0, 0, -3000, 1500, 0, 1500},  {0, 0, 0, -1500, 0, -1500}, {1, 0, 1500, -3000, 1500, 0},
                        {1, 0, -1500, 0, -1500, 0},     {0, 3, -3000, 1500, 0, 1500}, {1, 3, 1500, -3000, 1500, 0}};
  for (const auto& [xMin, xMax, yMin, yMax] : {std::tuple{-6500, 24500, -4000, 31000}, std::tuple{-2000, 2000, 500, 900}}) {
    gViewXMin = xMin, gViewXMax = xMax, gViewYMin = yMin, gViewYMax = yMax;
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "flags " << c.latheFlags << " section " << c.section << " view " << xMin);
      host.view.latheFlags = c.latheFlags;
      ElementRecord e;
      e.type = kElSection;
      e.layer = 9;
      e.section = c.section;
      e.x1 = c.x1, e.y1 = c.y1, e.x2 = c.x2, e.y2 = c.y2;
      PaintAt(AppendElement(e), 0);
      const std::vector<RecordedCall> lines = host.device.Named("WinLongLineVE");
      ASSERT_EQ(lines.size(), 1u);
      std::tuple<int64_t, int64_t, int64_t, int64_t> want{c.x1, c.y1, c.x2, c.y2};
      if (c.section == 0) want = c.latheFlags == 0 ? std::tuple<int64_t, int64_t, int64_t, int64_t>{xMin, c.y1, xMax, c.y2}
                                                   : std::tuple<int64_t, int64_t, int64_t, int64_t>{c.x1, yMin, c.x2, yMax};
      EXPECT_EQ(std::tuple(lines[0].Int(0), lines[0].Int(1), lines[0].Int(2), lines[0].Int(3)), want);
      EXPECT_EQ(lines[0].Int(5), c.section == 0 ? 0x0F0F : 0x7777);
    }
  }
  host.view.latheFlags = 0;
  gLatheMode = 0;
}

TEST_F(LinkerItemsTest, SectionLinesAreLabelledBySectionNumber) {
  struct Case {
    int16_t section;
    const char* label;  // nullptr: no label
    int64_t height, length;
  } cases[] = {{1, "A", 1000, 1}, {2, "E", 1000, 1}, {15, "5", 800, 1}, {10003, "Z3", 800, 2},
               {10, nullptr, 0, 0},  {10000, nullptr, 0, 0}};
  gViewXMin = -500;
  for (const Case& c : cases) {
    ElementRecord e;
    e.type = kElSection;
    e.layer = 10;
    e.section = c.section;
    e.y1 = e.y2 = 2000;
    PaintAt(AppendElement(e), 0);
    ASSERT_EQ(host.device.Named("WinLongLineVE").size(), 1u) << c.section;
    const std::vector<RecordedCall> texts = host.device.Named("cTextOut");
    if (c.label == nullptr) {
      EXPECT_TRUE(texts.empty()) << c.section;
      continue;
    }
    ASSERT_EQ(texts.size(), 1u) << c.section;
    EXPECT_EQ(texts[0].Text(4), c.label);
    EXPECT_EQ(texts[0].Int(2), c.height);
    EXPECT_EQ(texts[0].Int(5), c.length);
    EXPECT_EQ(texts[0].Int(0), -500);
    EXPECT_EQ(texts[0].Int(1), 1997);
  }
}

TEST_F(LinkerItemsTest, PainterSkipsOtherSectionsAndHandsTextsToTheDisplay) {
  ElementRecord line;
  line.type = kElLine;
  line.layer = 1;
  line.section = 5;
  PaintAt(AppendElement(line), 7);
  EXPECT_TRUE(host.device.calls.empty());
  ElementRecord ellipse;
  ellipse.type = kElEllipse;
  ellipse.layer = 1;
  ellipse.x1 = 1300;
  ellipse.y1 = 1300;
  ellipse.x2 = 1000;
  ellipse.y2 = 1000;
  PaintAt(AppendElement(ellipse), 7);
  // Equal half-axes: the second branch, radius b and X ratio a / b.
  ASSERT_EQ(host.device.Named("WinLongCircleVE").size(), 1u);
  EXPECT_EQ(host.device.Named("WinLongCircleVE")[0].Int(2), 300);
  EXPECT_FLOAT_EQ(host.device.Named("WinLongCircleVE")[0].Float(4), 1.0f);
  EXPECT_FLOAT_EQ(host.device.Named("WinLongCircleVE")[0].Float(5), 0.0f);
  ElementRecord text;
  text.type = kElStrokeEngraving;
  text.layer = 1;
  const int32_t t = AppendElement(text);
  PaintAt(t, 9);
  ASSERT_EQ(host.delegated.size(), 1u);
  EXPECT_EQ(host.delegated[0].index, t);
  EXPECT_EQ(host.delegated[0].colour, 9);
}

class LinkZoomTest : public LinkerItemsTest {
 protected:
  void SetUp() override {
    LinkerItemsTest::SetUp();
    host.view.frameWidthPx = 800;
    host.view.frameHeightPx = 600;
    host.view.enclosingInnerWidthPx = 800;
    host.view.workAreaWidth = 20000;
    host.view.workAreaHeight = 32000;
    host.view.fullViewScale = 600.0f / 32000.0f;
    AddTechno(PlainTechno(1, 1));
  }
  // A line and the technology's marker at its start (both ends of a marker
  // count for the limits).
  void Part(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    AddElement(kElLine, 1, x1, y1, x2, y2);
    ElementRecord m;
    m.type = kElTechnology;
    m.layer = 10;
    m.refIndex = 1;
    m.x1 = m.x2 = x1;
    m.y1 = m.y2 = y1;
    AppendElement(m);
  }
};

TEST_F(LinkZoomTest, LeavesTheViewWithoutAVisibleTechnologyOrAnyHeight) {
  Part(1000, 1000, 2000, 1000);
  int16_t error = 0;
  ZoomToLinkedTechnologies(error);
  EXPECT_TRUE(host.applied.empty());
  gLayerFlags[1] = 0;
  AddElement(kElLine, 1, 1000, 1000, 2000, 3000);
  ZoomToLinkedTechnologies(error);
  EXPECT_EQ(error, 0);
  EXPECT_TRUE(host.applied.empty());
  gLayerFlags[1] = 3;
}

TEST_F(LinkZoomTest, CentresASmallPartAtTheLargestScale) {
  Part(1000, 1000, 1020, 1010);
  int16_t error = 0;
  ZoomToLinkedTechnologies(error);
  ASSERT_EQ(host.applied.size(), 1u);
  const RecordingLinkHost::AppliedView& v = host.applied[0];
  EXPECT_FLOAT_EQ(v.scale, 20.0f);
  EXPECT_EQ(v.widthPx, 800);
  EXPECT_EQ(v.heightPx, 600);
  EXPECT_EQ(v.xMin, 990);
  EXPECT_EQ(v.xMax, 1030);
  EXPECT_EQ(v.yMin, 990);
  EXPECT_EQ(v.yMax, 1020);
  // The repaint follows the zoom.
  EXPECT_FALSE(host.device.Named("BeginLinkRedraw").empty());
}

TEST_F(LinkZoomTest, KeepsAPartNearTheEdgeOnTheTable) {
  Part(19900, 1000, 20000, 1100);
  int16_t error = 0;
  ZoomToLinkedTechnologies(error);
  ASSERT_EQ(host.applied.size(), 1u);
  EXPECT_EQ(host.applied[0].xMax, 20000);
  EXPECT_EQ(host.applied[0].xMin, 20000 - 133);
}

TEST_F(LinkZoomTest, ShowsTheWholeTableForAPartLargerThanTheFullView) {
  Part(0, 0, 1000, 33000);
  int16_t error = 0;
  ZoomToLinkedTechnologies(error);
  ASSERT_EQ(host.applied.size(), 1u);
  const RecordingLinkHost::AppliedView& v = host.applied[0];
  EXPECT_FLOAT_EQ(v.scale, 600.0f / 32000.0f);
  EXPECT_EQ(v.widthPx, 375);
  EXPECT_EQ(v.xMin, 0);
  EXPECT_EQ(v.xMax, 20000);
  EXPECT_EQ(v.yMax, 32000);
}

TEST_F(LinkerItemsTest, RichTextHandsEachGlyphToTheOutlineRoutinesTabsAdvancing) {
  AddTechno(PlainTechno(5, 1));
  AddMarker(1, 1000, 5000);
  gTextTable[1] = "{\\rtf1 A\\tab B}";
  ElementRecord e;
  e.type = kElRichEngraving;
  e.layer = 1;
  e.x1 = 1000;
  e.y1 = 5000;
  e.x2 = 4000;
  e.y2 = 1000;
  e.size = 600;
  e.refIndex = 1;
  AppendElement(e);
  // Three lines of 600: only those whose top lies above the frame's bottom.
  textLayout.lines = {{0, 4, 600, 500, 2500, 0}, {4, 1, 600, 500, 700, 1}, {5, 1, 600, 500, 700, 0}};
  textLayout.glyphs = {{65, 700, 2, 20}, {9, 0, 0, 0}, {66, 800, 1, 12}, {-5, 300, 0, 0}, {67, 700, 1, 8},
                       {68, 700, 1, 8}};
  textLayout.tabStep = 2000;
  int16_t error = 0;
  LinkDrawingToProgram(error);
  EXPECT_EQ(error, 0);
  const std::vector<std::string> expected = {
      "FollowLinkTextOutlines(1000, 4500, 2, 20)",
      // The tab moves the next glyph to the stop 2000 from the line start;
      // the character without outline neither draws nor advances.
      "FollowLinkTextOutlines(3000, 4500, 1, 12)",
      // A right-aligned line starts its width short of the frame's right edge.
      "FollowLinkTextOutlines(4300, 3900, 1, 8)"};
  EXPECT_EQ(machining.calls, expected);
  EXPECT_EQ(textLayout.loaded, gTextTable[1]);
  EXPECT_EQ(textLayout.margin, 4000 * 72 / (127 * 15));
  EXPECT_GE(textLayout.cleared, 1);
}

TEST_F(LinkerItemsTest, PocketTechnologyClearsTheGlyphsOfArcTexts) {
  TechnoRecord t = PlainTechno(5, 1);
  t.machiningKind = 32;
  t.toolDiameter = 100;
  t.overlapFactor = 50;
  AddTechno(t);
  AddMarker(1, 0, 5000);
  gTextTable[1] = "{\\rtf1 A\\tab B}";
  ElementRecord e;
  e.type = kElTrueTypeOnArc;
  e.layer = 1;
  e.x1 = 0;
  e.y1 = 5000;
  e.angle1 = 1.570796f;
  e.refIndex = 1;
  AppendElement(e);
  textLayout.lines = {{0, 3, 400, 300, 1400, 0}};
  textLayout.glyphs = {{65, 200, 2, 20}, {9, 0, 0, 0}, {66, 200, 1, 12}};
  textLayout.tabStep = 1000;
  int16_t error = 0;
  LinkDrawingToProgram(error);
  EXPECT_EQ(error, 0);
  ASSERT_EQ(machining.calls.size(), 2u);
  EXPECT_EQ(machining.calls[0].rfind("ClearLinkTextOutlines(", 0), 0u);
  EXPECT_NE(machining.calls[0].find(", 2, 0.5, 0)"), std::string::npos) << machining.calls[0];
  EXPECT_NE(machining.calls[1].find(", 0)"), std::string::npos) << machining.calls[1];
  // Read clockwise from the top: the second glyph lies further to the right.
  const auto xOf = [](const std::string& call) { return std::stoi(call.substr(call.find('(') + 1)); };
  EXPECT_GT(xOf(machining.calls[1]), xOf(machining.calls[0]) + 500);
}

// Font 0: design height 20; "A" starts with a move to (2, 20), advance 12;
// "-" has no stroke.
void LoadStartFont() {
  SetTestStrokeFont(0, 20, 24);
  SetTestGlyph(0, 'A', {12, 0, 130, 148, 10, 0});
  SetTestGlyph(0, '-', {12, 0});
}

TEST_F(LinkerItemsTest, MultiLineTextStartsAtTheFirstStrokeOfItsLayout) {
  LoadStartFont();
  struct Case {
    const char* name;
    const char* text;
    int16_t align, mirror;
    float angle;
    int32_t x, y;
  } cases[] = {
      // Line origin (1000, 5000 - 500), the stroke 2 x 25 right of it.
      {"left", "A", 0, 0, 0.0f, 1050, 4500},
      // Centred: Int((3000 - 300) / 2) right of the corner.
      {"centred", "A", 2, 0, 0.0f, 1000 + 1350 + 50, 4500},
      {"right", "A", 1, 0, 0.0f, 1000 + 2700 + 50, 4500},
      {"mirrored in x", "A", 0, 1, 0.0f, 950, 4500},
      {"mirrored in y", "A", 0, 2, 0.0f, 1050, 5500},
      // Turned a quarter: the line's origin and the stroke turn with it.
      {"turned", "A", 0, 0, 1.570796f, 1500, 5050},
      {"first line empty", "\r\nA", 0, 0, 0.0f, 1050, 3900},
      {"no stroke at all", "--", 0, 0, 0.0f, 1000, 5000},
  };
  for (const Case& c : cases) {
    gTextTable[1] = c.text;
    ElementRecord e;
    e.type = kElStrokeEngravingMulti;
    e.refIndex = 1;
    e.x2 = 3000;
    e.y2 = 1500;
    e.size = 2;
    e.value104 = 500;
    e.value108 = 600;
    e.plane = c.align;
    e.textAlign = c.mirror;
    e.angle1 = c.angle;
    int32_t x = 0, y = 0;
    FindStrokeTextStart(1000, 5000, e, x, y);
    EXPECT_EQ(x, c.x) << c.name;
    EXPECT_EQ(y, c.y) << c.name;
  }
}

TEST_F(LinkerItemsTest, ArcTextAlignmentPlacesTheTextOnItsArc) {
  LoadStartFont();
  const int32_t total = GetStrokeTextArcAngle(5000.0, 0.0f, 400, 2, 0, "AA");
  // Each "A": 2 x atan(120 / 5000) = 275; one spacing of atan(20 / 5000) = 46.
  EXPECT_EQ(total, 275 + 46 + 275);
  EXPECT_EQ(GetStrokeTextArcAngle(5000.0, 0.0f, 400, 2, 0, ""), 0);
  EXPECT_EQ(GetStrokeTextArcAngle(5000.0, 0.0f, 400, 2, 7, "A"), GetStrokeTextArcAngle(5000.0, 0.0f, 400, 2, 0, "A"))
      << "a font that is not loaded measures in the default font";
  struct Case {
    const char* name;
    int16_t flags;
    float start, end;
    int32_t firstTangent;  // the first glyph's base-line direction, 1/100 degree
  } cases[] = {
      // Clockwise from the start angle 90 degrees.
      {"from the start", 0, 1.570796f, 0.0f, 36000 - 137},
      // Ends at the end angle: starts the text's angle after it.
      {"to the end", 1, 1.570796f, 0.0f, 36000 + 1000 - 137 - 9000},
      // Centred on the middle of the arc (45 degrees).
      {"centred", 2, 1.570796f, 0.0f, 4500 + 500 - 9000 + 36000 - 137},
      // Equal angles: the middle lies half a turn from the start.
      {"equal angles centred", 2, 0.0f, 0.0f, 18000 + 500 - 9000 - 137},
  };
  for (const Case& c : cases) {
    ArcTextWalk walk(0, 0, 0, 5000, c.start, c.end, c.flags, 0, 0);
    walk.Align(1000);
    int32_t x = 0, y = 0, tangent = 0;
    walk.Step(120, x, y, tangent);
    EXPECT_EQ(tangent, c.firstTangent) << c.name;
  }
}

TEST_F(LinkerItemsTest, EmptyStrokeArcTextIsLinkedWithoutRecords) {
  LoadStartFont();
  AddTechno(PlainTechno(4, 1));
  AddMarker(1, 0, 5000);
  gTextTable[3] = "";
  ElementRecord e;
  e.type = kElStrokeOnArc;
  e.layer = 1;
  e.x1 = 0;
  e.y1 = 5000;
  e.value104 = 400;
  e.refIndex = 3;
  const int32_t text = AppendElement(e);
  int16_t error = 0;
  LinkDrawingToProgram(error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(At(text).state, kLinkStateDone);
  // Head (90, 0) and the end record only.
  EXPECT_EQ(gProgramLastIndex, 2);
}

}  // namespace
