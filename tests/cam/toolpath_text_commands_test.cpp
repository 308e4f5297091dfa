// The drawing commands on TrueType texts over a scripted layout: the text
// moved to layer 9, lines and glyphs placed in the box, each glyph's outline
// cleared, offset or thinned into one group of elements, and the failures
// that take the drawing back to the undo point.
#include <gtest/gtest.h>

#include <algorithm>

#include "cam/geometry/state.h"
#include "cam/linker/state.h"
#include "cam/toolpaths/glyph_outlines.h"
#include "cam/toolpaths/state.h"
#include "cam/toolpaths/text_outline_commands.h"
#include "core/state.h"
#include "core/stores/undo_point.h"
#include "geometry_fixture.h"
#include "machine/cycles/cycle_state.h"
#include "platform/pocketlib/pocketlib.h"
#include "startup/state.h"
#include "toolpath_outline_source.h"

namespace {

// Runs the clear and offset commands on a TrueType text element and checks what they leave in the
// element store. The fixture replaces the glyph outlines with a scripted source, stores a text and
// sets the undo point; a test then calls Clear or Offset and reads the outcome through Snapshot or
// Added. Layer colours, the helix switch and the forced library results are global state that
// SetUp sets to known values. Where a loop draws paths for several texts, it rolls back after
// each, so the next case sees only its own paths.
constexpr int32_t kBoxX = 1000, kBoxY = 5000;

class TextCommandTest : public GeometryTest {
 protected:
  ScriptedTextOutlines source;
  // Declared after source because members are destroyed in reverse order, so the port scope ends
  // while the source it points to still exists.
  ScopedPort<TextOutlines> outlinesScope{TextOutlinesPort(), &source};

  void SetUp() override {
    GeometryTest::SetUp();
    ResetToolpathState();
    gCurrentHelixOn = 0;
    gLayerColors[9] = 909;
    gLayerColors[3] = 303;
    pocketlib::ForceNextResult(0);
    pocketlib::ForceEmptyResult(false);
  }
  void TearDown() override {
    pocketlib::ForceNextResult(0);
    pocketlib::ForceEmptyResult(false);
    GeometryTest::TearDown();
  }
  // A text element: box corner (kBoxX, kBoxY), width w, height h, one line
  // per hard line; returns its index with the undo point set after it.
  int32_t Text(const std::string& text, int32_t w = 6000, int32_t h = 3000) {
    gTextTable[1] = text;
    ElementRecord e = Base(kElRichEngraving, 2);
    e.x1 = kBoxX;
    e.y1 = kBoxY;
    // For a text, x2 and y2 hold the width and height of the box, not its opposite corner; y1 is
    // the top edge, and lines run downwards from it.
    e.x2 = w;
    e.y2 = h;
    e.refIndex = 1;
    const int32_t index = AppendElement(e);
    SetUndoPoint();
    return index;
  }
  // Returns the drawn paths: present elements that are not texts. Skipping texts leaves out the
  // copy on layer 9 and the texts of earlier loop cases.
  std::vector<ElementRecord> Added() {
    std::vector<ElementRecord> out;
    for (const ElementRecord& r : Snapshot())
      if (r.deleted == kElementPresent && r.type != kElRichEngraving) out.push_back(r);
    return out;
  }
  int16_t Offset(int32_t index, int16_t side, int32_t radius) {
    gBahnKorrToolRadius = radius;
    int16_t layer = 3, error = 0;
    int32_t unused = 0;
    OffsetRtfTextElement(layer, side, unused, index, error);
    return error;
  }
  int16_t Clear(int32_t index, int32_t radius) {
    int16_t layer = 3, parallel = -1, error = 0;
    float angle = 0;
    ClearRtfTextElement(layer, parallel, angle, radius, index, error);
    return error;
  }
  // The outline of a letter placed with its origin at (x, y), as polygons.
  FlatGlyph Outline(char letter, int32_t x, int32_t y) {
    int16_t contours = 0, points = 0;
    source.Prepare(letter, contours, points);
    FlatGlyph g;
    FetchFlatGlyph(source, x, y, contours, points, 1.0f, g);
    return g;
  }
  // Even-odd test: a ray from (x, y) towards +x flips the result at each edge it crosses, so an
  // odd count means inside. It reads contour c alone, so a point in the hole of an O is also
  // inside contour 0.
  static bool Holds(const FlatGlyph& g, int16_t c, int32_t x, int32_t y) {
    bool inside = false;
    const SegmentRange& r = g.ranges[static_cast<size_t>(c)];
    for (int32_t s = r.first; s < r.first + r.count; ++s) {
      const PathSegmentRecord& p = g.segs[static_cast<size_t>(s)];
      // The half-open comparison counts a corner on the ray once and skips horizontal edges, so
      // the divisor is never 0. For an edge from (10, 0) to (20, 10) and y = 5 the crossing is at
      // 15: x = 12 flips, x = 16 does not.
      if ((p.startY > y) != (p.endY > y) &&
          x < p.startX + (static_cast<double>(y) - p.startY) * (p.endX - p.startX) / (p.endY - p.startY))
        inside = !inside;
    }
    return inside;
  }
  // Looks at end points only. An empty list gives INT32_MAX and INT32_MIN, so check for elements
  // first.
  static std::pair<int32_t, int32_t> XSpan(const std::vector<ElementRecord>& list) {
    int32_t lo = INT32_MAX, hi = INT32_MIN;
    for (const ElementRecord& e : list) {
      lo = std::min({lo, e.x1, e.x2});
      hi = std::max({hi, e.x1, e.x2});
    }
    return {lo, hi};
  }
};

TEST_F(TextCommandTest, TheTextMovesToLayer9AndThePathsFormOneGroup) {
  const int32_t text = Text("O");
  gLinkToolRadius = 1;  // the command sets its own radius and puts this back
  ASSERT_EQ(Clear(text, 50), 0);
  EXPECT_EQ(gLinkToolRadius, 1);
  const std::vector<ElementRecord> all = Snapshot();
  // Element indices count from 1, the snapshot from 0. The original is only marked deleted, so
  // undo can bring it back; the text on layer 9 is a second record.
  EXPECT_EQ(all[static_cast<size_t>(text - 1)].deleted, kElementDeletedUndoable);
  const auto moved = std::find_if(all.begin(), all.end(), [](const ElementRecord& r) {
    return r.type == kElRichEngraving && r.deleted == kElementPresent;
  });
  ASSERT_NE(moved, all.end());
  EXPECT_EQ(moved->layer, 9);
  EXPECT_EQ(moved->color, 909);
  const std::vector<ElementRecord> paths = Added();
  ASSERT_FALSE(paths.empty());
  for (size_t i = 0; i < paths.size(); ++i) {
    EXPECT_EQ(paths[i].groupSeq, static_cast<int32_t>(i) + 1);
    EXPECT_EQ(paths[i].layer, 3);
    EXPECT_EQ(paths[i].color, 303);
  }
}

TEST_F(TextCommandTest, LinesBelowTheBoxAreNotLaidOut) {
  // Line height 1000, box height 1500: the third line's top has reached
  // start - height.
  const int32_t text = Text("O\r\nO\r\nO", 6000, 1500);
  ASSERT_EQ(Offset(text, 1, 0), 0);
  // The values are positions in the string, where CR and LF count too, so the second O is at 3.
  // Line tops are 5000, 4000 and 3000 and the limit is 5000 - 1500 = 3500, so the O at 6 is never
  // prepared.
  EXPECT_EQ(source.preparedChars, (std::vector<int32_t>{0, 3}));
}

TEST_F(TextCommandTest, TabsGoToTheNextStopAndSpacesOnlyAdvance) {
  struct Case {
    const char* text;
    int32_t secondLetterX;
    size_t glyphs;
  };
  // A tab stop every 1000 from the box's left edge, no advance of its own;
  // a space writes nothing but moves on by its 300.
  for (const Case& c : {Case{"i\tO", kBoxX + 1000, 2}, Case{"i O", kBoxX + 600, 2}}) {
    ResetToolpathState();
    source.preparedChars.clear();
    const int32_t text = Text(c.text);
    ASSERT_EQ(Offset(text, 1, 0), 0) << c.text;
    const std::vector<ElementRecord> paths = Added();
    // Without a tool the elements are the outlines themselves.
    std::vector<ElementRecord> o;
    // Keeps the elements of the O alone: the i ends before 400, and the O begins at 600 at the
    // earliest, 300 for the i plus 300 for the space.
    for (const ElementRecord& e : paths)
      if (std::min(e.x1, e.x2) >= kBoxX + 400) o.push_back(e);
    ASSERT_FALSE(o.empty()) << c.text;
    EXPECT_EQ(XSpan(o).first, c.secondLetterX) << c.text;
    EXPECT_EQ(XSpan(o).second, c.secondLetterX + 700) << c.text;
    RollBackToUndoPoint();
  }
}

TEST_F(TextCommandTest, PathCorrectionKeepsTheToolInOrOutOfTheLetter) {
  // The baseline lies 800 below the box top.
  const FlatGlyph o = Outline('O', kBoxX, kBoxY - 800);
  struct Case {
    const char* name;
    int16_t side;
  };
  for (const Case& c : {Case{"Innen/Links", 1}, Case{"Aussen/Rechts", 0}}) {
    const int32_t text = Text("O");
    ASSERT_EQ(Offset(text, c.side, 40), 0) << c.name;
    int inRing = 0, outsideOuter = 0, insideHole = 0;
    for (const ElementRecord& e : Added()) {
      if (e.type != kElLine) continue;
      // Contour 0 is the outer edge of the O and contour 1 its hole, so the ring of the letter is
      // inside 0 and outside 1. Only the start point of each line is tested.
      const bool inOuter = Holds(o, 0, e.x1, e.y1), inHole = Holds(o, 1, e.x1, e.y1);
      if (inOuter && !inHole) ++inRing;
      if (!inOuter) ++outsideOuter;
      if (inHole) ++insideHole;
    }
    if (c.side == 1) {
      EXPECT_GT(inRing, 0) << c.name;
      EXPECT_EQ(outsideOuter + insideHole, 0) << c.name;
    } else {
      EXPECT_GT(outsideOuter, 0) << c.name;
      EXPECT_GT(insideHole, 0) << c.name;
      EXPECT_EQ(inRing, 0) << c.name;
    }
    RollBackToUndoPoint();
  }
}

TEST_F(TextCommandTest, AToolOfDiameterZeroFollowsTheOutlineItself) {
  const int32_t text = Text("O");
  ASSERT_EQ(Offset(text, 1, 0), 0);
  const FlatGlyph o = Outline('O', kBoxX, kBoxY - 800);
  // Outer edge plus hole, segment for segment: the total shows that no segment was added or lost.
  EXPECT_EQ(Added().size(), static_cast<size_t>(o.ranges[0].count + o.ranges[1].count));
}

TEST_F(TextCommandTest, AHelixPlungeBecomesARedCircleOnLayer10) {
  gCurrentHelixOn = 1;
  gCurrentHelixPercent = 50;
  const int32_t text = Text("B");
  ASSERT_EQ(Clear(text, 20), 0);
  const std::vector<ElementRecord> paths = Added();
  const auto circle = std::find_if(paths.begin(), paths.end(), [](const ElementRecord& e) { return e.type == kElCircle; });
  ASSERT_NE(circle, paths.end());
  EXPECT_EQ(circle->layer, 10);
  EXPECT_EQ(circle->color, 255);
}

TEST_F(TextCommandTest, ALibraryFailureShowsItsTextAndRollsBack) {
  struct Case {
    const char* name;
    int32_t forced;
    bool empty;
  };
  // Two ways to fail: the library returns an error code, or it reports success but delivers no
  // path. Both must give -1 and exactly one message.
  for (const Case& c : {Case{"failure", pocketlib::kErrTechValue, false}, Case{"no path", 0, true}}) {
    const int32_t text = Text("O");
    const size_t before = Snapshot().size();
    ui.boxes.clear();
    pocketlib::ForceNextResult(c.forced);
    pocketlib::ForceEmptyResult(c.empty);
    EXPECT_EQ(Clear(text, 50), -1) << c.name;
    pocketlib::ForceEmptyResult(false);
    ASSERT_EQ(ui.boxes.size(), 1u) << c.name;
    EXPECT_FALSE(ui.boxes[0].prompt.empty()) << c.name;
    // The text is back where it was, nothing added.
    const std::vector<ElementRecord> all = Snapshot();
    EXPECT_EQ(all[static_cast<size_t>(text - 1)].deleted, kElementPresent) << c.name;
    EXPECT_EQ(all[static_cast<size_t>(text - 1)].layer, 2) << c.name;
    // before counts every record, deleted ones included, so it is an upper limit for the present
    // ones.
    EXPECT_LE(std::count_if(all.begin(), all.end(), [](const ElementRecord& r) { return r.deleted == kElementPresent; }),
              static_cast<long>(before))
        << c.name;
  }
}

TEST_F(TextCommandTest, AStoreThatCannotTakeTheMovedTextLeavesItInPlace) {
  const int32_t text = Text("O");
  // Growth is refused only after Text has stored its element, so the failure falls inside the
  // command. The original may be marked deleted only once its copy is stored, or the text would be
  // gone.
  RefuseGrowth();
  int16_t error = Clear(text, 50);
  AllowGrowth();
  EXPECT_NE(error, 0);
  const std::vector<ElementRecord> all = Snapshot();
  EXPECT_EQ(all[static_cast<size_t>(text - 1)].deleted, kElementPresent);
  EXPECT_EQ(all[static_cast<size_t>(text - 1)].layer, 2);
}

}  // namespace
