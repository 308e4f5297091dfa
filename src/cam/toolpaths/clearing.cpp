// Preparation (scaling, zero-length removal, orientation), the library runs
// and the conversion of their results.
#include "cam/toolpaths/clearing.h"

#include <cmath>
#include <fstream>

#include "cam/linker/state.h"
#include "cam/ports.h"
#include "cam/toolpaths/exchange_files.h"
#include "cam/toolpaths/toolpath_helpers.h"
#include "core/geometry/tool_angles.h"
#include "core/geometry/vector_angle.h"
#include "core/services/user_abort.h"
#include "machine/cycles/cycle_state.h"
#include "platform/contourlib/contourlib.h"

namespace {

int32_t Scale(int32_t v, float scale) {
  // The product is taken in single precision and rounded to the nearest whole hundredth, a tie to
  // the even one under the default rounding mode: 125 at scale 0.5 is 62.5 and becomes 62.
  return static_cast<int32_t>(std::nearbyint(static_cast<float>(v) * scale));
}

void ScaleRecord(PathSegmentRecord& s, float scale) {
  s.startX = Scale(s.startX, scale);
  s.startY = Scale(s.startY, scale);
  s.endX = Scale(s.endX, scale);
  s.endY = Scale(s.endY, scale);
  // Only kinds above kSegLine have a centre that matters; a line's centre fields are left
  // unscaled.
  if (s.kind > kSegLine) {
    s.centreX = Scale(s.centreX, scale);
    s.centreY = Scale(s.centreY, scale);
  }
}

// Marks and removes records whose end is their start; false on a user stop
// (the records marked so far are removed all the same).
bool RemoveZeroLength(std::vector<PathSegmentRecord>& c, int16_t first, int16_t& last, int16_t& error) {
  // The steps that scale call this after scaling, since rounding can make a short segment vanish:
  // 10 to 11 at scale 0.1 becomes 1 to 1. The test looks at the end points alone and not at the
  // kind, so an arc that ends where it starts goes too.
  bool marked = false;
  for (int32_t i = first; i <= last; ++i) {
    PollUserAbort(error);
    if (error != 0) break;
    if (c[static_cast<size_t>(i)].endX == c[static_cast<size_t>(i)].startX &&
        c[static_cast<size_t>(i)].endY == c[static_cast<size_t>(i)].startY) {
      c[static_cast<size_t>(i)].kind = kSegEmpty;
      marked = true;
    }
  }
  // Removal waits until the loop is over, so the indices stay put while it runs, and it also
  // covers the records marked before a user stop.
  if (marked) CompactContourRecords(c.data(), first, last);
  return error == 0;
}

// The chaining run of the contour library on first..last: the chained
// contour as exchange records (0 .. lastRecord) or error 153 / 154.
bool ChainThroughContourLibrary(const std::vector<PathSegmentRecord>& c, int32_t first, int32_t last,
                                std::vector<ClearingExchangeRecord>& chained, int32_t& lastRecord, int16_t& error) {
  std::vector<contourlib::Segment> segs;
  // An empty range (last below first) must reserve 0; a negative count cast to size_t would ask
  // for a huge block.
  segs.reserve(static_cast<size_t>(std::max(0, last - first + 1)));
  for (int32_t i = first; i <= last; ++i) segs.push_back(SegmentExchangeValues(c[static_cast<size_t>(i)], true));
  const int32_t rc = ChainSegmentsInMemory(segs, chained, lastRecord);
  if (rc < 0) error = kErrChainNegative;
  else if (rc > 0) error = kErrChainPositive;
  return error == 0;
}

// What the library gave, told to the run, and its moves in place of the
// contours first..last; a full store sets the error.
void TakeClearingResults(int32_t rc, const std::string& message, const std::vector<ClearingExchangeRecord>& results,
                         std::vector<PathSegmentRecord>& c, int32_t first, int32_t& last, ResultNumbering numbering,
                         int16_t& error, ToolpathRun* run) {
  if (run != nullptr) {
    run->libraryCode = rc;
    run->message = message;
    // An empty result is reported only for a run that succeeded; a failed one is told by its code
    // and text instead.
    run->emptyResult = rc == 0 && results.empty();
  }
  // A library failure does not set error: a caller that needs to know must pass a run and read
  // libraryCode. In both cases the contours and last stay as the earlier steps left them, that is,
  // already scaled.
  if (rc != 0 || results.empty()) return;
  if (!ConvertClearingResults(results, c, first, last, numbering)) error = kErrStoreFull;
}

std::string PocketTechnology(const ToolpathTool& tool, bool contourParallel, float angle, float overlap,
                             bool zeroDiameter = false) {
  const float r = tool.radius;
  // A zero radius is sent as a tiny diameter of 0.02 hundredths, unless the caller asks for a true
  // 0 as the glyph outlines do.
  const float d = r == 0 ? (zeroDiameter ? 0.0f : 0.02f) : 2 * r;
  const float u = GetOverlapValue(r, overlap);
  // The diameter is rounded first and then halved as an integer: a radius of 2.5 gives 5 and a
  // base of 2. Both forms of a zero radius give 0.
  const int32_t helixBase = static_cast<int32_t>(std::nearbyint(d)) / 2;
  // The technology takes the diameter in millimetres: a radius of 300 gives d = 600 and is passed
  // as 6.0.
  return BuildPocketTechnology(contourParallel, angle, d / 100.0f, u, tool.helixOn,
                               GetHelixRadius(helixBase, tool.helixPercent));
}

}  // namespace

ToolpathTool CurrentToolpathTool() {
  ToolpathTool t;
  // A step factor of 0 counts as 1, so the division below stays defined. With a factor of 10, a
  // stored radius of 3000 becomes 300, or 3 mm.
  const int16_t factor = gStepFactor == 0 ? 1 : gStepFactor;
  t.radius = static_cast<float>(gLinkToolRadius) / static_cast<float>(factor);
  // The scale is applied to the contours only; the tool radius is never multiplied by it.
  t.scale = LinkView().DrawingScale();
  t.helixOn = gCurrentHelixOn;
  t.helixPercent = gCurrentHelixPercent;
  return t;
}

void ClearContourPockets(std::vector<PathSegmentRecord>& contours, int32_t first, int32_t& last,
                         int16_t contourParallel, float overlap, float angle, int16_t& error) {
  ClearContourPocketsWith(CurrentToolpathTool(), contours, first, last, contourParallel, overlap, angle, error,
                          nullptr);
}

namespace {

void ClearPockets(const ToolpathTool& tool, std::vector<PathSegmentRecord>& contours, int32_t first, int32_t& last,
                  int16_t contourParallel, float overlap, float angle, int16_t& error, ToolpathRun* run,
                  bool outlines) {
  // Both resets must come before the loop: it stops on any non-zero error, and a stop left from an
  // earlier run must not end this one.
  error = 0;
  ClearUserAbortLatch();
  // Checked before any record is touched, so a range that is too large leaves the contours
  // unchanged.
  if (last > kMaxRangeIndex || first > kMaxRangeIndex) {
    error = kErrStoreFull;
    return;
  }
  for (int32_t i = first; i <= last; ++i) {
    PollUserAbort(error);
    // A stop here leaves the records before i scaled and the rest as they were, so after an error
    // the range is not usable as a contour.
    if (error != 0) return;
    ScaleRecord(contours[static_cast<size_t>(i)], tool.scale);
  }
  if (outlines) {
    // RemoveZeroLength works on a 16-bit index, so last goes through a copy and is written back
    // once the records are gone.
    int16_t last16 = static_cast<int16_t>(last);
    if (!RemoveZeroLength(contours, static_cast<int16_t>(first), last16, error)) return;
    last = last16;
  }
  std::vector<ClearingExchangeRecord> exchange(1024);
  // lastRecord is an index and starts at -1 for no records, hence lastRecord + 1 as the count
  // given to the library.
  int32_t upper = 1023, lastRecord = -1;
  BuildClearingExchange(first, last, 1024, upper, lastRecord, contours, exchange);
  std::vector<ClearingExchangeRecord> results;
  std::string message;
  const int32_t rc = RunPocketLibrary(exchange, lastRecord + 1,
                                      PocketTechnology(tool, contourParallel != 0, angle, overlap, outlines), results,
                                      message);
  TakeClearingResults(rc, message, results, contours, first, last, ResultNumbering::kContours, error, run);
}

}  // namespace

void ClearContourPocketsWith(const ToolpathTool& tool, std::vector<PathSegmentRecord>& contours, int32_t first,
                             int32_t& last, int16_t contourParallel, float overlap, float angle, int16_t& error,
                             ToolpathRun* run) {
  ClearPockets(tool, contours, first, last, contourParallel, overlap, angle, error, run, false);
}

void ClearOutlineContourPockets(std::vector<PathSegmentRecord>& contours, int16_t first, int16_t& last,
                                int16_t contourParallel, float overlap, float angle, int16_t& error) {
  ClearOutlineContourPocketsWith(CurrentToolpathTool(), contours, first, last, contourParallel, overlap, angle, error,
                                 nullptr);
}

void ClearOutlineContourPocketsWith(const ToolpathTool& tool, std::vector<PathSegmentRecord>& contours, int16_t first,
                                    int16_t& last, int16_t contourParallel, float overlap, float angle,
                                    int16_t& error, ToolpathRun* run) {
  // ClearPockets takes a 32-bit reference, which cannot bind to the caller's 16-bit last; the copy
  // carries the new end back.
  int32_t last32 = last;
  ClearPockets(tool, contours, first, last32, contourParallel, overlap, angle, error, run, true);
  last = static_cast<int16_t>(last32);
}

void FollowContoursWithToolSide(std::vector<PathSegmentRecord>& contours, int16_t first, int16_t& last,
                                int16_t& toolSide, int16_t orientation, int16_t& error) {
  FollowContoursWithToolSideWith(CurrentToolpathTool(), contours, first, last, toolSide, orientation, error, nullptr);
}

void FollowContoursWithToolSideWith(const ToolpathTool& tool, std::vector<PathSegmentRecord>& c, int16_t first,
                                    int16_t& last, int16_t& toolSide, int16_t orientation, int16_t& error,
                                    ToolpathRun* run) {
  error = 0;
  ClearUserAbortLatch();
  const float r = tool.radius;
  for (int32_t i = first; i <= last; ++i) {
    PollUserAbort(error);
    if (error != 0) return;
    ScaleRecord(c[static_cast<size_t>(i)], tool.scale);
    // Contour numbers separate contours, so setting them all to 0 makes the range one single
    // contour.
    c[static_cast<size_t>(i)].contourNo = 0;
  }
  const PathSegmentRecord& a = c[static_cast<size_t>(first)];
  const PathSegmentRecord& b = c[static_cast<size_t>(last)];
  // Ends up to 2 hundredths apart on each axis count as joined: (0, 0) and (2, -2) are closed, (3,
  // 0) is not. The 64-bit difference cannot overflow. This has to be settled before
  // RemoveZeroLength, which may change which records are first and last.
  const bool closed = std::abs(static_cast<int64_t>(a.startX) - b.endX) < 3 &&
                      std::abs(static_cast<int64_t>(a.startY) - b.endY) < 3;
  if (!RemoveZeroLength(c, first, last, error)) return;
  // With no side, no radius or nothing left there is no path to compute. The contour then stays
  // scaled and without its zero-length records, and error stays 0.
  if (toolSide == 0 || r == 0 || last < first) return;
  // Reversing the direction of travel turns its left into its right, so side 1 becomes 2 and 2
  // becomes 1 to keep the tool on the same side of the contour. toolSide is a reference, so the
  // caller sees the swapped value.
  if (closed && toolSide > 0 && OrientClosedContour(c, first, last, orientation) == 1)
    toolSide = toolSide == 1 ? 2 : (toolSide == 2 ? 1 : toolSide);
  const float d = 2 * r;
  std::vector<ClearingExchangeRecord> chained;
  int32_t lastRecord = -1;
  if (!ChainThroughContourLibrary(c, first, last, chained, lastRecord, error)) return;
  std::vector<ClearingExchangeRecord> results;
  std::string message;
  const int32_t rc = RunPocketLibrary(chained, lastRecord + 1, BuildFollowTechnology(d / 100.0f, toolSide), results,
                                      message);
  int32_t newLast = last;
  TakeClearingResults(rc, message, results, c, first, newLast, ResultNumbering::kContours, error, run);
  last = static_cast<int16_t>(newLast);
}

void ChainAndClearContours(std::vector<PathSegmentRecord>& contours, int16_t first, int16_t& last,
                           int16_t pocketKind, float angle, int16_t& error) {
  ChainAndClearContoursWith(CurrentToolpathTool(), contours, first, last, pocketKind, angle, error, nullptr);
}

void ChainAndClearContoursWith(const ToolpathTool& tool, std::vector<PathSegmentRecord>& c, int16_t first,
                               int16_t& last, int16_t pocketKind, float angle, int16_t& error, ToolpathRun* run) {
  error = 0;
  ClearUserAbortLatch();
  for (int32_t i = first; i <= last; ++i) {
    PollUserAbort(error);
    if (error != 0) return;
    ScaleRecord(c[static_cast<size_t>(i)], tool.scale);
    // After the loop the current position is the scaled end of the last record, even if that
    // record is removed below as zero-length. An empty range leaves the position alone.
    gCurrentPosX = c[static_cast<size_t>(i)].endX;
    gCurrentPosY = c[static_cast<size_t>(i)].endY;
  }
  if (!RemoveZeroLength(c, first, last, error)) return;
  std::vector<ClearingExchangeRecord> chained;
  int32_t lastRecord = -1;
  if (!ChainThroughContourLibrary(c, first, last, chained, lastRecord, error)) return;
  std::vector<ClearingExchangeRecord> results;
  std::string message;
  const int32_t rc = RunPocketLibrary(chained, lastRecord + 1,
                                      PocketTechnology(tool, pocketKind != 0, angle, gPocketOverlapPercent), results,
                                      message);
  int32_t newLast = last;
  // The one step that converts with kPicked numbering; the others use kContours.
  TakeClearingResults(rc, message, results, c, first, newLast, ResultNumbering::kPicked, error, run);
  last = static_cast<int16_t>(newLast);
}

void ReducePointsViaContourLib(std::vector<PathSegmentRecord>& segs, int16_t first, int16_t& last,
                               const ThinningSettings& settings, int16_t& error) {
  error = 0;
  ClearUserAbortLatch();
  RemoveZeroLength(segs, first, last, error);
  // A value of zero or more gets a leading blank, a negative one gets none.
  auto setting = [](float v) { return (v < 0 ? "" : " ") + FormatTechNumber(v); };
  std::vector<std::string> lines{"[CAD-parameter]", "Ausgabelayer=11", "TOL=" + setting(settings.Tolerance)};
  if (settings.Kind == -1) {
    lines.push_back("Funktion=Lin_verd");
    lines.push_back("Bogenaufl=" + setting(settings.ResolveArcs));
  } else {
    lines.push_back("Funktion=Kreis_verd");
    lines.push_back("ABSCHNITT_WINKEL_LIN=" + setting(settings.AngleLineLine));
    lines.push_back("ABSCHNITT_WINKEL_BOG=" + setting(settings.AngleArcLine));
    lines.push_back("ABSCHNITT_LFAK_LIN=" + setting(settings.LineFactor));
  }
  // The pocket-clearing library's work file goes before every contour run.
  DeleteClearingTempFile();
  std::vector<std::string> output;
  const int32_t rc = contourlib::RunLines(lines, SegmentExchangeLines(segs, first, last, false), output);
  if (rc < 0) error = kErrReduceNegative;
  else if (rc > 0) error = kErrReducePositive;
  // A non-zero error, whether from a user stop or from the library, skips the conversion, so the
  // output does not replace the range.
  if (error == 0) {
    std::vector<PathSegmentRecord> out;
    for (const std::string& line : output) {
      const std::vector<std::string> w = ExchangeWords(line);
      // The second word is the record type, so a line with fewer than two words cannot be a
      // segment.
      if (w.size() < 2) continue;
      PathSegmentRecord s;
      // A coordinate missing at the end of a line reads as 0 instead of running past the words.
      auto at = [&](size_t k) { return k < w.size() ? MmTextToHundredthsMm(w[k]) : 0; };
      if (w[1] == "505") {
        s.kind = kSegLine;
        s.startX = at(2); s.startY = at(3); s.endX = at(4); s.endY = at(5);
        if (s.startX == s.endX && s.startY == s.endY) continue;
      } else if (w[1] == "507" || w[1] == "508") {
        s.kind = w[1] == "507" ? kSegArcCw : kSegArcCcw;
        // An arc's words are start, centre, end, so its end sits at 6 and 7, where a line has it
        // at 4 and 5.
        s.startX = at(2); s.startY = at(3); s.centreX = at(4); s.centreY = at(5); s.endX = at(6); s.endY = at(7);
        // A clockwise arc is checked with its ends swapped, which makes it the same arc run
        // counter-clockwise, so one check serves both directions. A result of 0 drops the arc, 1
        // keeps it as a straight line between its ends, and anything else leaves it an arc.
        const int16_t rate = s.kind == kSegArcCw ? CheckArcSegment(s.endX, s.endY, s.centreX, s.centreY, s.startX, s.startY)
                                                 : CheckArcSegment(s.startX, s.startY, s.centreX, s.centreY, s.endX, s.endY);
        if (rate == 0) continue;
        if (rate == 1) s.kind = kSegLine;
      } else {
        continue;
      }
      out.push_back(s);
    }
    // Tested before the first write, so a result that does not fit leaves the segments in place.
    // Five records from first = 10 would end at 14.
    if (static_cast<int32_t>(first) + static_cast<int32_t>(out.size()) - 1 > kMaxRangeIndex) {
      error = kErrStoreFull;
    } else {
      // Starting one below first lets the loop step last before each write; with no records last
      // stays at first - 1, which is an empty range.
      last = static_cast<int16_t>(first - 1);
      for (const PathSegmentRecord& s : out) {
        ++last;
        if (static_cast<size_t>(last) >= segs.size()) segs.resize(static_cast<size_t>(last) + 1);
        // The contour number belongs to the slot and not to the new segment, whose number was
        // never read from the output, so it is saved across the assignment.
        const int32_t keepNo = segs[static_cast<size_t>(last)].contourNo;
        segs[static_cast<size_t>(last)] = s;
        segs[static_cast<size_t>(last)].contourNo = keepNo;
      }
    }
  }
}
