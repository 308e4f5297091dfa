// The drawing stage of hatching: a family of parallel, equally spaced scan
// lines over a closed contour's bounding box, each cut with every segment of
// the contour; the crossings, sorted along the line, are paired into line
// elements inside the contour.
#pragma once
#include <cstdint>
#include <vector>

#include "core/records/element_record.h"

// One segment of the contour, 1/100 mm.
enum class HatchSegmentKind : int16_t {
  kStraight = 1,
  kClockwiseArc = 2,         // its points lie on the left of the chord start -> end
  kCounterClockwiseArc = 3,  // on the right of that chord
  kCircle = 4,
};
struct HatchSegment {
  HatchSegmentKind kind = HatchSegmentKind::kStraight;
  int32_t sx = 0, sy = 0;  // start; for a circle any point of it
  int32_t cx = 0, cy = 0;  // centre of an arc or circle
  int32_t ex = 0, ey = 0;  // end of a straight segment or an arc
};

struct HatchBox {
  int32_t xmin = 2000000000, ymin = 2000000000;
  int32_t xmax = -2000000000, ymax = -2000000000;
  void Add(int32_t x, int32_t y);
  // The whole circle about (x, y).
  void AddCircle(int32_t x, int32_t y, int32_t r);
};

// Crossings one scan line may collect.
inline constexpr int32_t kMaxHatchCrossings = 1024;

struct HatchOutcome {
  int16_t status = 0;          // 0, 34 (a limit), or a store's error flag
  bool crossingLimit = false;  // the 34 came from the crossing buffer
  bool badSpacing = false;     // the spacing lies outside 10 .. 99,999: nothing done
  int32_t linesWritten = 0;
};

// The side of P against the directed line A -> B: 1 left, -1 right, 0 on it.
int16_t SideOfChord(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t px, int32_t py);

// The crossings of the infinite line through (x1, y1) and (x2, y2) with the
// contour, in the order of the segments; a vertex where the contour passes
// through the line counts once, one where it only touches the line twice or
// not at all (a half-open rule), so an inside stretch always lies between
// an odd and an even crossing. status 34 when the buffer would overflow.
struct HatchCrossing {
  int32_t x = 0, y = 0;
};
int16_t CollectScanLineCrossings(const std::vector<HatchSegment>& segments, int32_t x1, int32_t y1, int32_t x2,
                                 int32_t y2, std::vector<HatchCrossing>& crossings);

// The hatch lines of one scan line, in drawing order: crossings sorted along
// the line (by y for vertical lines, else by x; equal keys keep their order),
// paired first with second, third with fourth; an odd count of distinct
// points joins each to the next.
struct HatchLine {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
void PairScanLineCrossings(std::vector<HatchCrossing> crossings, bool vertical, std::vector<HatchLine>& lines);

// Runs the family of scan lines of gHatchSpacing and gHatchDirection over
// the box and appends each hatch line as a line element (a copy of base, which
// carries the section words) on layer 9 or, with gHatchLayerChoice, on the
// current layer. The lines written before a stop stay.
HatchOutcome GenerateHatchScanLines(const std::vector<HatchSegment>& segments, const HatchBox& box,
                                    const ElementRecord& base);
