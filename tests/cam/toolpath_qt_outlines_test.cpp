// The outline routines on a real layout: texts in DejaVu Sans laid out by
// Qt, their glyphs' quadratic outlines, and each routine run over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "cam/geometry/state.h"
#include "cam/linker/link_io.h"
#include "cam/linker/state.h"
#include "cam/toolpaths/glyph_outlines.h"
#include "cam/toolpaths/link_text_outlines.h"
#include "cam/toolpaths/state.h"
#include "cam/toolpaths/text_outline_commands.h"
#include "core/state.h"
#include "core/stores/undo_point.h"
#include "linker_fixture.h"
#include "platform_qt/richtext/qt_text_outlines.h"
#include "startup/state.h"

namespace {

// 36 points of DejaVu Sans: letters of about 9 mm.
std::string Rtf(const std::string& text) {
  // The text goes in unescaped, so control words such as \tab work in it, while a literal brace or
  // backslash would need its own escape. The space after \fs72 ends that control word and is not
  // part of the text.
  return "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\pard\\f0\\fs72 " + text + "\\par}";
}

// Runs the routines against Qt's layout instead of scripted letters. The layout object is declared
// before the scope that takes its address, so it is built first and destroyed last.
class QtOutlineTest : public LinkerTest {
 protected:
  void SetUp() override {
    LinkerTest::SetUp();
    ResetToolpathState();
    // Set after both resets, so that neither can overwrite these values.
    gLinkTechnoNumber = 1;
    gStepFactor = 1;
  }
  QtTextOutlines outlines;
  ScopedPort<TextOutlines> outlinesScope{TextOutlinesPort(), &outlines};

  // Prepares character i of the text; its flattened outline.
  FlatGlyph Glyph(const std::string& text, int32_t i, int16_t& contours, int16_t& points) {
    // Replaces whatever the shared box held. The letter stays prepared in the layout object after
    // the return, so a test can fetch its raw arrays or pass the two counts on to a routine.
    rtbTemp.SetTextRTF(Rtf(text));
    int32_t advance = 0;
    outlines.cRtfGetTTData(rtbTemp, i, advance, contours, points, 0, 0.0f);
    FlatGlyph g;
    FetchFlatGlyph(outlines, 0, 0, contours, points, 1.0f, g);
    return g;
  }
};

TEST_F(QtOutlineTest, GlyphsComeAsClosedQuadraticContoursNestedAsLetters) {
  struct Case {
    char letter;
    size_t contours, groups;
  };
  // The groups tell holes from separate parts: the inner contours of "O" and "B" join their outer
  // one, while the stem and dot of "i" stand alone.
  for (const Case& c : {Case{'O', 2, 1}, Case{'i', 2, 2}, Case{'B', 3, 1}}) {
    int16_t contours = 0, points = 0;
    const FlatGlyph g = Glyph(std::string(1, c.letter), 0, contours, points);
    ASSERT_EQ(static_cast<size_t>(contours), c.contours) << c.letter;
    std::vector<OutlineContourRecord> cr(static_cast<size_t>(contours));
    std::vector<OutlinePointRecord> pr(static_cast<size_t>(points));
    // Still reads the letter that Glyph prepared, into arrays sized by the counts it returned.
    outlines.GetTTArrays(cr.data(), pr.data());
    for (const OutlineContourRecord& r : cr) {
      const OutlinePointRecord& a = pr[static_cast<size_t>(r.firstPoint)];
      const OutlinePointRecord& z = pr[static_cast<size_t>(r.firstPoint + r.pointCount - 1)];
      EXPECT_EQ(a.x, z.x) << c.letter;
      EXPECT_EQ(a.y, z.y) << c.letter;
      EXPECT_NE(z.kind, kOutlineControl) << c.letter;
      // Stops one short of the last point so that p + 1 stays inside the contour; the check above
      // has already ruled out a control point at the end.
      for (int32_t p = r.firstPoint; p < r.firstPoint + r.pointCount - 1; ++p)
        if (pr[static_cast<size_t>(p)].kind == kOutlineControl) {
          EXPECT_EQ(pr[static_cast<size_t>(p + 1)].kind, kOutlineCurveEnd) << c.letter;
        }
    }
    // Letters stand on the base line: y upward, about 9 mm high.
    int32_t top = INT32_MIN, bottom = INT32_MAX;
    for (const SegmentRange& r : g.ranges) {
      const ContourBox box = ContourBoxOf(g.segs, r);
      top = std::max(top, box.top);
      bottom = std::min(bottom, box.bottom);
    }
    // Coordinates are hundredths of a millimetre: the top must lie above 5 mm, and round letters
    // may dip up to 0.5 mm below the base line.
    EXPECT_GT(top, 500) << c.letter;
    EXPECT_GE(bottom, -50) << c.letter;
    std::vector<ContourNestingRecord> nesting;
    NestOutlineContours(g.ranges, g.segs, nesting, g.lastContour);
    EXPECT_EQ(OutlinePocketGroups(nesting).size(), c.groups) << c.letter;
  }
}

TEST_F(QtOutlineTest, LinesOfTheBox) {
  rtbTemp.SetTextRTF("{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\pard\\f0\\fs72 O\\tab B\\par AB\\par}");
  // The closing \par ends the second line without opening a third.
  EXPECT_EQ(outlines.GetRtfTempLineCount(rtbTemp), 2);
  int32_t first = 0, count = 0, height = 0, ascent = 0, width = 0;
  int16_t word = 0;
  outlines.cRtfGetLineSizeG(rtbTemp, 1, first, count, height, ascent, width, word);
  EXPECT_EQ(first, 5);  // "O", tab, "B" and the paragraph end's two
  EXPECT_EQ(count, 2);
  EXPECT_GT(height, ascent);
  EXPECT_GT(width, 0);
  int32_t advance = 0;
  int16_t contours = 0, points = 0;
  // Index 1 is the tab, which is reported by its own marker; index 2 gives the character's code.
  EXPECT_EQ(outlines.cRtfGetTTData(rtbTemp, 1, advance, contours, points, 0, 0.0f), kTTDataTab);
  EXPECT_EQ(outlines.cRtfGetTTData(rtbTemp, 2, advance, contours, points, 0, 0.0f), 'B');
  EXPECT_GT(advance, 0);
}

TEST_F(QtOutlineTest, LinkClearsAndFollowsARealGlyph) {
  gLinkToolRadius = 40;
  gCorrectionSide = 1;
  int16_t contours = 0, points = 0, error = 0;
  // Called for its side effect: the flattened result is dropped, and the routine below is handed
  // just the counts of the prepared letter.
  Glyph("O", 0, contours, points);
  float overlap = 0, angle = 0;
  gLinkAppendIndex = 0;
  // The index names the last record written, so -1 means an empty program and the first record
  // lands at 0.
  gProgramRecordIndex = -1;
  ClearLinkTextOutlines(1000, 1000, contours, points, 2, overlap, angle, error);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(RecordAt(0).code, 324);
  EXPECT_EQ(RecordAt(gProgramRecordIndex).code, 397);
  Glyph("i", 0, contours, points);
  // Emptied again, so the count below sees the records of "i" without those of "O".
  gProgramRecordIndex = -1;
  FollowLinkTextOutlines(1000, 1000, contours, points, error);
  ASSERT_EQ(error, 0);
  int approaches = 0;
  // Stem and dot are separate contours, and each must begin with its own 324 record, hence two.
  for (int32_t i = 0; i <= gProgramRecordIndex; ++i) approaches += RecordAt(i).code == 324 ? 1 : 0;
  EXPECT_EQ(approaches, 2);
  EXPECT_EQ(RecordAt(gProgramRecordIndex).code, 398);
}

TEST_F(QtOutlineTest, CommandsOnARealText) {
  gTextTable[1] = Rtf("OB");
  ElementRecord e;
  e.type = kElRichEngraving;
  e.layer = 2;
  e.visible = -1;
  e.x1 = 0;
  e.y1 = 2000;
  e.x2 = 10000;
  e.y2 = 2000;
  // Points at the entry of gTextTable filled above.
  e.refIndex = 1;
  const int32_t text = AppendElement(e);
  struct Step {
    const char* name;
    // One signature for three routines with different parameters: element index in, error code
    // out.
    std::function<int16_t(int32_t)> run;
  };
  const std::vector<Step> steps = {
      {"pocket", [](int32_t index) {
         int16_t layer = 3, parallel = -1, error = 0;
         float angle = 0;
         int32_t radius = 40;
         ClearRtfTextElement(layer, parallel, angle, radius, index, error);
         return error;
       }},
      {"path correction", [](int32_t index) {
         gBahnKorrToolRadius = 40;
         int16_t layer = 3, side = 0, error = 0;
         int32_t unused = 0;
         OffsetRtfTextElement(layer, side, unused, index, error);
         return error;
       }},
      {"thinning", [](int32_t index) {
         int16_t layer = 3, error = 0;
         ReduceRtfTextElement(layer, ThinningSettings{}, index, error);
         return error;
       }},
  };
  for (const Step& s : steps) {
    // Each step has to start from the same untouched text element, so its changes are rolled back
    // before the next one runs. The checks between are EXPECT, not ASSERT, so a failing step still
    // reaches the rollback.
    SetUndoPoint();
    const int32_t before = gElementCount;
    EXPECT_EQ(s.run(text), 0) << s.name;
    // The text on layer 9 and a group of paths for both letters.
    EXPECT_GT(gElementCount - before, 4) << s.name;
    // One less than the number of new elements: with 10 added, the counter must read 9.
    EXPECT_EQ(gPartCounter, gElementCount - before - 1) << s.name;
    // The scratch box is shared, so a routine must leave it empty when it is done.
    EXPECT_TRUE(rtbTemp.Text().empty()) << s.name;
    RollBackToUndoPoint();
  }
}

}  // namespace
