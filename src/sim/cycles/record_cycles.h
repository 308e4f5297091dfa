// The machining-record cycles of the simulation: one record (or a G79 call)
// played as the whole tool path of its cycle, move by move, through the
// simulated moves and arcs. Lengths are table units in work coordinates,
// depths count into the workpiece; err is the translator's result code and
// keeps the code of a failed move. Direction flags: non-zero = clockwise,
// seen from above with Y up.
#pragma once
#include <cstdint>
#include <string>

#include "core/records/program_record.h"

// Stepped bore (304), deep holes inside (305) and outside (307).
void SimulateSteppedBore(int32_t cx, int32_t cy, int32_t r1, int32_t r2, int32_t depth, int32_t firstDepth,
                         int16_t clearance, int16_t infeed, int16_t toolRadius, int32_t edge, int16_t clockwise,
                         int16_t& err);
void SimulateDeepHoleInside(int32_t cx, int32_t cy, int32_t radius, int32_t depth, int32_t firstDepth,
                            int32_t clearance, int16_t infeed, int16_t toolRadius, int32_t edge, int16_t direction,
                            int16_t& err);
void SimulateDeepHoleOutside(int32_t cx, int32_t cy, int32_t radius, int32_t depth, int32_t firstDepth,
                             int32_t clearance, int16_t infeed, int16_t toolRadius, int32_t edge, int16_t direction,
                             int16_t& err);

// Rectangle (306) and slot (316) contours.
void SimulateRectContour(int32_t cx, int32_t cy, int32_t width, int32_t height, int32_t depth, int32_t clearance,
                         int16_t infeed, int32_t angle, int16_t direction, int16_t& err);
void SimulateSlotContour(int32_t x, int32_t y, int32_t length, int32_t width, int32_t depth, int32_t clearance,
                         int16_t infeed, int32_t angle, int16_t direction, int16_t& err);

// Ellipse contour (320) and elliptical pocket (321); one lap is 72 chords.
void SimulateEllipseContour(int32_t cx, int32_t cy, int32_t lx, int32_t ly, int32_t depth, int32_t clearance,
                            int16_t infeed, int32_t angle, int16_t direction, int16_t& err);
void SimulateEllipsePocket(int32_t cx, int32_t cy, int32_t lx, int32_t ly, int32_t depth, int32_t clearance,
                           int16_t infeed, int16_t toolRadius, int32_t angle, int16_t direction, int16_t& err);
// start: the start angle in 1/10 degree; angle: the turn in radians.
void SimulateEllipseLap(int32_t cx, int32_t cy, int32_t a, int32_t b, int16_t direction, int16_t start, float angle,
                        int16_t& err);

// Rectangular (G79 with G87, 300, 301) and circular pockets (G79 with G89,
// 302); slot pockets (G79 with G88, 317 to 319; mode bit 0 starts from the
// clearance height, bit 1 retracts to it at the end).
void SimulateRectPocket(int32_t cx, int32_t cy, int32_t length, int32_t width, int32_t depth, int32_t clearance,
                        int32_t infeed, int32_t toolRadius, int32_t angle, int16_t direction, int16_t& err);
void SimulateCirclePocket(int32_t cx, int32_t cy, int32_t radius, int32_t depth, int32_t clearance, int32_t infeed,
                          int32_t toolRadius, int32_t edge, int16_t direction, int16_t& err);
void SimulateSlotPocket(int32_t x0, int32_t y0, int32_t length, int32_t width, int32_t depth, int32_t clearance,
                        int32_t infeed, int32_t toolRadius, int32_t angle, int32_t edge, int16_t direction,
                        int16_t mode, int16_t& err);

// Stroke-font engraving: a text line at the tool (61), a text block in its
// frame (261), one glyph at the tool (361).
void SimulateQfnText(const std::string& text, int16_t mirror, int16_t moveAfter, int16_t font, int16_t spacing,
                     int16_t& err);
void SimulateTextRecord(const ProgramRecord& rec, int16_t& err);
// One OEM line whose first cell has its lower left corner at the origin.
void SimulateStrokeTextLine(int32_t originX, int32_t originY, int32_t extraSpacing, const std::string& oemLine,
                            int16_t font, int16_t spacing, int16_t mirror, int16_t& err);
void SimulateGlyphRecord(const ProgramRecord& rec, int16_t& err);

// Helices: one full circle with Z going from z0 to z1; thread milling (800);
// a helix of pitch p; concentric rings from rFrom towards rTo.
void SimHelicalCircle(int32_t sx, int32_t sy, int32_t cx, int32_t cy, int32_t z0, int32_t z1, int16_t clockwise,
                      int16_t& err);
void SimulateThreadMilling(int32_t cx, int32_t cy, int32_t major, int32_t minor, int32_t pitch, int32_t endDepth,
                           int32_t clearance, int16_t infeed, int16_t toolRadius, int16_t chamferInfeed,
                           int32_t chamferRadius, int16_t flags, int16_t chamferMode, int16_t finishPasses,
                           int16_t arcWord, int16_t& err);
void SimThreadHelix(int32_t sx, int32_t sy, int32_t cx, int32_t cy, int32_t zS, int32_t zE, int32_t pitch,
                    int16_t leftHand, int16_t& err);
void SimClearRings(int32_t cx, int32_t cy, int32_t rFrom, int32_t rTo, int32_t rTool, int16_t arcWord,
                   int16_t outside, int16_t& err);

// The lathe's grooving cycle (85) from the tool's position.
void SimulateLatheGrooving(int16_t order, int32_t bottom, int32_t peck, int32_t lift, int32_t width,
                           int16_t halfWidth, int32_t clearance, int16_t percent, int16_t& err);

// The lathe's thread cycle (700) of the program list's record at index block,
// cut by the run's own routine; an export leaves it out (gSimDinHeldThreads).
void SimulateLatheThread(const ProgramRecord& r, int32_t block, int16_t& err);
