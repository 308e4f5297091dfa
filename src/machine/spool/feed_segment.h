// The look-ahead's feed segment in X, Y and Z, prepared as the plain move
// prepares it (same fields, same side effects on the step counters and the
// displays), without the plain move's general path.
#pragma once
#include <cstdint>

#include "machine/ports.h"
#include "machine/spool/move_segment.h"
#include "machine/spool/spool_moves.h"

// values: X, Y, Z, U as passed (1/100 mm, or steps when chord). False when
// the move is not one it covers (a fourth axis, a rapid move, the Z lift of
// depth regulation): nothing has happened then. Otherwise true, with handed
// true when out holds the segment (false: nothing to move, or err set).
bool PrepareZarnFeedSegment(const int32_t (&values)[4], int16_t callMask, int16_t relative, int16_t feed, bool chord,
                            PreparedZarnMove& out, bool& handed, int16_t& err);
// The same, giving the look-ahead's record of the segment (as
// FillZarnSegmentRecord makes it from the prepared move) straight away.
bool PrepareZarnFeedRecord(const int32_t (&values)[4], int16_t callMask, int16_t relative, int16_t feed, bool chord,
                           MoveSegmentRecord& out, bool& handed, int16_t& err);
// The same from the distances on, for a line (not a chord) whose distances
// d and their mask the caller has found, after the feed rate display: the
// general path, which the look-ahead takes for a line along X or Y alone
// that the one-axis rule does not cover.
bool PrepareZarnFeedRecordFrom(int32_t (&d)[3], int mask, ManualControlView& view, MoveSegmentRecord& out,
                               bool& handed, int16_t& err);
// The look-ahead's record of a prepared move: chainable (state 1) when it is
// a feed move without a fourth axis, its nominal speeds from the cruise.
void FillZarnSegmentRecord(MoveSegmentRecord& n, const PreparedZarnMove& m);
