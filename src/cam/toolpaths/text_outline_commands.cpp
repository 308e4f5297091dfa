// TrueType texts in the drawing commands: layout, glyph origins, the
// library steps per glyph and the result elements.
#include "cam/toolpaths/text_outline_commands.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "cam/geometry/element_edit.h"
#include "cam/geometry/state.h"
#include "cam/linker/state.h"
#include "cam/ports.h"
#include "cam/toolpaths/clearing.h"
#include "cam/toolpaths/command_results.h"
#include "cam/toolpaths/glyph_outlines.h"
#include "cam/toolpaths/toolpath_helpers.h"
#include "core/geometry/angles.h"
#include "core/records/element_record.h"
#include "core/services/ui_services.h"
#include "core/stores/store_state.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "platform/richtext/rich_text.h"
#include "startup/state.h"
#include "text/arc_text_painters.h"
#include "text/arc_text_walk.h"
#include "text/state.h"

namespace {

constexpr int16_t kTextLayer = 9;

int32_t RoundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// The clamp keeps the index inside the colour table, which needs at least 11 entries; layer 12
// gets the colour of layer 10.
int32_t LayerColour(int16_t layer) { return gLayerColors[static_cast<size_t>(std::clamp<int16_t>(layer, 0, 10))]; }

// The tool of the commands: the radius set around the call, unscaled (the
// callers set the drawing scale to 1 for the clearing and the offsets).
ToolpathTool CommandTool() {
  ToolpathTool t = CurrentToolpathTool();
  t.scale = 1.0f;
  return t;
}

// The values a text command changes around its work, put back on every way
// out.
class ToolScope {
 public:
  // The old values are saved in the initialiser list, before the body overwrites the globals. The
  // step factor becomes 1 so that the radius applies undivided.
  explicit ToolScope(int32_t radius) : radius_(gLinkToolRadius), factor_(gStepFactor) {
    gLinkToolRadius = radius;
    gStepFactor = 1;
  }
  ~ToolScope() {
    gLinkToolRadius = radius_;
    gStepFactor = factor_;
  }
  // A copy would put the globals back a second time when it is destroyed, so copying is ruled out.
  ToolScope(const ToolScope&) = delete;
  ToolScope& operator=(const ToolScope&) = delete;

 private:
  int32_t radius_;
  int16_t factor_;
};

// What a text element gives its lines.
struct TextBox {
  int32_t x = 0, y = 0, width = 0, height = 0, textHeight = 0;
  float rotation = 0;
  // Mirror is a bit set, 1 for x and 2 for y. Vertical 2 centres the text, 1 sets it at the
  // bottom, other values leave it at the top.
  int16_t mirror = 0, vertical = 0;
  std::string rtf;
};

// Moves the element to layer 9 (the old record deleted, a copy appended) and
// gives the copy. False when the store is full (34, nothing changed) or the
// copy could not be appended (-1, the drawing rolled back).
bool MoveTextToLayer9(int32_t elementIndex, ElementRecord& copy, int16_t& error) {
  ElementRecord* rec = SeekElement(elementIndex, error);
  if (rec == nullptr) return false;
  // Copied before the record is marked deleted, so the copy does not carry that mark.
  copy = *rec;
  copy.state = 0;
  copy.deleted = 0;
  // Tested before anything is changed, so a full store leaves the text as it was.
  if (gElementStoreHasRoom == 0) {
    error = kErrStoreFull;
    return false;
  }
  MarkElementDeleted(*rec);
  copy.layer = kTextLayer;
  copy.color = LayerColour(kTextLayer);
  // A store that cannot take the copy must not leave the text deleted.
  return AppendCommandCopy(copy, error);
}

const std::string& StoredText(const ElementRecord& e) {
  static const std::string kEmpty;
  // The reference stays tied to the table entry. TextBox takes its own copy of the string, while
  // the arc commands pass the reference on through the whole walk, so the entry must not change or
  // move meanwhile.
  if (e.refIndex < 0 || static_cast<size_t>(e.refIndex) >= gTextTable.size()) return kEmpty;
  return gTextTable[static_cast<size_t>(e.refIndex)];
}

// The same for a text in a frame, reading its box.
bool MoveTextToLayer9(int32_t elementIndex, TextBox& box, int16_t& error) {
  ElementRecord copy;
  if (!MoveTextToLayer9(elementIndex, copy, error)) return false;
  box.x = copy.x1;
  box.y = copy.y1;
  box.width = copy.x2;
  box.height = copy.y2;
  box.rotation = copy.angle1;
  // For these texts size is the height of the whole text, which FirstLineTop compares with the box
  // height.
  box.textHeight = copy.size;
  box.vertical = copy.plane;
  box.mirror = copy.textAlign;
  box.rtf = StoredText(copy);
  return true;
}

// Line 0 of rtbTempSL measured through the outline library, for the arc walk.
class OutlineArcMeasure final : public ArcLineMeasure {
 public:
  void Line(int32_t& first, int32_t& count, int32_t& height, int32_t& ascent) override {
    int32_t width = 0;
    int16_t word = 0;
    TextOutlinesInForce().cRtfGetLineSizeG(rtbTempSL, 0, first, count, height, ascent, width, word);
  }
  // Measured unturned and unmirrored, because the walk needs just the advance to find the glyph's
  // place. The outline is fetched again at its final rotation in OutlineArcSink.
  int16_t Char(int32_t index, int32_t& advance) override {
    int16_t contours = 0, points = 0;
    return TextOutlinesInForce().cRtfGetTTData(rtbTempSL, index, advance, contours, points, 0, 0.0f);
  }
  int32_t TabStopAfter(int32_t x) override { return TextOutlinesInForce().cRtfGetTabPos(rtbTempSL, 0, x); }
};

// Each glyph the walk places, prepared at its rotation and handed to step.
template <class Step>
class OutlineArcSink final : public ArcGlyphSink {
 public:
  // The error is held by reference, and the step must write to the same variable: that is how
  // Stopped learns of a failure in the step and can end the walk.
  OutlineArcSink(const int16_t& error, Step step) : error_(error), step_(std::move(step)) {}
  void Glyph(const PlacedGlyph& g) override {
    int32_t advance = 0;
    int16_t contours = 0, points = 0;
    // Fetched again at the rotation the walk worked out, in hundredths of a degree (9000 is a
    // quarter turn). The step must follow directly, because it is handed the counts and no glyph
    // index.
    TextOutlinesInForce().cRtfGetTTData(rtbTempSL, g.index, advance, contours, points, 0,
                                        static_cast<float>(HundredthDegToRad(g.rotation)));
    step_(g.x, g.y, contours, points);
  }
  bool Stopped() const override { return error_ != 0; }

 private:
  const int16_t& error_;
  Step step_;
};

// Joins the measuring and the placing side of the arc walk. The sink lives just for this call, so
// step may capture the caller's locals by reference.
template <class Step>
void WalkArcGlyphs(int32_t centreX, int32_t centreY, int32_t startX, int32_t startY, float startAngle,
                   float endAngle, int16_t flags, const std::string& rtfText, const int16_t& error, Step step) {
  OutlineArcMeasure measure;
  OutlineArcSink<Step> sink(error, std::move(step));
  WalkRtfTextOnArc(measure, centreX, centreY, startX, startY, startAngle, endAngle, flags, rtfText, sink);
}

int32_t FirstLineTop(const TextBox& b) {
  // Floor before subtracting gives whole units also when the text is taller than the box: height
  // 1000 and text 605 lower the top by 197, text 1205 raises it by 103.
  if (b.vertical == 2) return RoundEven(b.y - std::floor((static_cast<double>(b.height) - b.textHeight) / 2));
  if (b.vertical == 1) return b.y - b.height + b.textHeight;
  return b.y;
}

// Lays the text out in rtbTemp and hands each line to line(index, lineTop),
// while the line's top lies above the box bottom; rtbTemp is emptied after.
template <class LineStep>
void ForEachTextLine(const TextBox& b, int16_t& error, LineStep&& line) {
  // The margin decides where lines wrap, so it has to match the box width before the lines are
  // counted.
  rtbTemp.SetRightMargin(HundredthsMmToPixels(b.width));
  rtbTemp.SetTextRTF(b.rtf);
  int32_t lineTop = FirstLineTop(b);
  // Measured from the first line's top, so the limit shifts with the vertical alignment.
  const int32_t bottom = lineTop - b.height;
  const int32_t lines = TextOutlinesInForce().GetRtfTempLineCount(rtbTemp);
  for (int32_t i = 0; i < lines && lineTop > bottom; ++i) {
    // The step gets lineTop by reference and has to lower it by the line's height; the loop itself
    // does not move it.
    line(i, lineTop);
    // Leaves the loop instead of returning, so that rtbTemp is emptied after a failure too.
    if (error != 0) break;
  }
  rtbTemp.SetText("");
}

// One line: each glyph's origin turned and mirrored about the box corner,
// tabs to the next stop, then the line top lowered by the line height.
template <class GlyphStep>
void ForEachGlyph(int32_t lineIndex, int32_t boxX, int32_t boxY, int32_t boxWidth, int32_t& lineTop, float rotation,
                  int16_t mirrorFlags, int16_t& error, GlyphStep&& glyph) {
  TextOutlines& outlines = TextOutlinesInForce();
  int32_t first = 0, count = 0, height = 0, ascent = 0, width = 0;
  int16_t word = 0;
  outlines.cRtfGetLineSizeG(rtbTemp, lineIndex, first, count, height, ascent, width, word);
  // The alignment is read through the selection, so an empty selection is put at the line's first
  // character. Without a definite alignment the line is set left.
  rtbTemp.SetSelStart(first);
  rtbTemp.SetSelLength(0);
  const int16_t alignment = rtbTemp.SelAlignment().value_or(0);
  // An empty line draws nothing but must still lower the top, or the next line would land on it.
  if (count == 0) {
    lineTop -= height;
    return;
  }
  int32_t x = boxX;
  if (alignment == 2) x = boxX + static_cast<int32_t>(std::floor((static_cast<double>(boxWidth) - width) / 2));
  else if (alignment == 1) x = boxX + boxWidth - width;
  const int32_t baseline = lineTop - ascent;
  const float dy = static_cast<float>(baseline - boxY);
  float c = std::cos(rotation), s = std::sin(rotation);
  // Taken before the flips below, so that each mirror bit negates one complete offset: bit 1 the x
  // offset, bit 2 the y offset. The signs match LineStart in the stamp texts.
  float dyc = dy * c, dys = dy * s;
  if ((mirrorFlags & 1) != 0) {
    c = -c;
    dys = -dys;
  }
  if ((mirrorFlags & 2) != 0) {
    s = -s;
    dyc = -dyc;
  }
  for (int32_t i = first; i < first + count; ++i) {
    int32_t advance = 0;
    int16_t contours = 0, points = 0;
    // The outline comes back already turned and mirrored, so just the glyph's origin is
    // transformed below.
    const int16_t code = outlines.cRtfGetTTData(rtbTemp, i, advance, contours, points, mirrorFlags, rotation);
    if (code == kTTDataTab || code == kTTDataTabStop) {
      outlines.cRtfGetTabPos(rtbTemp, boxX, x);
      // A tab hands nothing to the glyph step and skips the advance below.
      continue;
    }
    // Other negative codes carry no outline and leave the pen where it is.
    if (code < 0) continue;
    const float dx = static_cast<float>(x - boxX);
    // The pen x stays on the unturned line; turning is done from the box corner for each glyph, so
    // rounding errors do not add up along the line.
    int32_t ox = boxX + RoundEven(dx * c - dys);
    int32_t oy = boxY + RoundEven(dx * s + dyc);
    glyph(ox, oy, contours, points);
    x += advance;
    if (error != 0) break;
  }
  // Reached after an error as well, so lineTop is lowered on every way out.
  lineTop -= height;
}

}  // namespace

void ClearTrueTypeOutlines(int32_t& xOffset, int32_t& yOffset, int16_t& contourCount, int16_t& pointCount,
                           int16_t& layer, int16_t& contourParallel, float& angle, int16_t& error) {
  // A glyph without an outline, such as a space, is no error and adds nothing.
  if (contourCount < 1 || pointCount < 1) return;
  // From here the counts are last indexes, and the fetch adds the 1 back. They are references, so
  // the caller's variables end up one lower; the glyph steps in this file pass their own copies.
  --contourCount;
  --pointCount;
  FlatGlyph g;
  // Scale 1 matches the scale CommandTool sets, so outline and tool radius stay in the same units.
  if (!FetchFlatGlyph(TextOutlinesInForce(), xOffset, yOffset, static_cast<int16_t>(contourCount + 1),
                      static_cast<int16_t>(pointCount + 1), 1.0f, g))
    return;
  std::vector<ContourNestingRecord> nesting;
  NestOutlineContours(g.ranges, g.segs, nesting, g.lastContour);
  const ToolpathTool tool = CommandTool();
  // The nesting decides which contours belong to one pocket. Each group is cleared in a run of its
  // own and its elements are appended before the next group starts.
  for (const std::vector<int16_t>& members : OutlinePocketGroups(nesting)) {
    std::vector<PathSegmentRecord> group(2 * static_cast<size_t>(g.bound) + 1);
    int32_t last = -1;
    // The position within the group, not the contour's number in the glyph, is passed on with the
    // segments, so numbering starts at 0 in each group.
    for (size_t m = 0; m < members.size(); ++m)
      AppendContourSegments(g, members[m], static_cast<int32_t>(m), group, last);
    // Still -1 when no member gave a segment, so there is nothing to clear.
    if (last < 0) continue;
    int16_t last16 = static_cast<int16_t>(last);
    ToolpathRun run;
    // Works in place: group and last16 go in as the outline and are then read as the result to
    // append.
    ClearOutlineContourPocketsWith(tool, group, 0, last16, contourParallel, gPocketOverlapPercent, angle, error, &run);
    if (error != 0) return;
    // A run can end with error 0 and still have a library code or an empty result. It is reported,
    // and the glyph's remaining groups are left out; groups already appended stay.
    if (run.libraryCode != 0 || run.emptyResult) {
      ReportLibraryFailure(run, error);
      return;
    }
    AppendResultElements(group, last16, layer, true, error);
    if (error != 0) return;
  }
}

void ReduceTrueTypeOutlines(int32_t& xOffset, int32_t& yOffset, int16_t& contourCount, int16_t& pointCount,
                            int16_t& layer, const ThinningSettings& settings, int16_t& error) {
  if (contourCount < 1 || pointCount < 1) return;
  --contourCount;
  --pointCount;
  FlatGlyph g;
  // Unlike the clearing and the offsets, the reduction takes the outline at the drawing scale; no
  // tool radius is involved.
  if (!FetchFlatGlyph(TextOutlinesInForce(), xOffset, yOffset, static_cast<int16_t>(contourCount + 1),
                      static_cast<int16_t>(pointCount + 1), LinkView().DrawingScale(), g))
    return;
  // Contours are reduced one at a time, since nesting does not matter for thinning.
  for (int16_t c = 0; c <= g.lastContour; ++c) {
    std::vector<PathSegmentRecord> group(2 * static_cast<size_t>(g.bound) + 1);
    int32_t last = -1;
    AppendContourSegments(g, c, 0, group, last);
    if (last < 0) continue;
    int16_t last16 = static_cast<int16_t>(last);
    ReducePointsViaContourLib(group, 0, last16, settings, error);
    if (error != 0) return;
    AppendResultElements(group, last16, layer, false, error);
    if (error != 0) return;
  }
}

void ClearRtfTextElement(int16_t& layer, int16_t& contourParallel, float& pocketAngle, int32_t& toolRadius,
                         int32_t& elementIndex, int16_t& error) {
  error = 0;
  gPartCounter = 0;
  // Set before the text is moved, so an early return restores the radius and step factor as well.
  ToolScope scope(toolRadius);
  TextBox box;
  if (!MoveTextToLayer9(elementIndex, box, error)) return;
  // The text is already on layer 9 when the first glyph is worked on, so a failure part of the way
  // leaves the moved text and the results so far in the drawing.
  ForEachTextLine(box, error, [&](int32_t i, int32_t& lineTop) {
    ClearRtfTextLine(i, box.x, box.y, box.width, lineTop, box.rotation, box.mirror, layer, contourParallel,
                     pocketAngle, error);
  });
}

// Expects the text to be laid out in rtbTemp, as ForEachTextLine does. Hands lineTop back lowered
// by the line's height, ready for the next line.
void ClearRtfTextLine(int32_t& lineIndex, int32_t& boxX, int32_t& boxY, int32_t& boxWidth, int32_t& lineTop,
                      float& rotation, int16_t& mirrorFlags, int16_t& layer, int16_t& contourParallel,
                      float& pocketAngle, int16_t& error) {
  ForEachGlyph(lineIndex, boxX, boxY, boxWidth, lineTop, rotation, mirrorFlags, error,
               [&](int32_t x, int32_t y, int16_t contours, int16_t points) {
                 ClearTrueTypeOutlines(x, y, contours, points, layer, contourParallel, pocketAngle, error);
               });
}

void ReduceRtfTextElement(int16_t& layer, const ThinningSettings& settings, int32_t& elementIndex, int16_t& error) {
  error = 0;
  // No ToolScope here, because thinning does not use the tool.
  gPartCounter = 0;
  TextBox box;
  if (!MoveTextToLayer9(elementIndex, box, error)) return;
  ForEachTextLine(box, error, [&](int32_t i, int32_t& lineTop) {
    ReduceRtfTextLine(i, box.x, box.y, box.width, lineTop, box.rotation, box.mirror, layer, settings, error);
  });
}

void ReduceRtfTextLine(int32_t& lineIndex, int32_t& boxX, int32_t& boxY, int32_t& boxWidth, int32_t& lineTop,
                       float& rotation, int16_t& mirrorFlags, int16_t& layer, const ThinningSettings& settings,
                       int16_t& error) {
  ForEachGlyph(lineIndex, boxX, boxY, boxWidth, lineTop, rotation, mirrorFlags, error,
               [&](int32_t x, int32_t y, int16_t contours, int16_t points) {
                 ReduceTrueTypeOutlines(x, y, contours, points, layer, settings, error);
               });
}

void OffsetRtfTextElement(int16_t& layer, int16_t& side, int32_t& toolRadius, int32_t& picked, int16_t& error) {
  (void)toolRadius;  // the path-correction dialog's radius is the one in force
  error = 0;
  gPartCounter = 0;
  ToolScope scope(gBahnKorrToolRadius);
  TextBox box;
  if (!MoveTextToLayer9(picked, box, error)) return;
  ForEachTextLine(box, error, [&](int32_t i, int32_t& lineTop) {
    OffsetRtfTextLine(i, box.x, box.y, box.width, lineTop, box.rotation, box.mirror, side, layer, error);
  });
}

void OffsetRtfTextLine(int32_t& lineIndex, int32_t& boxX, int32_t& boxY, int32_t& boxWidth, int32_t& lineTop,
                       float& rotation, int16_t& mirrorFlags, int16_t& side, int16_t& layer, int16_t& error) {
  ForEachGlyph(lineIndex, boxX, boxY, boxWidth, lineTop, rotation, mirrorFlags, error,
               [&](int32_t x, int32_t y, int16_t contours, int16_t points) {
                 OffsetGlyphOutline(x, y, contours, points, side, layer, error);
               });
}

// Offsets a glyph's contours one by one, but picks the side from how they nest. The tool radius
// must already be in force, as the element commands arrange with ToolScope.
void OffsetGlyphOutline(int32_t& originX, int32_t& originY, int16_t& contourCount, int16_t& pointCount,
                        int16_t& side, int16_t& layer, int16_t& error) {
  if (contourCount < 1 || pointCount < 1) return;
  --contourCount;
  --pointCount;
  FlatGlyph g;
  if (!FetchFlatGlyph(TextOutlinesInForce(), originX, originY, static_cast<int16_t>(contourCount + 1),
                      static_cast<int16_t>(pointCount + 1), 1.0f, g))
    return;
  std::vector<int16_t> enclosing;
  CountEnclosingContours(g.ranges, g.segs, enclosing, g.lastContour);
  const ToolpathTool tool = CommandTool();
  for (int16_t k = 0; k <= g.lastContour; ++k) {
    int16_t code = 0;
    if (gLinkToolRadius > 0) {
      // An even number of enclosing contours marks an outer edge, an odd number a hole, and the
      // two get opposite codes. Side 0 swaps them through 3 - code: for an O the outer contour
      // gets 2 and the inner 1, with any other side 1 and 2. With radius 0 the code stays 0.
      code = enclosing[static_cast<size_t>(k)] % 2 == 0 ? int16_t{1} : int16_t{2};
      if (side == 0) code = static_cast<int16_t>(3 - code);
    }
    std::vector<PathSegmentRecord> group(2 * static_cast<size_t>(g.bound) + 1);
    int32_t last = -1;
    AppendContourSegments(g, k, 0, group, last);
    if (last < 0) continue;
    int16_t last16 = static_cast<int16_t>(last);
    ToolpathRun run;
    FollowContoursWithToolSideWith(tool, group, 0, last16, code, 1, error, &run);
    if (error != 0) return;
    // As in the clearing, error 0 alone does not prove a result; contours after the failed one are
    // left out.
    if (run.libraryCode != 0 || run.emptyResult) {
      ReportLibraryFailure(run, error);
      return;
    }
    AppendResultElements(group, last16, layer, false, error);
    if (error != 0) return;
  }
}

void ClearArcRtfTextElement(int16_t& layer, int16_t& pocketKind, float& pocketAngle, int32_t& toolRadius,
                            int32_t& picked, int16_t& error) {
  error = 0;
  gPartCounter = 0;
  ToolScope scope(toolRadius);
  ElementRecord e;
  if (!MoveTextToLayer9(picked, e, error)) return;
  // On an arc text x2 and y2 are the centre and x1 and y1 the start point, not a box, and plane
  // holds the flags for the walk. That is why the record itself is used here and not a TextBox.
  ClearArcRtfTextGlyphs(e.x2, e.y2, e.x1, e.y1, e.angle1, e.angle2, e.plane, layer, pocketKind, pocketAngle,
                        StoredText(e), error);
}

void OffsetArcRtfTextElement(int16_t& layer, int16_t& side, int32_t& toolRadius, int32_t& picked, int16_t& error) {
  error = 0;
  gPartCounter = 0;
  // The radius comes from the parameter here, whereas OffsetRtfTextElement takes
  // gBahnKorrToolRadius.
  ToolScope scope(toolRadius);
  ElementRecord e;
  if (!MoveTextToLayer9(picked, e, error)) return;
  OffsetArcRtfTextGlyphs(e.x2, e.y2, e.x1, e.y1, e.angle1, e.angle2, e.plane, layer, side, StoredText(e), error);
}

void ClearArcRtfTextGlyphs(int32_t centreX, int32_t centreY, int32_t startX, int32_t startY, float startAngle,
                           float endAngle, int16_t flags, int16_t layer, int16_t pocketKind, float pocketAngle,
                           const std::string& rtfText, int16_t& error) {
  // Layer, kind and angle are this function's own copies, but one set serves the whole walk. The
  // coordinates and counts are fresh for each glyph, so the decrement in ClearTrueTypeOutlines
  // does not carry over.
  WalkArcGlyphs(centreX, centreY, startX, startY, startAngle, endAngle, flags, rtfText, error,
                [&](int32_t x, int32_t y, int16_t contours, int16_t points) {
                  ClearTrueTypeOutlines(x, y, contours, points, layer, pocketKind, pocketAngle, error);
                });
}

void OffsetArcRtfTextGlyphs(int32_t centreX, int32_t centreY, int32_t startX, int32_t startY, float startAngle,
                            float endAngle, int16_t flags, int16_t layer, int16_t side, const std::string& rtfText,
                            int16_t& error) {
  // The error goes in twice, to the walk for its stop test and through the capture to the offset
  // step; both must be the same variable for a failed glyph to end the walk.
  WalkArcGlyphs(centreX, centreY, startX, startY, startAngle, endAngle, flags, rtfText, error,
                [&](int32_t x, int32_t y, int16_t contours, int16_t points) {
                  OffsetGlyphOutline(x, y, contours, points, side, layer, error);
                });
}
