// The symbol buffer: filling it from the selection, inserting it scaled at
// the placement point, and dissolving placed groups again.
#include <gtest/gtest.h>

#include "core/state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "files/file_commands.h"
#include "files/legacy/state.h"
#include "files/ports.h"
#include "shapes/symbols/symbol_buffer.h"
#include "shapes/symbols/symbol_files.h"
#include "shapes_fixture.h"

namespace {

using SymbolBufferTest = ShapesTest;

struct Placed {
  int32_t x1, y1, x2, y2;
};

Placed PointsOf(const ElementRecord& r) { return {r.x1, r.y1, r.x2, r.y2}; }

// Each case inserts one record at (1000, 2000), so the expected positions are the scaled values
// plus that offset. The larger of the two scales counts for both axes: at 2.5 and 1, x1 101 gives
// 252.5, goes up to 253 and lands on 1253, while y1 -101 gives -252.5, goes up to -252 and lands
// on 1748.
TEST_F(SymbolBufferTest, InsertionMovesAndScalesEachTypeByItsPoints) {
  struct Case {
    const char* what;
    float scaleX, scaleY;
    ElementRecord relative;
    Placed expected;
  };
  // In the case beyond 2^24 a float holds 16777217 as 16777216; times 1.5 that is 25165824, and
  // the move gives 25166824. Double precision would give 25166825.5 before rounding.
  const Case cases[] = {
      {"scale 1 is a pure move", 1.0f, 1.0f, Make(kElLine, 123, -45, 0, 10), {1123, 1955, 1000, 2010}},
      {"scale 2.5, halves go up", 2.5f, 1.0f, Make(kElLine, 101, -101, -101, 101), {1253, 1748, 748, 2253}},
      {"the larger scale applies to both axes", 0.5f, 2.0f, Make(kElLine, 10, 10, -10, -10), {1020, 2020, 980, 1980}},
      {"single precision beyond 2^24", 1.5f, 1.5f, Make(kElLine, 16777217, 0, 0, 0), {25166824, 2000, 1000, 2000}},
      {"a rectangle's size scales without the move", 2.0f, 2.0f, Make(kElRectangle, 5, 5, 300, 200),
       {1010, 2010, 600, 400}},
      {"a picture's frame scales too", 2.0f, 2.0f, Make(kElPicture, 0, 400, 300, 400), {1000, 2800, 600, 800}},
      {"a point moves by its first point only", 2.0f, 2.0f, Make(kElPoint, 5, 5, 7, 7), {1010, 2010, 7, 7}},
      {"a text's second point moves with the first", 1.0f, 1.0f, Make(kElStrokeLabel, 0, 0, 500, 0),
       {1000, 2000, 1500, 2000}},
      {"a scaled text's second point too", 2.0f, 2.0f, Make(kElStrokeLabel, 10, 0, 500, 0), {1020, 2000, 2000, 2000}},
  };
  for (const Case& c : cases) {
    // FillBuffer sets both scales back to 1, so the case's own scales have to be assigned after
    // it.
    FillBuffer({c.relative});
    gPlaceOffsetX = 1000, gPlaceOffsetY = 2000;
    gPlaceScaleX = c.scaleX, gPlaceScaleY = c.scaleY;
    const int32_t first = gElementCount;
    InsertSymbolBufferAndRedraw();
    ASSERT_EQ(gElementCount, first + 1) << c.what;
    const Placed p = PointsOf(ElementAt(first));
    EXPECT_EQ(p.x1, c.expected.x1) << c.what;
    EXPECT_EQ(p.y1, c.expected.y1) << c.what;
    EXPECT_EQ(p.x2, c.expected.x2) << c.what;
    EXPECT_EQ(p.y2, c.expected.y2) << c.what;
  }
  EXPECT_EQ(redraws.redraws, static_cast<int>(std::size(cases)));
}

// The first insertion numbers its copies 1, 2, 3; the second keeps the buffer's 7, 8, 9. That
// these are still there the second time shows that the first insertion numbers the placed copies
// and leaves the buffer records alone. Both put the current section into the copies and clear the
// selection.
TEST_F(SymbolBufferTest, PaintNewMakesOneGroupWhileRedrawKeepsTheBufferCounters) {
  ElementRecord a = Make(kElLine, 0, 0, 10, 10), b = Make(kElCircle, 5, 0, 0, 0), c = Make(kElArc, 1, 1, 0, 0);
  a.groupSeq = 7, b.groupSeq = 8, c.groupSeq = 9;
  a.state = -1;  // a selection word in a symbol file places nothing selected
  FillBuffer({a, b, c});
  gCurrentSection = 2;
  gUndoMark = gElementCount;
  InsertSymbolBufferAndPaintNew();
  InsertSymbolBufferAndRedraw();
  const std::vector<ElementRecord> placed = ElementsFrom(1);
  ASSERT_EQ(placed.size(), 6u);
  const int32_t expected[] = {1, 2, 3, 7, 8, 9};
  for (size_t i = 0; i < placed.size(); ++i) {
    EXPECT_EQ(placed[i].groupSeq, expected[i]) << i;
    EXPECT_EQ(placed[i].section, 2) << i;
    EXPECT_EQ(placed[i].visible, -1) << i;
    EXPECT_EQ(placed[i].state, 0) << i;
  }
  EXPECT_EQ(geometry.paintsFromIndex, 1);
  EXPECT_EQ(redraws.redraws, 1);

  // A buffer with the header alone appends nothing and still paints.
  FillBuffer({});
  InsertSymbolBufferAndPaintNew();
  EXPECT_EQ(gElementCount, 7);
  EXPECT_EQ(geometry.paintsFromIndex, 2);
}

TEST_F(SymbolBufferTest, InsertionStopsAtAFullStoreAndKeepsWhatWasPlaced) {
  std::vector<ElementRecord> many(20, Make(kElLine, 0, 0, 10, 10));
  FillBuffer(many);
  while (gElementCount < 6) AppendElement(Make(kElLine, 0, 0, 1, 1));
  // The 21 buffer records, header included, need several 8-record blocks, so growth may be refused
  // only after the buffer is filled.
  RefuseGrowth();
  InsertSymbolBufferAndPaintNew();
  // Five lines took indexes 1 to 5, so two of the twenty buffered lines still fit, at 6 and 7, and
  // they stay in the drawing after the message.
  EXPECT_EQ(gElementCount, 8) << "the first block holds records 0 to 7 only";
  EXPECT_EQ(Prompts(), std::vector<std::string>{"Zeichnungsteilspeicher voll !!"});
  EXPECT_EQ(geometry.paintsFromIndex, 1);
}

// Saving moves the selected elements into the buffer, writes the buffer to the file and puts the
// records back into the drawing as one group. The checks look at the drawing first, then at the
// bytes of the file, then at a reload, and last at the undo.
TEST_F(SymbolBufferTest, SavedSelectionBecomesAGroupInPlaceAndTheFileReadsBackTheSame) {
  AppendElement(Make(kElLine, 9, 9, 99, 99));  // not selected
  AppendSelected(Make(kElLine, 1000, 2000, 3000, 2500));
  ElementRecord rect = Make(kElRectangle, 1500, 4000, 500, 800);
  rect.angle2 = 4.712389f;  // the height edge runs down
  AppendSelected(rect);
  AppendSelected(Make(kElPoint, 900, 1200, 0, 0));
  const int32_t before = gElementCount;
  SetUndoPoint();
  // The offset is the symbol's reference point and is subtracted from positions only: the line's
  // x1 1000 becomes 0 and its x2 3000 becomes 2000, while the rectangle's width stays 500.
  gPlaceOffsetX = 1000, gPlaceOffsetY = 1000;
  const std::string path = folders.root() + "/teil.sym";
  ui.ScriptFiles({path});
  struct SavingHooks final : FileCommandHooks {
    // The leading :: picks the free function; without it the method would call itself without end.
    void SaveSymbolFile(const std::string& p) override { ::SaveSymbolFile(p); }
  } hooks;
  ScopedPort<FileCommandHooks> hooksScope(FileCommandPort(), &hooks);
  SaveSelectionAsSymbolFile();

  ASSERT_EQ(gSymbolRecordCount, 5);
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_TRUE(ui.fileDialogs[0].save);
  // The originals are deleted; the group stands where they stood.
  for (int32_t i = 2; i < before; ++i) EXPECT_EQ(ElementAt(i).deleted, 1) << i;
  EXPECT_EQ(ElementAt(1).deleted, 0);
  const std::vector<ElementRecord> group = ElementsFrom(before);
  ASSERT_EQ(group.size(), 3u);
  const Placed expected[] = {{1000, 2000, 3000, 2500}, {1500, 4000, 500, 800}, {900, 1200, 0, 0}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(group[k].groupSeq, k + 1);
    EXPECT_EQ(PointsOf(group[k]).x1, expected[k].x1);
    EXPECT_EQ(PointsOf(group[k]).y2, expected[k].y2);
    EXPECT_EQ(group[k].state, 0);
  }
  EXPECT_EQ(gDeletedElementCount, 3);
  EXPECT_EQ(gUndoKind, kUndoDeletedAndAppended);

  // The file: the header, then the relative records numbered 1, 2, 3.
  const std::string bytes = ReadWholeFile(path);
  ASSERT_EQ(bytes.size(), 800u);
  const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
  EXPECT_EQ(GetI16LE(b), 27);
  EXPECT_EQ(GetI16LE(b + 8), 750);
  EXPECT_EQ(GetI16LE(b + 10), 750);
  // Extents: the rectangle counts with its size, from x -100 to 2000 and y 200 to 3000.
  EXPECT_EQ(GetI32LE(b + 12), -100);
  // The header's first point holds the left and upper limits, its second the right and lower ones.
  // The rectangle's y 4000 less 1000 gives 3000, and its height of 800 runs down to 2200, so it is
  // the point at 1200 that sets the lower limit of 200.
  EXPECT_EQ(GetI32LE(b + 16), 3000);
  EXPECT_EQ(GetI32LE(b + 28), 2000);
  EXPECT_EQ(GetI32LE(b + 32), 200);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(GetI32LE(b + 200 * k + 64), k);
  EXPECT_EQ(GetI32LE(b + 200 + 12), 0);
  EXPECT_EQ(GetI32LE(b + 200 + 28), 2000);
  EXPECT_EQ(GetI32LE(b + 400 + 28), 500) << "a size stays a size";
  EXPECT_EQ(GetI16LE(b + 200 + 10), 0) << "no selection word in the file";
  EXPECT_EQ(gPlaceSrcX1, -100);
  EXPECT_EQ(gPlaceSrcY1, 3000);

  // The records are copied out first because the load below fills the same buffer.
  std::vector<ElementRecord> buffer;
  for (int32_t r = 1; r < gSymbolRecordCount; ++r) buffer.push_back(SymbolAt(r));
  int16_t ok = 0;
  LoadSymbolFile200(path, ok);
  ASSERT_EQ(ok, -1);
  ASSERT_EQ(gSymbolRecordCount, 5);
  for (int32_t r = 1; r < gSymbolRecordCount; ++r) {
    ElementRecord loaded = SymbolAt(r), kept = buffer[static_cast<size_t>(r - 1)];
    kept.visible = loaded.visible;  // the loader makes every record pickable
    EXPECT_EQ(std::memcmp(&loaded, &kept, sizeof loaded), 0) << r;
  }

  // One undo brings the originals back and drops the group.
  RestoreUndoPoint();
  EXPECT_EQ(gElementCount, before);
  for (int32_t i = 1; i < before; ++i) EXPECT_EQ(ElementAt(i).deleted, 0) << i;
}

TEST_F(SymbolBufferTest, NothingSelectedLeavesTheHeaderAloneAndThePlacementAsItWas) {
  AppendElement(Make(kElLine, 0, 0, 10, 10));
  gPlaceSrcX1 = 77;
  gPlaceScaleX = 3.0f;
  SaveSelectionAsSymbolFile();
  EXPECT_EQ(gSymbolRecordCount, 2);
  EXPECT_EQ(SymbolAt(1).type, kElSymbolHeader);
  EXPECT_EQ(gPlaceSrcX1, 77);
  EXPECT_EQ(gPlaceScaleX, 3.0f);
  EXPECT_TRUE(ui.fileDialogs.empty());
  EXPECT_EQ(gElementCount, 2);
}

TEST_F(SymbolBufferTest, AFullSymbolStoreKeepsTheRestSelectedInTheDrawing) {
  for (int i = 0; i < 10; ++i) AppendSelected(Make(kElLine, i, i, i + 5, i + 5));
  RefuseGrowth();
  gPlaceOffsetX = gPlaceOffsetY = 0;
  // Only elements whose records reach the buffer are marked deleted: the first six lines fill
  // records 2 to 7, and the four that find no room remain selected in the drawing.
  CopySelectionToSymbolBuffer();
  // The first block of the buffer holds records 0 to 7: the header and six.
  EXPECT_EQ(gSymbolRecordCount, 8);
  EXPECT_EQ(Prompts(), std::vector<std::string>{"Symbolspeicher voll !!"});
  int moved = 0, kept = 0;
  for (int32_t i = 1; i < gElementCount; ++i) {
    const ElementRecord& r = ElementAt(i);
    if (r.deleted == 1) ++moved;
    if (r.deleted == 0 && r.state == -1) ++kept;
  }
  EXPECT_EQ(moved, 6);
  EXPECT_EQ(kept, 4);
  // The sixth line, the last one moved, ends at 5 + 5 = 10; counting the four left behind would
  // give 14.
  EXPECT_EQ(SymbolAt(1).x2, 10) << "the extents cover what was moved";
  EXPECT_EQ(gPlaceSrcX2, 10);
}

// Three groups of three lines, each group a placed symbol.
class DissolveTest : public ShapesTest {
 protected:
  // Elements 1 to 3, 4 to 6 and 7 to 9 become groups, numbered 1, 2, 3 within each, with first
  // points just past x 0, 1000 and 2000; element 10 stays outside them. The next free index is
  // then 11, and the undo point set last makes this the state to return to.
  void SetUp() override {
    ShapesTest::SetUp();
    for (int g = 0; g < 3; ++g)
      for (int k = 1; k <= 3; ++k) {
        ElementRecord r = Make(kElLine, 1000 * g + k, 100 * k, 1000 * g + k + 50, 0);
        r.groupSeq = k;
        AppendElement(r);
      }
    AppendElement(Make(kElLine, 5, 5, 6, 6));  // no group
    SetUndoPoint();
  }
};

TEST_F(DissolveTest, AMemberFindsItsGroupAndTheMembersReappearSingle) {
  int16_t status = 7;
  ExplodeGroupAtElement(5, status);  // the second member of group 2
  EXPECT_EQ(status, 0);
  // The three members are marked deleted and their copies appended at 11 to 13, which takes the
  // counter from 11 to 14.
  ASSERT_EQ(gElementCount, 14);
  for (int32_t i = 4; i <= 6; ++i) EXPECT_EQ(ElementAt(i).deleted, 1) << i;
  EXPECT_EQ(ElementAt(3).deleted, 0);
  EXPECT_EQ(ElementAt(7).deleted, 0);
  for (int32_t k = 0; k < 3; ++k) {
    const ElementRecord& r = ElementAt(11 + k);
    EXPECT_EQ(r.x1, 1000 + k + 1);
    EXPECT_EQ(r.groupSeq, 0);
    EXPECT_EQ(r.deleted, 0);
  }
  EXPECT_EQ(host.modes, (std::vector<int16_t>{0, 1}));
  EXPECT_EQ(geometry.paintsFromIndex, 1);

  // An element of no group dissolves nothing.
  SetUndoPoint();
  ExplodeGroup(10, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(gElementCount, 14);
}

TEST_F(DissolveTest, AWindowDissolvesEveryGroupInsideAndUndoBringsThemBack) {
  // Corners in reverse order; the first group's first member lies on the border.
  ExplodeGroupsInWindow(1900, 300, 1, 100);
  // The first two groups have their first points within x 1 to 1900 and y 100 to 300, and their
  // six copies take the counter from 11 to 17. The third group starts at x 2001 and stays whole.
  EXPECT_EQ(gElementCount, 17);
  for (int32_t i = 1; i <= 6; ++i) EXPECT_EQ(ElementAt(i).deleted, 1) << i;
  for (int32_t i = 7; i <= 10; ++i) EXPECT_EQ(ElementAt(i).deleted, 0) << i;
  EXPECT_EQ(DeletedCount(), 6);
  RestoreUndoPoint();
  EXPECT_EQ(gElementCount, 11);
  EXPECT_EQ(DeletedCount(), 0);
  for (int32_t i = 1; i <= 9; ++i) EXPECT_EQ(ElementAt(i).groupSeq, (i - 1) % 3 + 1) << i;
}

// Only element 7 is altered. It starts at (2001, 100), while the other two members begin at x 2002
// and 2003, outside the window, so this one record decides whether the group dissolves. In the
// ellipse case y1 lies far outside, and it is x1 2001 with y2 150 that meets the window.
TEST_F(DissolveTest, WhatTheWindowScanPasses) {
  struct Case {
    const char* what;
    void (*change)(ElementRecord&);
    bool dissolved;
  };
  const Case cases[] = {
      {"plain member", [](ElementRecord&) {}, true},
      {"locked layer", [](ElementRecord& r) { r.layer = 4; }, false},
      {"not pickable", [](ElementRecord& r) { r.visible = 0; }, false},
      {"other section", [](ElementRecord& r) { r.section = 3; }, false},
      // Of a run of records (polygons, curves, freehand lines, edge contours,
      // 3D polygons and 3D curves: types 4, 9, 10, 11, 45, 52, 53) only the
      // first counts; a single record's sequence number means nothing.
      {"second part of a polygon", [](ElementRecord& r) { r.type = 4, r.runSeq = 2; }, false},
      {"second part of an interpolated curve", [](ElementRecord& r) { r.type = 9, r.runSeq = 2; }, false},
      {"second part of an approximated curve", [](ElementRecord& r) { r.type = 10, r.runSeq = 2; }, false},
      {"second part of a freehand line", [](ElementRecord& r) { r.type = 11, r.runSeq = 2; }, false},
      {"second part of an edge contour", [](ElementRecord& r) { r.type = 45, r.runSeq = 2; }, false},
      {"second part of a 3D polygon", [](ElementRecord& r) { r.type = 52, r.runSeq = 2; }, false},
      {"second part of a 3D curve", [](ElementRecord& r) { r.type = 53, r.runSeq = 2; }, false},
      {"first part of a polygon", [](ElementRecord& r) { r.type = 4, r.runSeq = 1; }, true},
      {"first part of a curve", [](ElementRecord& r) { r.type = 9, r.runSeq = 1; }, true},
      {"a line with a sequence number", [](ElementRecord& r) { r.type = 1, r.runSeq = 2; }, true},
      {"an ellipse by its second point", [](ElementRecord& r) { r.type = kElEllipse, r.y1 = 99999, r.y2 = 150; },
       true},
  };
  gLayerFlags[4] = 1;  // visible, locked
  const ElementRecord original = ElementAt(7);
  for (const Case& c : cases) {
    // Only the third group's first member lies in the window.
    ElementAt(7) = original;
    c.change(ElementAt(7));
    // The record was changed in place through a reference, so its block has to be marked as
    // changed while it is still the current one.
    gElementStore.MarkCurrentBlockChanged();
    ExplodeGroupsInWindow(2000, 50, 2001, 150);
    EXPECT_EQ(gElementCount > 11, c.dissolved) << c.what;
    // The undo takes back the copies and the deletion marks, so each case starts with the counter
    // at 11.
    RestoreUndoPoint();
    ASSERT_EQ(gElementCount, 11);
  }
}

TEST_F(DissolveTest, AStoreFullWhileCopyingPutsTheGroupBackAndReports34) {
  // Elements 1..10 and the three copies would need a second block.
  while (gElementCount < 15) AppendElement(Make(kElLine, 0, 0, 1, 1));
  // Index 15 is the last slot of the block holding 8 to 15, so there is room for one of the three
  // copies. The undo point comes after the filler lines, which makes them part of the state to
  // keep.
  SetUndoPoint();
  RefuseGrowth();
  int16_t status = 0;
  ExplodeGroup(2, status);
  EXPECT_EQ(status, 34);
  EXPECT_EQ(gElementCount, 15);
  EXPECT_EQ(DeletedCount(), 0) << "no member lost";
  for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(ElementAt(i).groupSeq, i);
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes.back().prompt, "Speicher voll - der Befehl wurde abgebrochen.");
  EXPECT_EQ(gDeletedElementCount, 0);
}

// Of five records three are placed: the circle is passed over, and so is the line on layer 9,
// although a line of the same type on layer 1 goes in. The arguments are, in order, line width,
// pattern, layer, colour, zone and zone section, and they replace the records' own values. The
// arc's group number 4 becomes 0, so the placed records form no group.
TEST_F(SymbolBufferTest, SectionInsertTakesOnlyPlainContoursInTheGivenStyle) {
  ElementRecord arc = Make(kElArc, 10, 0, 0, 0), high = Make(kElLine, 0, 0, 5, 5, 9), circle = Make(kElCircle, 1, 0, 0, 0);
  arc.groupSeq = 4;
  FillBuffer({Make(kElLine, 0, 0, 5, 5), arc, high, circle, Make(kElPolygon, 1, 1, 2, 2)});
  gPlaceOffsetX = 100, gPlaceOffsetY = 200;
  InsertSymbolBufferInSection(3, 0x0F0F, 6, 4242, 17, 5);
  const std::vector<ElementRecord> placed = ElementsFrom(1);
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_EQ(placed[0].type, kElLine);
  EXPECT_EQ(placed[1].type, kElArc);
  EXPECT_EQ(placed[2].type, kElPolygon);
  for (const ElementRecord& r : placed) {
    EXPECT_EQ(r.layer, 6);
    EXPECT_EQ(r.color, 4242);
    EXPECT_EQ(r.lineWidth, 3);
    EXPECT_EQ(r.linePattern, 0x0F0F);
    EXPECT_EQ(r.zoneId, 17);
    EXPECT_EQ(r.zoneSection, 5);
    EXPECT_EQ(r.section, -1);
    EXPECT_EQ(r.groupSeq, 0);
  }
  EXPECT_EQ(placed[1].x1, 110);
  EXPECT_EQ(placed[1].y2, 200);
  EXPECT_EQ(geometry.sectionPaints, 1);
}

}  // namespace
