// The recording motion port.
#include "cycle_recorder.h"

#include <sstream>

#include "machine/state.h"
#include "startup/state.h"

RecordingMotion::RecordingMotion(bool spooled) : baseFeed(gZarnFeed) {
  if (spooled) UseSpooledPolicy(*this);
  const auto& at = spooled ? gZarnSpoolPos : gZarnMachinePos;
  position = {at[0], at[1], at[2]};
}

void RecordingMotion::Record(const std::string& line, int16_t& err) {
  ++calls_;
  lines.push_back(line);
  if (calls_ == failAt) {
    err = failWith;
    lines.back() += " -> " + std::to_string(failWith);
  }
  if (calls_ == stopAfter) gZarnAbortRequested = -1;
}

void RecordingMotion::Move(int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, int32_t z, int32_t u,
                           int16_t& err) {
  err = 0;
  std::ostringstream out;
  out << (feed != 0 ? "feed " : "rapid ") << (relative != 0 ? "rel " : "");
  const char* names = "XYZU";
  const int32_t v[4] = {x, y, z, u};
  for (int i = 0; i < 4; ++i)
    if (mask & (1 << i)) out << names[i];
  for (int i = 0; i < 4; ++i)
    if (mask & (1 << i)) out << " " << v[i];
  if (feed != 0 && gZarnFeed != baseFeed) out << " @" << gZarnFeed;
  const int32_t zero[3] = {gWorkZeroX, gWorkZeroY, gWorkZeroZ};
  for (int i = 0; i < 3; ++i) {
    if (!(mask & (1 << i))) continue;
    position[static_cast<size_t>(i)] = relative != 0 ? position[static_cast<size_t>(i)] + v[i] : zero[i] + v[i];
  }
  Record(out.str(), err);
}

void RecordingMotion::StepArc(int16_t direction, int16_t axisCode, int16_t octantCode, int32_t startA,
                              int32_t startB, int32_t radius, int32_t decision, int32_t steps, int16_t& err) {
  err = 0;
  std::ostringstream out;
  out << "arc dir=" << direction << " axis=" << axisCode << " oct=" << octantCode << " a=" << startA
      << " b=" << startB << " r=" << radius << " d=" << decision << " n=" << steps;
  Record(out.str(), err);
}

void RecordingMotion::IntervalRequest(int16_t request, int16_t& err) {
  err = 0;
  Record(request == 1 ? "interval stop" : request == 2 ? "interval start" : "interval " + std::to_string(request),
         err);
}

void RecordingMotion::DosingSwitch(int16_t on, int16_t& err) {
  err = 0;
  Record(on != 0 ? "dosing on" : "dosing off", err);
}

void RecordingMotion::HelicalCircle(int32_t sx, int32_t sy, int32_t cx, int32_t cy, int32_t z0, int32_t z1,
                                    int16_t reverse, int16_t& err) {
  err = 0;
  if (expandHelices) {
    MotionPort::HelicalCircle(sx, sy, cx, cy, z0, z1, reverse, err);
    return;
  }
  std::ostringstream out;
  out << "helix " << sx << " " << sy << " about " << cx << " " << cy << " z " << z0 << " -> " << z1
      << " rev=" << reverse;
  if (gZarnFeed != baseFeed) out << " @" << gZarnFeed;
  position = {gWorkZeroX + sx, gWorkZeroY + sy, gWorkZeroZ + z1};
  Record(out.str(), err);
}

void RecordingMotion::ThreadHelix(int32_t sx, int32_t sy, int32_t cx, int32_t cy, int32_t z0, int32_t z1,
                                  int32_t lead, int16_t leftHand, int16_t& err) {
  err = 0;
  if (expandHelices) {
    MotionPort::ThreadHelix(sx, sy, cx, cy, z0, z1, lead, leftHand, err);
    return;
  }
  std::ostringstream out;
  out << "thread-helix " << sx << " " << sy << " about " << cx << " " << cy << " z " << z0 << " -> " << z1
      << " lead=" << lead << " left=" << leftHand;
  position[2] = gWorkZeroZ + z1;
  Record(out.str(), err);
}

void RecordingMotion::SyncMove(int16_t mask, int16_t relative, int16_t code, int32_t x, int32_t y, int32_t z,
                               int32_t u, int16_t& err) {
  err = 0;
  std::ostringstream out;
  out << "sync mask=" << mask << (relative != 0 ? " rel" : "") << " code=" << code;
  const char* names = "XYZ";
  const int32_t v[3] = {x, y, z};
  const int32_t zero[3] = {gWorkZeroX, gWorkZeroY, gWorkZeroZ};
  for (int i = 0; i < 3; ++i) {
    if (!(mask & (1 << i))) continue;
    out << " " << names[i] << " " << v[i];
    position[static_cast<size_t>(i)] = relative != 0 ? position[static_cast<size_t>(i)] + v[i] : zero[i] + v[i];
  }
  out << " lead=" << u;
  Record(out.str(), err);
}
