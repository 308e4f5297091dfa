// Rounding, chamfering and point reduction of one contour of the shown
// section: the elements joined end to end with the picked one are collected,
// walked into an ordered chain of path segments in a buffer of their own
// (never the program list), worked on and appended as lines and arcs of the
// same section. Arcs keep the drawing's clockwise sense: an arc walked
// forwards is a segment of kind 2, one walked from its end a segment of kind 3.
#pragma once
#include <cstdint>

class SurfSchnittHost;

// Rounds (active function 1080, gFilletRadius) or chamfers (1081,
// gChamferLength) every corner of the contour at picked. The collected
// elements stay as layer-9 copies. picked becomes 0 once the command ran;
// error 34 when a store filled, -1 when a seek failed.
void FilletSurfSchnittContour(SurfSchnittHost& host, int32_t& picked, int16_t& error);
// Thins the contour at picked (below layer 9) with the point-reduction
// settings; the collected elements go, the reduced chain is appended.
void ThinSurfSchnittContour(SurfSchnittHost& host, int32_t& picked, int16_t& error);
