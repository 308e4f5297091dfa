// Spooled straight moves: the move record of each controller kind (newest
// generation, fine-feed, basic), with travel limits, step conversion, the
// leading axis, the speed from the feed and the speed settings, the ramp
// plan and the host's step counters; the C-axis twin, the chord moves in
// steps, the spindle output around U moves and the play compensation.
#pragma once
#include <cstdint>

// mask 1 X, 2 Y, 4 Z, 8 U; relative: distances, else targets in workpiece
// coordinates (1/100 mm, U in steps); feed: non-zero a feed move at gZarnFeed.
void SpoolZarnLinearMove(int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, int32_t z,
                         int32_t u, int16_t& err);
// SpoolZarnLinearMove when the look-ahead does not take the move: the
// look-ahead flushed, then the move spooled on its own (err as there).
void SpoolZarnPlainLinearMove(int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, int32_t z,
                              int32_t u, int16_t& err);
// The same with the C axis (mask bit 0x20, c in C steps).
void SpoolZarnLinearMoveWithC(int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, int32_t z,
                              int32_t u, int32_t c, int16_t& err);
// Newest generation: a move given in motor steps (absolute: relative to the
// work zero point), the chords of spooled arcs.
void SpoolZarnChordMove(int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, int32_t z,
                        int32_t u, int16_t& err);
// The same move sent directly over the link, waiting for its completion
// (the chords of direct arcs, the positioning of the contour digitising);
// the step counters come from the controller's report.
void SendQL5LinearMove(int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, int32_t z, int32_t u,
                       int16_t& err);
// The plan a chord move (SendQL5LinearMove, SpoolZarnChordMove outside the
// look-ahead) makes for a move of these signed steps of X, Y, Z and U at
// gZarnFeed (feed non-zero) or rapid, on the newest generation; false when
// nothing of it would be sent there. Sends nothing, shows nothing and leaves
// every global as it was.
struct ZarnChordPlan {
  bool feedMove = false;
  int lead = 0;  // the leading axis (0 X .. 3 U) and its steps
  int32_t leadSteps = 0;
  // The lead's speed as the speed rules ask for it, and the speed of the
  // level it is sent with, which the controller runs (steps a second).
  int32_t askedLeadSpeed = 0, runLeadSpeed = 0;
  int16_t topLevel = 0;
  // The lengths the speed rules take: steps.
  float length[4] = {};
  float leadLength = 0, pathLength = 0;
  // The path speed it runs at: as "Vorschub" shows it (tenths of mm/s), and
  // in mm/s.
  int16_t shownFeed = 0;
  double runPathSpeed = 0;
};
bool PlanZarnChordMove(int16_t mask, int16_t feed, const int32_t (&steps)[4], ZarnChordPlan& out);
// The spindle output switched inside the stream (command 40, or 236 on
// controllers with their own spindle command).
void SpoolZarnSpindleRelay(int16_t on, int16_t& err);
// The spindle switch of the spooled run: 40 on the newest generation, 236 on
// the others.
void SpoolZarnSpindleSwitch(int16_t on, int16_t& err);
// Newest generation: the play of the axes that reverse, as block 209.
void SpoolZarnBacklashMove(int16_t mask, int16_t xNegative, int16_t yNegative, int16_t zNegative, int16_t& err);

// What the preparation of a move gives the look-ahead: the newest
// generation's block fields and the signed step counts.
struct PreparedZarnMove {
  int16_t command = 33;
  int16_t leadCode = 0;  // byte 1: code x 3
  int16_t recordMask = 0;
  int16_t directionBits = 0;
  int32_t constantSteps = 0;
  int16_t startLevel = 0, topLevel = 0, endLevel = 0;
  int32_t startSpeed = 0, topSpeed = 0;  // planned, level speeds (steps per second)
  int32_t cruise = 0;                    // the snapped speed in tens
  int32_t stepCounts[5] = {};            // lead, then the others in axis order
  int otherCount = 0;
  int32_t signedSteps[5] = {};           // X, Y, Z, U, C
  bool hasFourth = false;
  bool feedMove = false;  // false when it runs at rapid speed
};
enum class ZarnMoveUnits { kHundredths, kSteps };
// The preparation of a newest-generation move shared with the look-ahead:
// false when the call ends here (err set, nothing to move, or a Z lift that
// has been spooled). The step counters have moved when it returns true.
bool PrepareZarnLookAheadMove(ZarnMoveUnits units, int16_t mask, int16_t relative, int16_t feed, int32_t x,
                              int32_t y, int32_t z, int32_t u, PreparedZarnMove& move, int16_t& err);
// The angle-window test of the speed rule for two step counts above 0:
// true when GetVectorAngle36000(lead, other) lies within
// gAngleWindowFrom..gAngleWindowTo.
bool ZarnStepsInAngleWindow(int32_t lead, int32_t other);
