// The peer's jog: commands 36 (X), 37 (Y), 38 (Z), 63 (U) and 69 (C) run
// their axis at the speed they carry until the host's byte 39 or ESC; a jog
// command during a jog (the next speed level) keeps the axis running at the
// new speed. With the motion model the axis moves by the time it ran and
// stands at an end switch of the travel, which the jog's end reports (at
// once and unasked where the configuration says so); the reference
// commands 56, 57, 58 put X, Y, Z at their switch.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>

#include "controller_peer.h"

namespace {

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int AxisOfJog(uint8_t command) {
  switch (command) {
    case 36: return 0;
    case 37: return 1;
    case 38: return 2;
    case 63: return 3;
    case 69: return 4;
    default: return -1;
  }
}

// Steps per second of a jog speed: the newest generation sends a timer
// divider (374400 / (speed x 80)), the others the speed itself.
double StepsPerSecond(int32_t value, bool newest) {
  if (value <= 0) return 0;
  const double speed = newest ? 374400.0 / (static_cast<double>(value) * 80) : value;
  return speed * 100;
}

}  // namespace

void ControllerPeer::JogStarted(uint8_t command, const std::vector<uint8_t>& params, bool newest) {
  std::lock_guard<std::mutex> lock(mu_);
  const int axis = AxisOfJog(command);
  if (axis < 0 || params.empty()) return;
  const int32_t speed = newest && params.size() >= 3 ? (params[0] << 8) | params[1] : params[0];
  const uint8_t direction = params.back();
  const int64_t now = NowMs();
  char text[96];
  if (jog_.axis >= 0) {
    MoveJoggedAxis(now);
    std::snprintf(text, sizeof text, "jog %d faster speed=%d dir=%d", command, speed, direction);
  } else {
    std::snprintf(text, sizeof text, "jog %d speed=%d dir=%d", command, speed, direction);
    jogTravelEnd_ = -1;
  }
  jogLog_.push_back(text);
  jog_.axis = axis;
  jog_.negative = direction == 255;
  // The simulator's machine jogs at the speed the program shows: ten steps
  // per second per unit, as its moves.
  jog_.stepsPerSecond = StepsPerSecond(speed, newest) / (config_.feedTimeScale > 0 ? 10 : 1);
  jog_.since = now;
  jog_.started = jog_.started ? jog_.started : now;
}

void ControllerPeer::JogStopped(uint8_t byte) {
  std::lock_guard<std::mutex> lock(mu_);
  if (jog_.axis < 0) return;
  const int64_t now = NowMs();
  MoveJoggedAxis(now);
  char text[64];
  std::snprintf(text, sizeof text, "jog end %s", byte == 27 ? "ESC" : "39");
  jogLog_.push_back(text);
  jogMs_ = now - jog_.started;
  jog_ = JogState{};
}

void ControllerPeer::MoveJoggedAxis(int64_t now) {
  if (jog_.axis < 0) return;
  jog_.carry += jog_.stepsPerSecond * static_cast<double>(now - jog_.since) / 1000.0;
  jog_.since = now;
  if (!config_.motionModel) return;
  // Whole steps only; the rest is carried, so that however often the axis
  // is looked at, it goes the way its speed gives.
  const int32_t n = static_cast<int32_t>(std::floor(jog_.carry));
  jog_.carry -= n;
  int32_t& pos = position_[static_cast<size_t>(jog_.axis)];
  pos += jog_.negative ? -n : n;
  // The simulator's machine: the axis stands at its end switch, which the
  // jog's end then reports.
  const int32_t travel = jog_.axis < 4 ? config_.travelEnd[static_cast<size_t>(jog_.axis)] : -1;
  const int32_t low = -config_.switchBeyondZero;
  if (travel >= 0 && (pos < low || pos > travel)) {
    pos = pos < low ? low : travel;
    jogTravelEnd_ = jog_.axis;
  }
}

bool ControllerPeer::JogReachedTravelEnd() {
  int axis = -1;
  {
    std::lock_guard<std::mutex> lock(mu_);
    if (!config_.jogSwitchReportsAtOnce || !config_.motionModel || jog_.axis < 0) return false;
    const int64_t now = NowMs();
    MoveJoggedAxis(now);
    if (jogTravelEnd_ < 0) return false;
    axis = std::exchange(jogTravelEnd_, -1);
    jogLog_.push_back("jog end switch");
    jogMs_ = now - jog_.started;
    jog_ = JogState{};
  }
  jogging_ = false;
  Send(LimitStatus(axis));
  CrossedReportExchange();
  Send({5});
  return true;
}

void ControllerPeer::CrossedReportExchange() {
  Send({32});
  // The host reads the report when it comes to it: a jog's stop it sent in
  // the meantime (the key let go, the next tick) waits for this very report
  // as its answer, and nothing else may come first.
  for (;;) {
    uint8_t b = 0;
    if (!Read(b, 20)) {
      if (stop_) return;
      continue;
    }
    if (b == 22) break;
    if (b == 39 || b == 27) {
      Mark(std::string("host's ") + (b == 27 ? "ESC" : "39") + " crossed the switch report");
      continue;
    }
    char text[96];
    std::snprintf(text, sizeof text, "SYN before the switch report expected, the host sent %02X", b);
    Violation(text);
    return;
  }
  Send(ReportBytes());
  Expect(6, "ACK after the position report");
}

int ControllerPeer::TakeJogTravelEnd() {
  std::lock_guard<std::mutex> lock(mu_);
  return std::exchange(jogTravelEnd_, -1);
}

void ControllerPeer::NoteReference(uint8_t command) {
  static const char* const kAxes[] = {"X", "Y", "Z"};
  if (command >= 56 && command <= 58) jogLog_.push_back(std::string("reference ") + kAxes[command - 56]);
}

std::vector<std::string> ControllerPeer::JogLog() {
  std::lock_guard<std::mutex> lock(mu_);
  return jogLog_;
}

bool ControllerPeer::Jogging() {
  std::lock_guard<std::mutex> lock(mu_);
  return jog_.axis >= 0;
}

int64_t ControllerPeer::LastJogMs() {
  std::lock_guard<std::mutex> lock(mu_);
  return jogMs_;
}
