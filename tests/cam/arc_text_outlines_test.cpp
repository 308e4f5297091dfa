// Pocket clearing and path correction of TrueType texts on arcs over a
// scripted layout: the source moved to layer 9, every glyph machined where
// the screen's walk places it, running numbers from 1, the store-full and
// library-failure ways out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "cam/geometry/state.h"
#include "cam/linker/state.h"
#include "cam/toolpaths/state.h"
#include "cam/toolpaths/text_outline_commands.h"
#include "core/state.h"
#include "core/stores/undo_point.h"
#include "geometry_fixture.h"
#include "machine/cycles/cycle_state.h"
#include "platform/pocketlib/pocketlib.h"
#include "text/arc_text_painters.h"
#include "text/arc_text_walk.h"
#include "text/state.h"
#include "toolpath_outline_source.h"

namespace {

// Measures of the scripted layout, to place the glyphs as the walk does.
class SourceMeasure final : public ArcLineMeasure {
 public:
  explicit SourceMeasure(ScriptedTextOutlines& s) : s_(s) {}
  // The width and the last value are needed for the call but dropped, as the walk asks for
  // neither.
  void Line(int32_t& first, int32_t& count, int32_t& height, int32_t& ascent) override {
    int32_t width = 0;
    int16_t word = 0;
    s_.cRtfGetLineSizeG(rtbTempSL, 0, first, count, height, ascent, width, word);
  }
  int16_t Char(int32_t index, int32_t& advance) override {
    int16_t c = 0, p = 0;
    return s_.cRtfGetTTData(rtbTempSL, index, advance, c, p, 0, 0.0f);
  }
  int32_t TabStopAfter(int32_t x) override { return s_.cRtfGetTabPos(rtbTempSL, 0, x); }

 private:
  ScriptedTextOutlines& s_;
};

// Keeps the glyphs in the order the walk reports them, so tests can compare their origins with the
// machined paths.
struct Origins final : ArcGlyphSink {
  std::vector<PlacedGlyph> glyphs;
  void Glyph(const PlacedGlyph& g) override { glyphs.push_back(g); }
};

class ArcTextOutlinesTest : public GeometryTest {
 protected:
  ScriptedTextOutlines source;
  // Declared after source on purpose: members are destroyed in reverse order, so the port lets go
  // of source before source itself is gone.
  ScopedPort<TextOutlines> outlinesScope{TextOutlinesPort(), &source};

  void SetUp() override {
    GeometryTest::SetUp();
    ResetToolpathState();
    ResetTextState();
    gCurrentHelixOn = 0;
    // Two different colours, so that a record's colour shows which layer it was written for.
    gLayerColors[9] = 909;
    gLayerColors[3] = 303;
    // Forced results are global to the library. They are cleared here and again in TearDown, so a
    // test that stops early can't pass its failure on to the next one.
    pocketlib::ForceNextResult(0);
    pocketlib::ForceEmptyResult(false);
  }
  void TearDown() override {
    pocketlib::ForceNextResult(0);
    pocketlib::ForceEmptyResult(false);
    GeometryTest::TearDown();
  }
  // A type-50 text on the arc about (0, 0) of radius 10000, clockwise from
  // 90 to 0 degrees; the undo point set after it.
  int32_t ArcText(const std::string& text, int16_t flags = 0) {
    // Every call reuses text slot 1, which refIndex points to. A second text therefore overwrites
    // the string of the first, so machine the first one before adding another.
    gTextTable[1] = text;
    ElementRecord e = Base(kElTrueTypeOnArc, 2);
    e.x1 = 0;
    e.y1 = 10000;
    e.x2 = 0;
    e.y2 = 0;
    e.angle1 = 1.5707964f;
    e.angle2 = 0;
    e.plane = flags;
    e.refIndex = 1;
    const int32_t index = AppendElement(e);
    // The text lies before the undo point, so rolling back a failed command removes what the
    // command added but keeps the text.
    SetUndoPoint();
    return index;
  }
  std::vector<ElementRecord> Added() {
    // Returns the paths of all commands so far, not just the last. Callers that machine several
    // times remember the former count and skip that many.
    std::vector<ElementRecord> out;
    for (const ElementRecord& r : Snapshot())
      if (r.deleted == kElementPresent && r.type != kElTrueTypeOnArc) out.push_back(r);
    return out;
  }
  const ElementRecord* MovedText() {
    // The pointer leads to one static copy that the next call overwrites. After a successful
    // command the original is marked deleted, so the first text still present is the moved one.
    static ElementRecord found;
    for (const ElementRecord& r : Snapshot())
      if (r.type == kElTrueTypeOnArc && r.deleted == kElementPresent) return &(found = r);
    return nullptr;
  }
  int16_t Clear(int32_t index, int32_t radius = 50) {
    int16_t layer = 3, kind = -1, error = 0;
    float angle = 0;
    ClearArcRtfTextElement(layer, kind, angle, radius, index, error);
    return error;
  }
  int16_t Offset(int32_t index, int16_t side, int32_t radius = 50) {
    int16_t layer = 3, error = 0;
    OffsetArcRtfTextElement(layer, side, radius, index, error);
    return error;
  }
  std::vector<PlacedGlyph> WalkOrigins(const std::string& text, int16_t flags) {
    SourceMeasure measure(source);
    Origins o;
    // Centre, start point and angles repeat those of ArcText by hand; change both together, or the
    // expected origins no longer belong to the machined text.
    WalkRtfTextOnArc(measure, 0, 0, 0, 10000, 1.5707964f, 0, flags, text, o);
    return o.glyphs;
  }
};

TEST_F(ArcTextOutlinesTest, SpacesOnlyMoveTheTextToLayer9AndWriteNothing) {
  // The first blank ends the control word \rtf1 and the other two are text, so there are
  // characters to walk but no outline to cut.
  const int32_t text = ArcText("{\\rtf1   }");
  ASSERT_EQ(Clear(text), 0);
  // Element numbers start at 1 and the snapshot at 0, hence the minus 1.
  EXPECT_EQ(Snapshot()[static_cast<size_t>(text - 1)].deleted, kElementDeletedUndoable);
  const ElementRecord* moved = MovedText();
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->layer, 9);
  EXPECT_EQ(moved->color, 909);
  EXPECT_TRUE(Added().empty());
  EXPECT_EQ(rtbTempSL.Text(), "") << "the layout box is emptied";
}

TEST_F(ArcTextOutlinesTest, RunningNumbersStartAtOneForEveryText) {
  // A left-over count: if the command went on from it instead of starting afresh, the first path
  // would not get number 1.
  gPartCounter = 77;
  const int32_t first = ArcText("{\\rtf1 OO}");
  ASSERT_EQ(Clear(first), 0);
  const std::vector<ElementRecord> one = Added();
  ASSERT_FALSE(one.empty());
  for (size_t i = 0; i < one.size(); ++i) EXPECT_EQ(one[i].groupSeq, static_cast<int32_t>(i) + 1);
  const int32_t second = ArcText("{\\rtf1 O}");
  ASSERT_EQ(Offset(second, 0), 0);
  const std::vector<ElementRecord> both = Added();
  ASSERT_GT(both.size(), one.size());
  // Records are appended in order, so the index one.size() is the first path of the second text.
  EXPECT_EQ(both[one.size()].groupSeq, 1) << "the second text numbers from 1 again";
  for (const ElementRecord& e : both) {
    EXPECT_EQ(e.layer, 3);
    EXPECT_EQ(e.color, 303);
  }
}

TEST_F(ArcTextOutlinesTest, GlyphsAreMachinedWhereTheWalkPlacesThem) {
  // Inside the arc and reading counter-clockwise too: each "O" (700 wide,
  // 800 high) is offset around its own origin, turned to its tangent.
  for (int16_t flags : {int16_t{0}, int16_t{4}, int16_t{16}, int16_t{2 | 8 | 16}}) {
    // Paths of the earlier flag values are still in the store; this count lets them be cut off
    // below.
    const size_t done = Added().size();
    const std::vector<PlacedGlyph> origins = WalkOrigins("{\\rtf1 OO}", flags);
    ASSERT_EQ(origins.size(), 2u);
    source.preparedChars.clear();
    const int32_t text = ArcText("{\\rtf1 OO}", flags);
    ASSERT_EQ(Offset(text, 1, 0), 0) << flags;
    std::vector<ElementRecord> paths = Added();
    paths.erase(paths.begin(), paths.begin() + static_cast<long>(done));
    ASSERT_FALSE(paths.empty());
    // Every path point lies within the glyph's reach of one of the origins.
    for (const ElementRecord& e : paths) {
      // With tool radius 0 the path stays on the outline. The diagonal of a 700 by 800 glyph is
      // about 1063, so 1100 covers its farthest corner with little to spare, whichever way the
      // glyph is turned.
      double best = 1e18;
      for (const PlacedGlyph& g : origins) best = std::min(best, std::hypot(e.x1 - g.x, e.y1 - g.y));
      EXPECT_LT(best, 1100.0) << "flags " << flags;
    }
    // Both origins have paths near them.
    for (const PlacedGlyph& g : origins) {
      const bool near = std::any_of(paths.begin(), paths.end(),
                                    [&](const ElementRecord& e) { return std::hypot(e.x1 - g.x, e.y1 - g.y) < 1100; });
      EXPECT_TRUE(near) << "flags " << flags;
    }
  }
}

TEST_F(ArcTextOutlinesTest, TheDrawingScaleIsIgnoredWhileMachining) {
  const auto paths = [&]() {
    // Each call adds a new text and returns just the records that came with it, so both runs can
    // be compared one to one.
    const size_t done = Added().size();
    const int32_t text = ArcText("{\\rtf1 O}");
    EXPECT_EQ(Clear(text), 0);
    std::vector<ElementRecord> all = Added();
    return std::vector<ElementRecord>(all.begin() + static_cast<long>(done), all.end());
  };
  const std::vector<ElementRecord> plain = paths();
  struct Scaled final : LinkHost {
    float DrawingScale() override { return 2.5f; }
  } scaled;
  std::vector<ElementRecord> atScale;
  {
    ScopedPort<LinkHost> scope(LinkHostPort(), &scaled);
    atScale = paths();
    // Ignoring the scale must not outlast the command: the host's own 2.5 has to be seen again
    // while the scope is still open.
    EXPECT_EQ(LinkView().DrawingScale(), 2.5f) << "and in force again afterwards";
  }
  ASSERT_EQ(atScale.size(), plain.size());
  for (size_t i = 0; i < plain.size(); ++i) EXPECT_TRUE(SameGeometry(plain[i], atScale[i])) << i;
}

TEST_F(ArcTextOutlinesTest, AFullStoreGives34AndLeavesTheDrawingAsItWas) {
  const int32_t text = ArcText("{\\rtf1 O}");
  const std::vector<ElementRecord> before = Snapshot();
  const int32_t radius = gLinkToolRadius;
  // 0 means no room and -1 room again. It is set back before the checks, since the flag is global.
  gElementStoreHasRoom = 0;
  EXPECT_EQ(Clear(text), 34);
  // The second command can use the same text because the first one, though refused, left it
  // present.
  EXPECT_EQ(Offset(text, 0), 34);
  gElementStoreHasRoom = -1;
  const std::vector<ElementRecord> after = Snapshot();
  // Equal sizes show that not even a deleted copy was appended; layer 2 below is the one ArcText
  // gave the text.
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after[static_cast<size_t>(text - 1)].deleted, kElementPresent);
  EXPECT_EQ(after[static_cast<size_t>(text - 1)].layer, 2);
  EXPECT_EQ(gLinkToolRadius, radius) << "the tool radius is put back";
}

TEST_F(ArcTextOutlinesTest, AFailingGlyphRollsTheDrawingBackAndShowsTheLibrarysText) {
  const int32_t text = ArcText("{\\rtf1 OO}");
  ui.boxes.clear();
  // Here the store has room and the library fails instead, so the result is -1 rather than 34 and
  // the text must come back to layer 2 undeleted.
  pocketlib::ForceNextResult(pocketlib::kErrTechValue);
  EXPECT_EQ(Clear(text), -1);
  ASSERT_EQ(ui.boxes.size(), 1u);
  const std::vector<ElementRecord> all = Snapshot();
  EXPECT_EQ(all[static_cast<size_t>(text - 1)].deleted, kElementPresent);
  EXPECT_EQ(all[static_cast<size_t>(text - 1)].layer, 2);
  EXPECT_TRUE(Added().empty());
  EXPECT_EQ(rtbTempSL.Text(), "");
}

}  // namespace
