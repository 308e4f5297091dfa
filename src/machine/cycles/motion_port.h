// What the milling cycles send their motion through. Each cycle is written
// once against a MotionPort; the direct port sends and awaits every move over
// the link, the spooled port appends the same moves to the open stream, and
// the tests record the calls. Where the two runs differ, the port says so in
// a policy flag instead of a second copy of the cycle.
#pragma once
#include <cstdint>

class MotionPort {
 public:
  virtual ~MotionPort() = default;

  // A straight move: mask 1 X, 2 Y, 4 Z; relative 0 = targets relative to the
  // work zero; feed 0 rapid, else at gZarnFeed (machine units).
  virtual void Move(int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, int32_t z, int32_t u,
                    int16_t& err) = 0;
  // One step-coded arc (values in motor steps).
  virtual void StepArc(int16_t direction, int16_t axisCode, int16_t octantCode, int32_t startA, int32_t startB,
                       int32_t radius, int32_t decision, int32_t steps, int16_t& err) = 0;
  // The interval output request: 1 stop, 2 start (bits 0-1 of the cycle
  // output state), then the tool-state update.
  virtual void IntervalRequest(int16_t request, int16_t& err) = 0;
  // The dosing output on (-1) or off (0).
  virtual void DosingSwitch(int16_t on, int16_t& err) = 0;
  // The current machine position of an axis (0 X, 1 Y, 2 Z; machine units):
  // the reported one in the direct run, the one the stream leads to in the
  // spooled run.
  virtual int32_t Position(int axis) const = 0;
  // The spindle-synchronised move: the axes of the mask spread over the
  // lead count |u| (RunZarnSyncMove's arguments).
  virtual void SyncMove(int16_t mask, int16_t relative, int16_t code, int32_t x, int32_t y, int32_t z, int32_t u,
                        int16_t& err) = 0;

  // A full helical circle from (sx, sy) about (cx, cy) with Z from z0 to z1;
  // reverse 0 counterclockwise. By default its chords go through Move.
  virtual void HelicalCircle(int32_t sx, int32_t sy, int32_t cx, int32_t cy, int32_t z0, int32_t z1,
                             int16_t reverse, int16_t& err);
  // A thread helix of the given lead from z0 to z1 (whole turns, then the
  // rest of a turn as an arc). By default its chords go through Move.
  virtual void ThreadHelix(int32_t sx, int32_t sy, int32_t cx, int32_t cy, int32_t z0, int32_t z1, int32_t lead,
                           int16_t leftHand, int16_t& err);

  // Policy of the run the port belongs to.
  // The return move after a pass may be a rapid (feed 1000 without capability
  // bit 4); the stream knows no such rapid and always returns at raised feed.
  bool rapidReturns = true;
  // The circular pocket's helical entry first goes to the centre, not to the
  // helix start.
  bool pocketHelixFromCentre = false;
  // The stepped pocket's helix starts at +H from the centre instead of -H.
  bool steppedHelixPlusX = false;
  // Thread turning takes up the X and Z backlash with moves of its own.
  bool threadBacklashMoves = false;
};

// Sends every call over the link and waits for it (StreamZarnMove,
// StreamZarnPathBuffered, UpdateZarnToolState, SwitchZarnToolOutput).
class DirectMotion final : public MotionPort {
 public:
  DirectMotion();
  void Move(int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, int32_t z, int32_t u,
            int16_t& err) override;
  void StepArc(int16_t direction, int16_t axisCode, int16_t octantCode, int32_t startA, int32_t startB,
               int32_t radius, int32_t decision, int32_t steps, int16_t& err) override;
  void IntervalRequest(int16_t request, int16_t& err) override;
  void DosingSwitch(int16_t on, int16_t& err) override;
  int32_t Position(int axis) const override;
  void SyncMove(int16_t mask, int16_t relative, int16_t code, int32_t x, int32_t y, int32_t z, int32_t u,
                int16_t& err) override;
};

// Appends every call to the open stream (SpoolZarnLinearMove,
// SpoolZarnStepArc and the spooled tool outputs).
class SpooledMotion final : public MotionPort {
 public:
  SpooledMotion();
  void Move(int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, int32_t z, int32_t u,
            int16_t& err) override;
  void StepArc(int16_t direction, int16_t axisCode, int16_t octantCode, int32_t startA, int32_t startB,
               int32_t radius, int32_t decision, int32_t steps, int16_t& err) override;
  void IntervalRequest(int16_t request, int16_t& err) override;
  void DosingSwitch(int16_t on, int16_t& err) override;
  int32_t Position(int axis) const override;
  void SyncMove(int16_t mask, int16_t relative, int16_t code, int32_t x, int32_t y, int32_t z, int32_t u,
                int16_t& err) override;
};

// The policy flags of the spooled run on any port (the recorder of the
// tests takes them to play the spooled twin).
void UseSpooledPolicy(MotionPort& port);
