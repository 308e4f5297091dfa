// Simulated straight moves: the position stepped one table unit at a time
// along a Bresenham line (major axis one unit per step, each minor axis when
// its accumulator passes the step count), the views redrawn about every half
// pixel of travel, and one DIN line per move when the run exports.
#pragma once
#include <cstdint>
#include <string>

// Axis mask 1 X, 2 Y, 4 Z (8 U); relative != 0: deltas, else program
// coordinates; feed != 0 a feed move. err: 0, or the bits of the axes whose
// target leaves the travel (nothing moves then).
void SimLinearMove(int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, int32_t z, int16_t& err);
// The same with U; a range error with U involved is 124 + the bits.
void SimLinearMoveU(int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, int32_t z, int32_t u,
                    int16_t& err);
// (x, y) turned about (gSimRotCentreX, gSimRotCentreY) by angle (radians).
void SimRotatedLinearMove(int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, float angle,
                          int16_t& err);
void ToggleSimPathColour();
// Where SimRotatedLinearMove takes (x, y): the vector from the point to the
// centre turned by angle and added to the centre.
void SimRotatePointAroundCentre(int32_t x, int32_t y, float angle, int32_t& outX, int32_t& outY);

// ResetSimState (sim/state.h) puts the centre back as at program start.
inline int32_t gSimRotCentreX = 0, gSimRotCentreY = 0;

// Where the simulation starts an axis (0 X, 1 Y, 2 Z, table units): the
// zero point, Z 2 mm above it. An export starts its axes at -1 instead, so
// that its first move writes every word; its time and its end count from here.
int32_t SimStartPosition(int axis);

// Adds the time the machine takes for a move of pathLength table units
// (axisLength: what each of X, Y, Z travels) to gSimRunSeconds: a feed move
// at the current feed, capped by the machine's highest feed for its number
// of axes (arcs: for arcs), a rapid move at the rapid speed for its number of
// axes; a straight move in the angle window slowed by its percentage; both
// times the speed factor of all moves, and a move with Z slowed to
// the Z share (on a lathe Z is the cross slide, its X). On the newest
// controllers (and before any controller has answered) the lead axis then
// runs at the level of their speed table the run picks for that speed, at
// least the slowest; on the older ones a straight move runs at the speed
// the run's own plan sends (their integer steps run a slow feed below the
// one programmed, a short move below its ramp's top). Ramps are left out.
void AddSimMoveTime(int16_t feed, bool arc, const double axisLength[3], double pathLength);
// The lead steps a second of a spindle-coupled pass: the spindle axis's
// step rate at the speed the list set (gSimSpindleAxisSpeed), where the run
// sends it (the newest generation, a U axis installed); else the spindle
// set by hand, at kZarnHandSetSpindleRpm.
double SimCoupledLeadRate();
// True when the run's moves go at the newest controllers' speed levels, arcs
// as chords: with such a controller, and before any controller has answered.
bool SimMovesAtLevels();

// " X12.50": a DIN word of a table-unit value in millimetres.
std::string SimDinWord(const char* letter, double hundredths);
// The position in program coordinates, "(x,y,z)", for the trace.
std::string SimProgramPointText();
