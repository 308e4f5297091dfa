// The frame the machining-record cycles of the simulation share: the steps of
// one cycle (each runs only while no error and no abort stand, so a cycle that
// stopped leaves the tool where it is), the common values (approach height,
// stepover, angle), the depth passes and the fast return; and the resume step
// of the translator. Depths here count into the workpiece from the zero
// point; the linear move's program Z counts upwards, so Z targets are turned
// over on the way out.
#pragma once
#include <cstdint>

constexpr int16_t kSimRapid = 0, kSimFeed = 1;

// Error numbers of the cycles.
constexpr int16_t kSimCycleBadRecord = 19;   // a record the cycle could never finish
constexpr int16_t kSimCycleNoTool = 77;
constexpr int16_t kSimCycleTooSmall = 78;
constexpr int16_t kSimCycleTooNarrow = 130;

// A step pacing the work of one cycle; err is the translator's result code.
struct SimCycle {
  int16_t& err;

  bool ok() const;
  // Z to a depth (into the workpiece; a negative depth lies above the zero).
  void Z(int16_t feed, int32_t depth);
  void XY(int16_t feed, int32_t x, int32_t y);
  // One axis alone: X or Y.
  void X(int16_t feed, int32_t x);
  void Y(int16_t feed, int32_t y);
  // Z to a height (program Z, counted upwards from the zero).
  void Height(int16_t feed, int32_t h);
  void XYZ(int16_t feed, int32_t x, int32_t y, int32_t depth);
  // (x, y) turned about gSimRotCentreX/Y by angle (radians).
  void Turned(int16_t feed, int32_t x, int32_t y, float angle);
  void Travel();
  void Working();
  void Dispenser(bool on);
  // Dispenser off while dispensing, else travel: the end of every cycle.
  void OffOrTravel();
  // The move back to the start of a pass at min(max feed, 4 x feed).
  void FastXY(int32_t x, int32_t y);
  void FastTurned(int32_t x, int32_t y, float angle);
  // As FastXY, but a rapid move while the feed is exactly 1000.
  void ReturnXY(int32_t x, int32_t y);
  void ReturnTurned(int32_t x, int32_t y, float angle);
  // The next depth pass: gSimPassDepth grows by gSimPassInfeed up to target,
  // and the path colour changes (unless the caller changes it later).
  void NextPass(int32_t target, bool toggle = true);
  // The full circle of radius r from where the tool stands, (cx + r, cy),
  // about (cx, cy); clockwise when cw is set.
  void Ring(int32_t r, bool cw);
  // Feed to (cx + r, cy), then the ring.
  void FeedRing(int32_t cx, int32_t cy, int32_t r, bool cw);
  // Lets a pending stop request in between passes and rings.
  void Yield();

  // Down to the approach height at the pass start: with a helix entry from
  // the helix start, fed down to the surface.
  void EnterAt(bool helix, int32_t x, int32_t y);
  void EnterTurned(int32_t x, int32_t y, float angle);
  // Depth 0, the colour changed, the step of the passes (the whole depth
  // while dispensing) and the working motion class (not while dispensing).
  void BeginPasses(int32_t depth, int32_t infeed);
  // Down to the pass depth: straight, or by one helical turn from (hx, hy)
  // about (cx, cy) from the depth z0 and then over to the centre.
  void Plunge(bool helix, int32_t hx, int32_t hy, int32_t cx, int32_t cy, int32_t& z0, int16_t direction);
  // The end of a cycle: dispenser off or travel, up to the clearance height.
  void Finish(int32_t clearance);
};

// The helix radius of the current technology for a tool.
int32_t SimHelixRadius(int32_t toolRadius);
// A helix entry: not while dispensing, only when the technology plunges on
// a helix and the figure leaves room for it (room >= 0).
bool SimUseHelix(int32_t room);

bool SimDispensing();
// max(clearance \ 10, 10 table units per 1/100 mm).
int32_t SimApproachHeight(int32_t clearance);
// The tool diameter less 0.6 mm, at least the tool radius.
int32_t SimStepover(int32_t toolRadius);
// 1/100 degree to radians, in single precision.
float SimCentiDegToRad(int32_t angle);
// The largest integer not above v / 2.
int32_t SimHalfDown(int32_t v);
// The first ring of a disc of tool-centre radius R whose last ring lies
// min(edge, s) beyond the one before it (rings then grow by s up to R): a
// remainder above `keep` gets a ring of its own, a smaller one is left to
// the first ring.
int32_t SimFirstRing(int32_t R, int32_t edge, int32_t s, int32_t keep);

// The check every depth-pass cycle makes before its first move: passes of an
// infeed of 0 or less never reach a positive depth (one dispensing pass goes
// straight down and needs none).
int16_t CheckSimPassInfeed(int32_t depth, int32_t infeed, bool dispensing);
int16_t CheckSimPassInfeed(int32_t depth, int32_t infeed);

// The record checks of the machining records, made before any move: 0, or
// 77 (no tool), 78 (a figure the tool does not fit, or none) or 19 (passes
// that never reach the depth).
int16_t CheckSimSteppedBore(int32_t r1, int32_t r2, int32_t toolRadius, int32_t depth, int32_t firstDepth,
                            int32_t infeed, bool dispensing);
int16_t CheckSimDeepHole(int32_t radius, int32_t toolRadius, int32_t depth, int32_t firstDepth, int32_t infeed,
                         bool dispensing);
int16_t CheckSimRectContour(int32_t width, int32_t height, int32_t depth, int32_t infeed, bool dispensing);
int16_t CheckSimSlotContour(int32_t length, int32_t width, int32_t depth, int32_t infeed, bool dispensing);
int16_t CheckSimEllipseContour(int32_t lx, int32_t ly, int32_t depth, int32_t infeed, bool dispensing);
int16_t CheckSimEllipsePocket(int32_t lx, int32_t ly, int32_t toolRadius, int32_t depth, int32_t infeed,
                              bool dispensing);

// Raises the tool to the safe Z and shows the kept outputs again before a
// part runs after records were passed over.
void RestoreSimOutputsAtResume(int16_t& err);
