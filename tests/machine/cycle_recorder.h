// The recording motion port of the cycle tests: every call as one readable
// line ("rapid Z -500", "feed XY 1000 2000", "arc dir=0 ...", "interval
// stop", "helix ..."), the position it leads to, and named faults: a call
// that fails with an error, or after which a stop request is pending.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "machine/cycles/motion_port.h"

class RecordingMotion final : public MotionPort {
 public:
  // spooled: take the spooled run's policy flags.
  explicit RecordingMotion(bool spooled = false);
  void Move(int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, int32_t z, int32_t u,
            int16_t& err) override;
  void StepArc(int16_t direction, int16_t axisCode, int16_t octantCode, int32_t startA, int32_t startB,
               int32_t radius, int32_t decision, int32_t steps, int16_t& err) override;
  void IntervalRequest(int16_t request, int16_t& err) override;
  void DosingSwitch(int16_t on, int16_t& err) override;
  int32_t Position(int axis) const override { return position[static_cast<size_t>(axis)]; }
  void SyncMove(int16_t mask, int16_t relative, int16_t code, int32_t x, int32_t y, int32_t z, int32_t u,
                int16_t& err) override;
  void HelicalCircle(int32_t sx, int32_t sy, int32_t cx, int32_t cy, int32_t z0, int32_t z1, int16_t reverse,
                     int16_t& err) override;
  void ThreadHelix(int32_t sx, int32_t sy, int32_t cx, int32_t cy, int32_t z0, int32_t z1, int32_t lead,
                   int16_t leftHand, int16_t& err) override;

  std::vector<std::string> lines;
  // Machine position (machine units); absolute moves set it from the work zero.
  std::array<int32_t, 3> position{};
  // Helices as their chord moves instead of one line each.
  bool expandHelices = false;
  // The call with this number (from 1) fails with failWith.
  int failAt = 0;
  int16_t failWith = 35;
  // After the call with this number a stop request is pending.
  int stopAfter = 0;
  // The feed a move line leaves out; other feeds are shown as "@feed".
  float baseFeed = 0;

 private:
  void Record(const std::string& line, int16_t& err);
  int calls_ = 0;
};
