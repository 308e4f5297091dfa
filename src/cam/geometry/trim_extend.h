// Trim and extend of lines and arcs to the cuts of intersections.h. Every
// change is a copy: the old record is flagged deleted and the changed copy
// appended, with gUndoKind 1, so the command's undo point restores it.
//
// The picked end: a pick point equal to the element's first point moves the
// first point (for an arc the start point and start angle); any other pick
// moves the second point (for an arc only the end angle). Lines that are
// extended by a pair routine move the end on the cut's side instead.
//
// err / flag: passed as 0, -1 when the store was full (after the message) or
// a seek failed; LengthenArcEndToNearerCut also sets -1 without a message
// where it refuses.
#pragma once
#include <cstdint>

// ---- One element against the cut(s) ----
void ShortenLineEndToCut(int32_t& element, int32_t& pickX, int32_t& pickY, int16_t& err);
void ShortenLineEndToNearerCut(int32_t& element, int32_t& pickX, int32_t& pickY, int16_t& err);
void LengthenLineEndToCut(int32_t& element, int32_t& pickX, int32_t& pickY, int16_t& err);
void LengthenLineEndToNearerCut(int32_t& element, int32_t& pickX, int32_t& pickY, int16_t& err);
void ShortenArcEndToCut(int32_t& element, int32_t& pickX, int32_t& pickY, int16_t& err);
void ShortenArcEndToNearerCut(int32_t& element, int32_t& pickX, int32_t& pickY, int16_t& err);
void LengthenArcEndToCut(int32_t& element, int32_t& pickX, int32_t& pickY, int16_t& err);
void LengthenArcEndToNearerCut(int32_t& element, int32_t& pickX, int32_t& pickY, int16_t& err);
// result -1 when the pick equals the element's second point (an arc's centre).
void IsPickAtSecondPoint(int32_t& element, int32_t& pickX, int32_t& pickY, int16_t& result);

// ---- Two elements to one cut; a pair changes whole or not at all ----
void TrimLinePairToCut(int32_t& line1, int32_t& x1, int32_t& y1, int32_t& line2, int32_t& x2, int32_t& y2,
                       int16_t& flag);
void TrimLineArcPairToCut(int32_t& line, int32_t& lx, int32_t& ly, int32_t& arc, int32_t& ax, int32_t& ay,
                          int16_t& flag);
void TrimArcPairToCut(int32_t& arc1, int32_t& x1, int32_t& y1, int32_t& arc2, int32_t& x2, int32_t& y2,
                      int16_t& flag);
void TrimLineArcPairAtNearerCut(int32_t& line, int32_t& lx, int32_t& ly, int32_t& arc, int32_t& ax, int32_t& ay,
                                int16_t& flag);
void TrimArcPairAtNearerCut(int32_t& arc1, int32_t& x1, int32_t& y1, int32_t& arc2, int32_t& x2, int32_t& y2,
                            int16_t& flag);
void ExtendLinePairToCut(int32_t& line1, int32_t& line2, int16_t& flag);
void ExtendLineArcPairToCut(int32_t& line, int32_t& arc, int32_t& ax, int32_t& ay, int16_t& flag);
void ExtendArcPairToCut(int32_t& arc1, int32_t& x1, int32_t& y1, int32_t& arc2, int32_t& x2, int32_t& y2,
                        int16_t& flag);
void ExtendLineArcPairToNearerCut(int32_t& line, int32_t& lx, int32_t& ly, int32_t& arc, int32_t& ax, int32_t& ay,
                                  int16_t& flag);
void ExtendArcPairToNearerCut(int32_t& arc1, int32_t& x1, int32_t& y1, int32_t& arc2, int32_t& x2, int32_t& y2,
                              int16_t& flag);

// Shortens the first element to its cut with the second and lengthens the
// second to it, for two cuts (cut 1 the one nearer to the first pick): a line
// and an arc, an arc and a line, or two arcs. Other pairs change nothing.
void TrimExtendLineArcAtNearerCut(int32_t& shorten, int32_t& sx, int32_t& sy, int32_t& lengthen, int32_t& lx,
                                  int32_t& ly, int16_t& flag);

// The point on the circle through p about c at angle a: the integer radius
// times cos and sin (single products), plus the centre, rounded half to even.
void PointOnArcAtAngle(int32_t& px, int32_t& py, int32_t& cx, int32_t& cy, float& angle, int32_t& outX,
                       int32_t& outY);
