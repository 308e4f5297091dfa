// The roughing cycles of turning contours: the chain the turning handlers
// left from gLinkAppendIndex to gProgramRecordIndex (lines with their end
// in X, Z; arcs with start, centre and end in X .. byte 48; drawing units)
// becomes the roughing passes from the stock down to the contour, a
// finishing pass along it and the retract, written over the chain in
// program units with step-coded arcs. gProgramRecordIndex ends on the last
// record, gLinkPosX/Y on the cycle's first point.
#pragma once
#include <cstdint>

constexpr int16_t kLinkErrInfeedTooSmall = 129;
constexpr int16_t kLinkErrRoughing = 154;

// Outer contour: roughing from the stock radius inwards. retract is the safe
// height, totalDepth the infeed per pass, allowance the finishing allowance;
// correction -1 trims the chain at its intersections with the tool radius.
void RoughOuterTurningContour(int32_t& retract, int32_t& totalDepth, int32_t& allowance, int16_t& correction,
                              int16_t& error);
// Inside contour (a bore, worked mirrored at the turning axis) and face
// contour (worked with the axes exchanged); both end with the retract to the
// safe position. Same arguments.
void LinkInsideTurningContour(int32_t safeHeight, int32_t infeed, int32_t allowance, int16_t trim, int16_t& error);
void LinkFaceTurningContour(int32_t safeHeight, int32_t infeed, int32_t allowance, int16_t trim, int16_t& error);
