// Look-ahead speed planning of the newest generation: chainable feed moves
// wait in a buffer; a segment whose direction turns by at most the junction
// angle in every plane it shares with the one before does not stop at the
// junction, which runs at the lower of the two cruise speeds. Before any
// other spooled command the buffer is planned backwards from the last
// segment, so that it can stop, and spooled as chained blocks
// (ZarnStreamByte::kChainedMove; a lone segment as its own move).
#pragma once
#include <cstdint>

#include "machine/spool/move_segment.h"

// The state of a new run (buffer of 1024, nothing pending).
void ResetZarnLookAhead();
void AppendZarnLookAheadLine(int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, int32_t z,
                             int32_t u, int16_t& result);
// The same for chords, targets in motor steps.
void AppendZarnLookAheadChord(int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, int32_t z,
                              int32_t u, int16_t& result);
void FlushZarnLookAhead(int16_t& result);
void EmitZarnLookAheadBuffer(int16_t& result);
// One segment: levels, speeds and constant steps for a ramp from the start
// speed up to the top speed and down to the end speed within length steps
// (each ramp within half of it when halve is set).
void PlanZarnSegmentSpeeds(int32_t& startSpeed, int32_t& topSpeed, int32_t& endSpeed, int32_t length, bool halve,
                           int32_t& constantSteps, int16_t& startLevel, int16_t& topLevel, int16_t& endLevel);
// True when the new segment may follow gLookAheadPending without a stop.
bool CanJoinZarnSegments(const MoveSegmentRecord& next);
void PushZarnLookAheadSegment(int16_t& result);
