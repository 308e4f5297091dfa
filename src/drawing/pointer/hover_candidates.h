// What each pick kind may pick and where: the candidate filter of a kind and,
// per element type, the construction points tested in their fixed order with
// the point each match snaps to. One rule table per pick kind, indexed by
// element type; the hover search and the element hit test run them over the
// pick table.
#pragma once
#include <cstdint>

#include "drawing/pointer/pick_table.h"

// The state of the drawing a search reads once before it starts.
struct PickContext {
  int16_t kind = 0;
  int32_t function = 0;          // gCadFunction
  bool helpLines = false;        // gShowHelpLines
  bool strokeFonts = false;      // gStrokeFontCount non-zero
  int16_t currentSection = 0;
  int16_t sectionalView = 0;     // gModelSectionalView
  int16_t modelSections = 0;     // gHasModelSections
  int16_t latheFlags = 0;
  int32_t viewXMin = 0, viewXMax = 0, viewYMin = 0, viewYMax = 0;
  // Hit test (pick kinds 13 to 20): the line a corner search already holds,
  // skipped, and the layer the second line must share (0: any).
  int32_t skipIndex = 0;
  int16_t cornerLayer = 0;
  // Tolerance in 1/100 mm and the pointer.
  int32_t tol = 1;
  int32_t px = 0, py = 0;
};

// The context of the present drawing state for pick kind `kind`.
PickContext CurrentPickContext(int16_t kind, int32_t px, int32_t py, int32_t tol);

// Pick tolerance: 5 pixels in 1/100 mm at the present view scale, rounded
// (halves to even), at least 1.
int32_t PickTolerance();

// True when the element passes the kind's candidate filter and one of its
// points lies in the tolerance box around the pointer; snap gets the point
// the table names for the match, lineEnd the end of a line (1 or 2) when the
// kind records it, else it stays.
bool MatchHoverCandidate(const PickEntry& e, const PickPoint* points, const PickContext& c, PickPoint& snap,
                         int16_t& lineEnd);
// The same for the element hit test of pick kinds 13 to 20.
bool MatchHitCandidate(const PickEntry& e, const PickPoint* points, const PickContext& c, PickPoint& snap);
