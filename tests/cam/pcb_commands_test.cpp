// The board commands: pads and tracks from points and lines, the outline
// merge into closed contours, and polygon runs by layer, with their undo.
#include "cam/pcb/pcb_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "cam/ports.h"
#include "core/services/user_abort.h"
#include "core/state.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "files/state.h"
#include "geometry_fixture.h"
#include "startup/drawing_defaults.h"

namespace {

// Checks the board commands by comparing the segments they append with lists worked out by hand.
// The view below supplies the drawing scale and dash pattern that the commands ask for through a
// port. A test draws its sources, notes gElementCount, runs a command through a wrapper that
// returns its error, and reads the live records from the noted index on. Pads and tracks leave
// their sources in place, while the merge and the polygon runs flag the lines they replace as
// deleted, and one RestoreUndoPoint has to reverse either.
class BoardView final : public GeometryViewHooks {
 public:
  void DrawElementRecord(const ElementRecord&, int32_t, bool) override { ++drawn; }
  // Builds the line type into the answer, so the 0x1101 expected on generated outlines shows that
  // the pattern was asked for with line type 1.
  int16_t LineDashPattern(int16_t lineType) override { return static_cast<int16_t>(0x1100 + lineType); }
  float DrawingScale() override { return scale; }
  // Read whenever the scale is asked for, so a test can change it between two commands.
  float scale = 1.0f;
  int drawn = 0;
};

using Lines = std::vector<std::string>;

// Segments are compared as text, so a mismatch prints readable coordinates in the test output.
std::string Seg(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return "(" + std::to_string(x1) + "," + std::to_string(y1) + ")->(" + std::to_string(x2) + "," +
         std::to_string(y2) + ")";
}

class BoardTest : public GeometryTest {
 protected:
  void SetUp() override {
    GeometryTest::SetUp();
    const auto defaults = PcbLayerOptionDefaults();
    // Pad and track sizes come from this table by layer, so the expected coordinates in these
    // tests hold for the default options only.
    for (size_t i = 0; i < defaults.size(); ++i) gPcbLayerOptions[i] = {defaults[i].first, defaults[i].second};
  }
  int32_t Point(int32_t x, int32_t y, int16_t layer) {
    ElementRecord r = Base(kElPoint, layer);
    r.x1 = x, r.y1 = y;
    return AppendElement(r);
  }
  // The live elements from index from on, as segments (with the type and
  // layer when asked).
  Lines Live(int32_t from = 1, bool typed = false) {
    Lines out;
    for (int32_t i = from; i < gElementCount; ++i) {
      const ElementRecord r = ElementAt(i);
      if (r.deleted != 0) continue;
      std::string s = Seg(r.x1, r.y1, r.x2, r.y2);
      if (typed)
        s = "type " + std::to_string(r.type) + " layer " + std::to_string(r.layer) + " run " +
            std::to_string(r.runSeq) + " " + s;
      out.push_back(s);
    }
    return out;
  }
  int16_t Pads() {
    // Starts at a value other than 0, so a command that left the error unwritten would not pass
    // for a success. The other two wrappers do the same.
    int16_t error = 9;
    GeneratePadsAndTracks(error);
    return error;
  }
  int16_t Merge() {
    int16_t error = 9;
    MergePcbOutlines(error);
    return error;
  }
  int16_t Polygons(int16_t mask) {
    int16_t error = 9;
    GenerateLayerPolygons(mask, error);
    return error;
  }
  BoardView board;
  // Declared after the view it points to: members are destroyed in reverse order, so the port's
  // scope ends while the view still exists.
  ScopedPort<GeometryViewHooks> boardScope{GeometryViewPort(), &board};
};

// Lists the sides clockwise from the upper left corner. e is the distance from the centre to a
// side and f is half a side's length, about 0.414 * e for a regular octagon (126 gives 52). The
// ninth corner repeats the first to close the ring.
Lines Octagon(int32_t x, int32_t y, int32_t e, int32_t f) {
  const int32_t c[9][2] = {{x - f, y + e}, {x + f, y + e}, {x + e, y + f}, {x + e, y - f}, {x + f, y - e},
                           {x - f, y - e}, {x - e, y - f}, {x - e, y + f}, {x - f, y + e}};
  Lines out;
  for (int k = 0; k < 8; ++k) out.push_back(Seg(c[k][0], c[k][1], c[k + 1][0], c[k + 1][1]));
  return out;
}

TEST_F(BoardTest, PadsAndTracksFromPointsLinesAndRuns) {
  struct Case {
    const char* name;
    std::function<void()> draw;
    Lines expected;
  };
  // A track gives its left side forwards and then its right side backwards, without end caps. With
  // half width 52, the run that turns left at (1000, 0) is mitred: the inner sides meet at (948,
  // 52) and the outer ones at (1052, -52). A run going straight on is still split at its middle
  // point.
  const Case cases[] = {
      {"pad of layer 3", [&] { Point(0, 0, 3); }, Octagon(0, 0, 188, 78)},
      {"pad of layer 2", [&] { Point(500, 500, 2); }, Octagon(500, 500, 126, 52)},
      {"track", [&] { Line(0, 0, 1000, 0, 2); }, {Seg(0, 52, 1000, 52), Seg(1000, -52, 0, -52)}},
      {"run with a corner", [&] { Run(kElPolygon, {{0, 0}, {1000, 0}, {1000, 1000}}, 2); },
       {Seg(0, 52, 948, 52), Seg(948, 52, 948, 1000), Seg(1052, 1000, 1052, -52), Seg(1052, -52, 0, -52)}},
      {"run of one record", [&] { Run(kElPolygon, {{0, 0}, {1000, 0}}, 2); },
       {Seg(0, 52, 1000, 52), Seg(1000, -52, 0, -52)}},
      {"run going straight on", [&] { Run(kElPolygon, {{0, 0}, {500, 0}, {1000, 0}}, 2); },
       {Seg(0, 52, 500, 52), Seg(500, 52, 1000, 52), Seg(1000, -52, 500, -52), Seg(500, -52, 0, -52)}},
      {"layers 1 and 9, circles", [&] {
         // Nothing is expected from any of the three. The circle lies on layer 2, where points and
         // lines do give outlines, so it is left out for its type.
         Point(0, 0, 1);
         Line(0, 0, 100, 0, 9);
         Circle(0, 0, 100, 2);
       }, {}},
  };
  for (const Case& c : cases) {
    ResetCoreState();
    CloseElementStore();
    OpenElementStore();
    c.draw();
    // Taken after drawing, so that the sources, which stay live, are not read as part of the
    // result.
    const int32_t first = gElementCount;
    EXPECT_EQ(Pads(), 0) << c.name;
    EXPECT_EQ(Live(first), c.expected) << c.name;
    for (int32_t i = first; i < gElementCount; ++i) {
      const ElementRecord r = ElementAt(i);
      EXPECT_EQ(r.type, kElLine);
      EXPECT_EQ(r.layer, 1);
      EXPECT_EQ(r.linePattern, 0x1101);
      EXPECT_EQ(r.visible, -1);
    }
  }
}

TEST_F(BoardTest, HiddenDeletedAndTheRunsLaterRecords) {
  Point(0, 0, 4);
  gLayerFlags[4] = 2;  // hidden
  ElementRecord gone = Base(kElLine, 2);
  gone.x2 = 100;
  gone.deleted = kElementDeletedUndoable;
  AppendElement(gone);
  const int32_t first = Run(kElPolygon, {{0, 0}, {1000, 0}, {1000, 1000}}, 2);
  ElementAt(first + 1).layer = 9;  // the run takes its later records whatever their layer
  // The layer was written straight into the stored record, so the store is told that its block has
  // changed.
  gElementStore.MarkCurrentBlockChanged();
  const int32_t from = gElementCount;
  EXPECT_EQ(Pads(), 0);
  // Two segments with two sides each. The hidden point would have added eight lines and the
  // deleted line two, so the count also shows that both were passed over.
  EXPECT_EQ(Live(from).size(), 4u);
  // One undo takes the outlines back; a second run doubles them.
  RestoreUndoPoint();
  EXPECT_EQ(gElementCount, from);
  EXPECT_EQ(Pads(), 0);
  EXPECT_EQ(Pads(), 0);
  // The first outlines lie on layer 1, which is not a source, so the second run yields the same
  // four again and not outlines of outlines.
  EXPECT_EQ(gElementCount, from + 8);
}

TEST_F(BoardTest, DrawingScaleSetsTheBoardFactor) {
  // The values fit 1 / scale rounded to a whole number: 1 / 0.7 = 1.43 gives 1, 1 / 2 = 0.5 goes
  // up to 1, and 1 / 2.5 = 0.4 drops to 0.
  const struct { float scale; float t; } factors[] = {{1.0f, 1}, {2.0f, 1}, {0.7f, 1}, {0.5f, 2}, {0.1f, 10}, {2.5f, 0}};
  for (const auto& f : factors) EXPECT_EQ(PcbScaleFactor(f.scale), f.t) << f.scale;
  Point(0, 0, 2);
  board.scale = 0.5f;
  const int32_t from = gElementCount;
  EXPECT_EQ(Pads(), 0);
  // At scale 0.5 the factor 2 doubles the pad of layer 2 from 126 and 52 to 252 and 104.
  EXPECT_EQ(Live(from), Octagon(0, 0, 252, 104));
  // Above 2:1 the factor is 0: the pad collapses to eight lines of no
  // length at its point and a track's two sides lie on the track, without a
  // message.
  board.scale = 2.5f;
  Line(0, 0, 1000, 0, 2);
  const size_t boxes = ui.boxes.size();
  const int32_t before = gElementCount;
  EXPECT_EQ(Pads(), 0);
  EXPECT_EQ(ui.boxes.size(), boxes);
  const Lines made = Live(before);
  Lines expected;
  for (int k = 0; k < 8; ++k) expected.push_back(Seg(0, 0, 0, 0));
  expected.push_back(Seg(0, 0, 1000, 0));
  expected.push_back(Seg(1000, 0, 0, 0));
  // Both lists are sorted, so the check does not depend on whether the pad or the track is written
  // first.
  Lines sorted = made, want = expected;
  std::sort(sorted.begin(), sorted.end());
  std::sort(want.begin(), want.end());
  EXPECT_EQ(sorted, want);
}

TEST_F(BoardTest, StoreFullStopsTheGeneration) {
  Point(0, 0, 2);
  Point(1000, 0, 2);
  RefuseGrowth();
  // The store has room up to its current block's end only.
  EXPECT_NE(Pads(), 0);
  AllowGrowth();
  // Two points leave the count at 3 and two complete pads would add 16 lines, so a lower count
  // shows that the generation stopped part way.
  EXPECT_LT(gElementCount, 3 + 16);
}

TEST_F(BoardTest, MergeOfOnePadKeepsItsOutline) {
  int16_t error = 0;
  GenerateOctagonPad(0, 0, 2, 1.0f, error);
  ASSERT_EQ(error, 0);
  const int32_t from = gElementCount;
  EXPECT_EQ(Merge(), 0);
  // The walk starts on the line from the lowest-leftmost corner (-126, -52)
  // and writes from that line's end on.
  EXPECT_EQ(Live(from), (Lines{Seg(-126, 52, -52, 126), Seg(-52, 126, 52, 126), Seg(52, 126, 126, 52),
                               Seg(126, 52, 126, -52), Seg(126, -52, 52, -126), Seg(52, -126, -52, -126),
                               Seg(-52, -126, -126, -52), Seg(-126, -52, -126, 52)}));
  EXPECT_TRUE(Live(1, false).size() == 8u);  // the sources are flagged deleted
}

TEST_F(BoardTest, MergeOfTwoPadsAndTheirTrack) {
  int16_t error = 0;
  GenerateOctagonPad(0, 0, 2, 1.0f, error);
  GenerateOctagonPad(1000, 0, 2, 1.0f, error);
  GenerateTrackOutline(0, 0, 1000, 0, 2, 1.0f, error);
  ASSERT_EQ(error, 0);
  const int32_t from = gElementCount;
  EXPECT_EQ(Merge(), 0);
  const Lines contour = Live(from);
  // The track's sides end on the pads' corners at x = 126 and x = 1000 - 126 = 874. Each pad loses
  // the side facing the other and keeps seven, and the two track sides are cut to the gap: 7 + 7 +
  // 2 = 16.
  EXPECT_EQ(contour.size(), 16u);
  EXPECT_NE(std::find(contour.begin(), contour.end(), Seg(126, 52, 874, 52)), contour.end());
  EXPECT_NE(std::find(contour.begin(), contour.end(), Seg(874, -52, 126, -52)), contour.end());
  // Closed: every end is the next one's start, the last comes back to the first.
  for (size_t k = 0; k < contour.size(); ++k) {
    const ElementRecord a = ElementAt(from + static_cast<int32_t>(k));
    // The modulo pairs the last segment with the first, so the closing joint is tested too. The
    // comparison allows a few hundredths because cut points are rounded to whole numbers.
    const ElementRecord b = ElementAt(from + static_cast<int32_t>((k + 1) % contour.size()));
    EXPECT_LT(std::abs(a.x2 - b.x1) + std::abs(a.y2 - b.y1), 4) << k;
  }
  // One undo: the pads and the track are back, the contour gone.
  RestoreUndoPoint();
  EXPECT_EQ(gElementCount, from);
  // The sources again: two pads of eight lines and a track of two.
  EXPECT_EQ(Live().size(), 18u);
}

TEST_F(BoardTest, MergeRemovesWhatDoesNotClose) {
  Line(0, 0, 1000, 0, 1);
  Circle(5000, 0, 100, 1);
  EXPECT_EQ(Merge(), 0);
  EXPECT_EQ(Live(), (Lines{Seg(5100, 0, 5000, 0)}));  // the circle stays, the line is gone
  // Nothing was appended, yet one undo brings the line back.
  RestoreUndoPoint();
  EXPECT_EQ(Live().size(), 2u);
  // Nothing on layer 1: nothing changes.
  ResetCoreState();
  CloseElementStore();
  OpenElementStore();
  Line(0, 0, 1000, 0, 2);
  EXPECT_EQ(Merge(), 0);
  EXPECT_EQ(Live(), (Lines{Seg(0, 0, 1000, 0)}));
  // The line is element 1, so a count of 2 means that nothing was appended.
  EXPECT_EQ(gElementCount, 2);
}

TEST_F(BoardTest, MergeOfARectangle) {
  ElementRecord r = Base(kElRectangle, 1);
  // x2 and y2 are length and width along the two angles. The merge has to break the rectangle into
  // its four sides before it can follow them.
  r.x1 = 0, r.y1 = 0, r.x2 = 1000, r.y2 = 500, r.angle1 = 0, r.angle2 = 1.570796f;
  AppendElement(r);
  const int32_t from = gElementCount;
  EXPECT_EQ(Merge(), 0);
  EXPECT_EQ(Live(from).size(), 4u);
}

TEST_F(BoardTest, EscStopsTheMergeAndUndoRestores) {
  int16_t error = 0;
  GenerateOctagonPad(0, 0, 2, 1.0f, error);
  const Lines before = Live();
  const int32_t count = gElementCount;
  // The key press is latched beforehand, so the merge finds it while running. By then the sources
  // are already flagged deleted and no contour exists, which is why the undo point must have been
  // set before that.
  LatchUserAbortPress();
  EXPECT_EQ(Merge(), 126);
  EXPECT_EQ(gElementCount, count);  // no contour written
  EXPECT_TRUE(Live().empty());
  RestoreUndoPoint();
  EXPECT_EQ(Live(), before);
  // A press left latched could stop the merge of a later test.
  ClearUserAbortLatch();
}

TEST_F(BoardTest, MergeFreesForeignGroupMembers) {
  ElementRecord lead = Base(kElLine, 1);
  // The line on layer 1 leads a group whose second member is a label on layer 5. The merge takes
  // the line, so the label must not stay behind with number 2: it is flagged deleted and appended
  // again without a group.
  lead.x2 = 100, lead.groupSeq = 1;
  AppendElement(lead);
  ElementRecord text = Base(kElStrokeLabel, 5);
  text.groupSeq = 2;
  const int32_t textIndex = AppendElement(text);
  EXPECT_EQ(Merge(), 0);
  EXPECT_EQ(ElementAt(textIndex).deleted, kElementDeletedUndoable);
  const ElementRecord copy = ElementAt(gElementCount - 1);
  EXPECT_EQ(copy.type, kElStrokeLabel);
  EXPECT_EQ(copy.groupSeq, 0);
  EXPECT_EQ(copy.deleted, 0);
}

TEST_F(BoardTest, SquareInAnyOrderBecomesOneClosedRun) {
  // The same square three times: head to tail, shuffled, and with sides reversed. Joining must
  // therefore compare both ends of a line and turn it round where needed.
  const std::vector<std::vector<std::array<int32_t, 4>>> drawings = {
      {{0, 0, 100, 0}, {100, 0, 100, 100}, {100, 100, 0, 100}, {0, 100, 0, 0}},
      {{100, 100, 0, 100}, {0, 0, 100, 0}, {0, 0, 0, 100}, {100, 100, 100, 0}},
      {{100, 0, 0, 0}, {0, 100, 100, 100}, {100, 100, 100, 0}, {0, 100, 0, 0}},
  };
  for (const auto& lines : drawings) {
    ResetCoreState();
    CloseElementStore();
    OpenElementStore();
    for (const auto& l : lines) Line(l[0], l[1], l[2], l[3], 1);
    const int32_t from = gElementCount;
    EXPECT_EQ(Polygons(1), 0);
    const Lines made = Live(from, true);
    ASSERT_EQ(made.size(), 4u);
    EXPECT_TRUE(Live(1, false).size() == 4u);  // the loose lines are flagged deleted
    for (int32_t k = 0; k < 4; ++k) {
      const ElementRecord r = ElementAt(from + k);
      EXPECT_EQ(r.type, kElPolygon);
      EXPECT_EQ(r.runSeq, k + 1);
      // The fourth record is compared with the first, so the run has to close as well as follow
      // on.
      const ElementRecord next = ElementAt(from + (k + 1) % 4);
      EXPECT_EQ(r.x2, next.x1);
      EXPECT_EQ(r.y2, next.y1);
    }
  }
}

TEST_F(BoardTest, EndsMeetWithinOneHundredth) {
  // The first line ends at (100, 0). The limit applies to x and y separately: (101, 1) joins
  // although it is 1.41 away, and (102, 0) does not.
  const struct { int32_t x, y; size_t pieces; } cases[] = {{101, 1, 1}, {102, 0, 2}, {100, -1, 1}};
  for (const auto& c : cases) {
    ResetCoreState();
    CloseElementStore();
    OpenElementStore();
    Line(0, 0, 100, 0, 2);
    Line(c.x, c.y, 200, 0, 2);
    const int32_t from = gElementCount;
    EXPECT_EQ(Polygons(2), 0);
    const Lines made = Live(from, true);
    if (c.pieces == 1) {
      // The joint takes the second line's start, so the first record's end moves from (100, 0) to
      // the other point and the run has no gap.
      EXPECT_EQ(made, (Lines{"type 4 layer 2 run 1 " + Seg(0, 0, c.x, c.y),
                             "type 4 layer 2 run 2 " + Seg(c.x, c.y, 200, 0)}));
    } else {
      // A chain of one line is written back as a plain line with run number 0, and the line drawn
      // last comes first.
      EXPECT_EQ(made, (Lines{"type 1 layer 2 run 0 " + Seg(c.x, c.y, 200, 0), "type 1 layer 2 run 0 " + Seg(0, 0, 100, 0)}));
    }
  }
}

TEST_F(BoardTest, PolygonRunsTouchOnlyTheirCandidates) {
  ElementRecord member = Base(kElLine, 1);
  member.x2 = 100, member.groupSeq = 2;
  AppendElement(member);
  ElementRecord locked = Base(kElLine, 1);
  locked.x2 = 100, locked.pickLock = 1;
  AppendElement(locked);
  ElementRecord contour = Base(kElLine, 1);
  contour.x2 = 100, contour.contourId = 4;
  AppendElement(contour);
  Line(0, 0, 100, 0, 3);  // layer 3 is not chosen
  Arc(0, 0, 100, 0, 1.0f, 1);
  gLayerFlags[1] = 2;      // hidden layers are worked on too
  const int32_t lone = Line(500, 500, 600, 500, 1);
  const int32_t from = gElementCount;
  // The mask has one bit per layer: 1 stands for layer 1 and 2 for layer 2, so layer 3 is not
  // covered. The group member, the locked line, the line with a contour number and the arc are
  // passed over on a layer that is chosen.
  EXPECT_EQ(Polygons(1 | 2), 0);
  EXPECT_EQ(Live(from, true), (Lines{"type 1 layer 1 run 0 " + Seg(500, 500, 600, 500)}));
  EXPECT_EQ(ElementAt(lone).deleted, kElementDeletedUndoable);
  EXPECT_EQ(Live(1).size(), 6u);  // five untouched, one new
  RestoreUndoPoint();
  EXPECT_EQ(ElementAt(lone).deleted, 0);
  EXPECT_EQ(gElementCount, from);
}

TEST_F(BoardTest, TJunctionKeepsOneBranch) {
  Line(0, 0, 100, 0, 1);
  Line(100, 0, 200, 0, 1);
  // The three lines meet at (100, 0). The second one joins the seed there and is turned round to
  // end at the joint, which leaves the first without a partner, so it is written as a plain line.
  Line(100, 0, 100, 100, 1);  // the seed: highest index
  const int32_t from = gElementCount;
  EXPECT_EQ(Polygons(1), 0);
  // From the seed's first point (the head) the highest-indexed fit joins
  // first; the other branch is a chain of its own.
  EXPECT_EQ(Live(from, true), (Lines{"type 4 layer 1 run 1 " + Seg(200, 0, 100, 0),
                                     "type 4 layer 1 run 2 " + Seg(100, 0, 100, 100),
                                     "type 1 layer 1 run 0 " + Seg(0, 0, 100, 0)}));
}

}  // namespace
