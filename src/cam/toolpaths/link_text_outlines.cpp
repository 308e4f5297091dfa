// TrueType glyphs in the linker.
#include "cam/toolpaths/link_text_outlines.h"

#include <vector>

#include "cam/linker/link_io.h"
#include "cam/linker/polyline_passes.h"
#include "cam/linker/state.h"
#include "cam/toolpaths/clearing.h"
#include "cam/toolpaths/glyph_outlines.h"
#include "cam/toolpaths/link_contours.h"
#include "cam/toolpaths/link_records.h"
#include "cam/toolpaths/stamp.h"
#include "cam/toolpaths/state.h"
#include "cam/toolpaths/toolpath_helpers.h"
#include "platform/pocketlib/pocketlib.h"

namespace {

// Turns the outlines of a text glyph into finished program records, either cleared as pockets or
// followed with the tool on one side. Both routes fetch the glyph as flat segments, copy the
// contours to be worked into a buffer, let the clearing library replace that buffer with its
// result, and write the result as start, segment and end records. Clearing takes an outline
// together with the contours grouped with it, while following takes one contour at a time. The
// remaining methods forward the linker's calls to free functions and measure rich text through one
// shared text control.
constexpr int16_t kCodeStart = 324, kCodeEntryStart = 334, kCodeContourStart = 396, kCodeGroupEnd = 397,
                  kCodeContourEnd = 398, kCodeHelix = 696;

// A range past the 16-bit indices is a full list to the linker.
void LinkError(int16_t& error) {
  // Other error codes pass through unchanged, so this can be called after each run whether or not
  // it failed.
  if (error == kErrStoreFull) error = kLinkErrStoreFullElements;
}

// x and y must already be in program units, since no factor is applied here. Depth, infeed and
// safe height come from the link's current settings.
bool WriteStart(int16_t code, int32_t x, int32_t y, int16_t& error) {
  ProgramRecord* r = AppendLinkPathRecord(code, error);
  if (r == nullptr) return false;
  r->x = x;
  r->y = y;
  r->z = gLinkTotalDepth;
  r->u = gLinkInfeed;
  r->value44 = gLinkSafeZ;
  return true;
}

// The record of a result segment: a line to its end, an arc, a helix.
bool WriteSegment(const PathSegmentRecord& s, int32_t f, int16_t& error) {
  // Segments are encoded at once into their executable form, so these records need no later pass
  // through FinishLinkPathRecord. A line stores only its end; its start is where the previous
  // record stopped.
  if (s.kind == kSegLine) {
    ProgramRecord* r = AppendLinkPathRecord(kCmdLinear, error);
    if (r == nullptr) return false;
    EncodeLinkLine(*r, s.endX, s.endY, f);
    return true;
  }
  if (s.kind == kSegArcCw || s.kind == kSegArcCcw) {
    ProgramRecord* r = AppendLinkPathRecord(s.kind, error);
    if (r == nullptr) return false;
    EncodeLinkArc(*r, s.kind, s.startX, s.startY, s.centreX, s.centreY, s.endX, s.endY, f, error);
    return error == 0;
  }
  if (s.kind == kSegPocketCircle) {
    ProgramRecord* r = AppendLinkPathRecord(kCodeHelix, error);
    if (r == nullptr) return false;
    // A helix record has no axes to name here; the field carries the milling direction instead. X
    // and Y take the start, Z and U the centre.
    r->axisMask = gLinkClockwise;
    r->x = s.startX * f;
    r->y = s.startY * f;
    r->z = s.centreX * f;
    r->u = s.centreY * f;
  }
  // A segment of any other kind writes no record and still counts as success.
  return true;
}

}  // namespace

void ClearLinkTextOutlines(int32_t xOffset, int32_t yOffset, int16_t contourCount, int16_t pointCount,
                           int16_t pocketMode, float& overlap, float& angle, int16_t& error) {
  const int32_t f = LinkCoordinateFactor();
  FlatGlyph g;
  if (!FetchFlatGlyph(TextOutlinesInForce(), xOffset, yOffset, contourCount, pointCount, 1.0f, g)) return;
  std::vector<ContourNestingRecord> nesting;
  NestOutlineContours(g.ranges, g.segs, nesting, g.lastContour);
  for (const std::vector<int16_t>& members : OutlinePocketGroups(nesting)) {
    std::vector<PathSegmentRecord> group(2 * static_cast<size_t>(g.bound) + 1);
    int32_t last = -1;
    // The position within the group becomes the contour number, so every group counts from 0
    // whatever the numbers of its contours in the glyph.
    for (size_t m = 0; m < members.size(); ++m)
      AppendContourSegments(g, members[m], static_cast<int32_t>(m), group, last);
    if (last < 0) continue;
    // Reset before each run, because the flag picks the start code below and a value left by the
    // previous group would pick the wrong one.
    gResultStartsWithCircle = 0;
    int16_t last16 = static_cast<int16_t>(last);
    ToolpathRun run;
    ClearOutlineContourPocketsWith(CurrentToolpathTool(), group, 0, last16, pocketMode == 2 ? int16_t{-1} : int16_t{0},
                                   overlap, angle, error, &run);
    LinkError(error);
    if (error != 0) return;
    // A failed or empty clearing would leave the letter's outline as its path.
    if (run.libraryCode != 0 || run.emptyResult || last16 < 0) {
      error = kLinkErrLaterRoute;
      return;
    }
    // group now holds the clearing result, so this is the start of the cleared path and not of the
    // letter's outline. The check above ensures that element 0 exists.
    gLinkPosX = group[0].startX * f;
    gLinkPosY = group[0].startY * f;
    if (!WriteStart(gResultStartsWithCircle != 0 ? kCodeEntryStart : kCodeStart, gLinkPosX, gLinkPosY, error)) return;
    int16_t current = -1;
    for (int32_t k = 0; k <= last16; ++k) {
      const PathSegmentRecord& s = group[static_cast<size_t>(k)];
      if (static_cast<int16_t>(s.contourNo) != current) {
        // The first contour needs no record because the start record already leads to it. Contour
        // numbers 0, 0, 1 give start, segment, segment, contour start, segment. A circle brings
        // its own start in the helix record.
        if (current >= 0 && s.kind != kSegPocketCircle) {
          ProgramRecord* r = AppendLinkPathRecord(kCodeContourStart, error);
          if (r == nullptr) return;
          r->x = s.startX * f;
          r->y = s.startY * f;
        }
        current = static_cast<int16_t>(s.contourNo);
      }
      if (!WriteSegment(s, f, error)) return;
    }
    if (AppendLinkPathRecord(kCodeGroupEnd, error) == nullptr) return;
  }
}

void FollowLinkTextOutlines(int32_t xOffset, int32_t yOffset, int16_t contourCount, int16_t pointCount,
                            int16_t& error) {
  const int32_t f = LinkCoordinateFactor();
  FlatGlyph g;
  if (!FetchFlatGlyph(TextOutlinesInForce(), xOffset, yOffset, contourCount, pointCount, 1.0f, g)) return;
  std::vector<int16_t> enclosing;
  CountEnclosingContours(g.ranges, g.segs, enclosing, g.lastContour);
  for (int16_t k = 0; k <= g.lastContour; ++k) {
    int16_t side = 0;
    if (gLinkToolRadius > 0 && gCorrectionSide > 0) {
      // An even count of enclosing contours marks an outer edge, an odd one a hole. For an O with
      // correction side 1 the outer edge gets side 1 and the hole side 2; correction side 2 swaps
      // them to 2 and 1. Without a tool radius or correction the side stays 0.
      side = enclosing[static_cast<size_t>(k)] % 2 == 0 ? int16_t{1} : int16_t{2};
      if (gCorrectionSide == 2) side = static_cast<int16_t>(3 - side);
      else if (gCorrectionSide != 1) side = 0;
    }
    std::vector<PathSegmentRecord> group(2 * static_cast<size_t>(g.bound) + 1);
    int32_t last = -1;
    AppendContourSegments(g, k, 0, group, last);
    int16_t last16 = static_cast<int16_t>(last);
    if (last16 >= 0) {
      ToolpathRun run;
      FollowContoursWithToolSideWith(CurrentToolpathTool(), group, 0, last16, side, gLinkClockwise, error, &run);
      LinkError(error);
      if (error != 0) return;
      // A contour the tool does not fit in is removed by the offset: it
      // gives no path, the glyph's other contours go on.
      if (run.emptyResult || run.libraryCode == pocketlib::kErrNothingLeft) {
        // Makes the loop below run zero times, so the untouched outline left in group is not
        // written as a path.
        last16 = -1;
      } else if (run.libraryCode != 0) {
        error = kLinkErrLaterRoute;
        return;
      }
    }
    int16_t current = -1;
    for (int32_t i = 0; i <= last16; ++i) {
      const PathSegmentRecord& s = group[static_cast<size_t>(i)];
      if (static_cast<int16_t>(s.contourNo) != current) {
        // An offset can split one outline into several contours. Each gets its own start record,
        // and the previous one is closed first; the last is closed after the loop.
        if (current >= 0 && AppendLinkPathRecord(kCodeContourEnd, error) == nullptr) return;
        gLinkPosX = s.startX * f;
        gLinkPosY = s.startY * f;
        if (!WriteStart(kCodeStart, gLinkPosX, gLinkPosY, error)) return;
        current = static_cast<int16_t>(s.contourNo);
      }
      if (s.kind != kSegPocketCircle && !WriteSegment(s, f, error)) return;
    }
    if (AppendLinkPathRecord(kCodeContourEnd, error) == nullptr) return;
  }
}

// The leading :: in these forwarding methods is needed: without it the name would resolve to the
// member itself and the call would recurse without end.
void ToolpathLinkMachining::ClearKonturPockets(int32_t element, int16_t pocketKind, float& overlap, float& angle,
                                               int16_t& error) {
  ::ClearKonturPockets(element, pocketKind, overlap, angle, error);
}

void ToolpathLinkMachining::ClearLinkTextOutlines(int32_t x, int32_t y, int16_t contours, int16_t points,
                                                  int16_t pocketKind, float& overlap, float& angle, int16_t& error) {
  ::ClearLinkTextOutlines(x, y, contours, points, pocketKind, overlap, angle, error);
}

void ToolpathLinkMachining::FollowLinkTextOutlines(int32_t x, int32_t y, int16_t contours, int16_t points,
                                                   int16_t& error) {
  ::FollowLinkTextOutlines(x, y, contours, points, error);
}

void ToolpathLinkMachining::LinkStampTechnology(int16_t& error) { ::LinkStampTechnology(error); }

void ToolpathLinkMachining::LinkPolylinePasses(int32_t element, int16_t& error) {
  ::LinkPolylinePasses(element, error);
}

// Must come before Line, Glyph and NextTabStop, which all read the text held in rtbTemp. The error
// is only cleared here.
void OutlineLinkTextLayout::Load(const std::string& rtf, int32_t rightMarginPx, int16_t& error) {
  error = 0;
  rtbTemp.SetRightMargin(rightMarginPx);
  rtbTemp.SetTextRTF(rtf);
}

int32_t OutlineLinkTextLayout::LineCount() { return TextOutlinesInForce().GetRtfTempLineCount(rtbTemp); }

RichLinkLine OutlineLinkTextLayout::Line(int32_t line) {
  RichLinkLine l;
  int16_t word = 0;
  TextOutlinesInForce().cRtfGetLineSizeG(rtbTemp, line, l.first, l.count, l.height, l.ascent, l.width, word);
  // The alignment is read at the selection, so an empty selection is first put on the line's first
  // character. This moves the control's selection as a side effect. When the control reports no
  // alignment, 0 is used.
  rtbTemp.SetSelStart(l.first);
  rtbTemp.SetSelLength(0);
  l.alignment = rtbTemp.SelAlignment().value_or(0);
  return l;
}

RichLinkGlyph OutlineLinkTextLayout::Glyph(int32_t position, int16_t mirror, float angle) {
  RichLinkGlyph g;
  // The character code is the return value, while advance, contours and points are filled through
  // the arguments.
  g.code = TextOutlinesInForce().cRtfGetTTData(rtbTemp, position, g.advance, g.contours, g.points, mirror, angle);
  return g;
}

int32_t OutlineLinkTextLayout::NextTabStop(int32_t line, int32_t x) {
  int32_t first = 0, count = 0, height = 0, ascent = 0, width = 0;
  int16_t word = 0;
  TextOutlinesInForce().cRtfGetLineSizeG(rtbTemp, line, first, count, height, ascent, width, word);
  // Goes in as the current x and comes back as the tab position. The line's measurements taken
  // above are not used for the result.
  int32_t at = x;
  TextOutlinesInForce().cRtfGetTabPos(rtbTemp, 0, at);
  return at;
}

// Drops the text and margin set by Load, so a new Load is needed before anything is measured
// again.
void OutlineLinkTextLayout::Clear() {
  rtbTemp.SetText("");
  rtbTemp.SetRightMargin(0);
}
