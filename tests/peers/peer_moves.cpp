// The peer's motion model: the move commands decoded per generation from the
// peer's own idea of their layouts, the positions moved by their counts and
// directions, a motion's time from its counts and rate, and the limit switch.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "controller_peer.h"
#include "peer_generation.h"
#include "peer_steps.h"


namespace {

int32_t Get24(const std::vector<uint8_t>& p, size_t at) {
  if (at + 3 > p.size()) return 0;
  int32_t v = (p[at] << 16) | (p[at + 1] << 8) | p[at + 2];
  if (v & 0x800000) v -= 0x1000000;
  return v;
}

int32_t Get16(const std::vector<uint8_t>& p, size_t at) {
  if (at + 2 > p.size()) return 0;
  return (p[at] << 8) | p[at + 1];
}

// One decoded move: the axes it moves (bit i axis i), their counts and
// directions, and the rate for its time.
struct Move {
  int axes = 0;
  int32_t count[5] = {};
  bool negative[5] = {};
  int32_t lead = 0;
  int32_t rate = 1;
  // The lead axis's steps per second (the older generations), or the top
  // level in the newest generation's table.
  double stepRate = 0;
  int newestLevel = -1;
  int leadAxis = 0;
  // The steps of the axes it moves.
  std::array<int32_t, 5> Moved() const {
    std::array<int32_t, 5> out{};
    for (size_t i = 0; i < out.size(); ++i)
      if (axes & (1 << i)) out[i] = std::abs(count[i]);
    return out;
  }
  // The same with their directions: where the move takes each axis from
  // where it stands.
  std::array<int32_t, 5> Delta() const {
    std::array<int32_t, 5> out = Moved();
    for (size_t i = 0; i < out.size(); ++i)
      if (negative[i]) out[i] = -out[i];
    return out;
  }
};

// Arcs run slower than straight moves: the controller's own stepping of an
// arc takes this much longer per step.
constexpr double kArcStepFactor = 1.11;

// The counts of a block: lead, then the others of the pool in axis order.
bool TakeCounts(const std::vector<uint8_t>& p, size_t at, int pool, int lead, int mask, Move& m) {
  if (lead < 0 || lead >= pool || p.size() < at + 3 * static_cast<size_t>(pool)) return false;
  m.lead = Get24(p, at);
  m.leadAxis = lead;
  m.count[lead] = m.lead;
  size_t next = at + 3;
  for (int i = 0; i < pool; ++i) {
    if (i == lead) continue;
    m.count[i] = Get24(p, next);
    next += 3;
  }
  for (int i = 0; i < pool; ++i) {
    const int bit = i == 4 ? 0x20 : 1 << i;
    if ((mask & bit) && m.count[i] != 0) m.axes |= 1 << i;
  }
  return true;
}

void TakeDirectionBits(int bits, Move& m) {
  for (int i = 0; i < 5; ++i) m.negative[i] = (bits & (1 << i)) != 0;
}

// Straight moves 33, 65, 67 of the newer generations and 209.
bool DecodeStraight(uint8_t command, const std::vector<uint8_t>& p, const Generation& g, Move& m) {
  if (p.size() < 2) return false;
  int offset = 3, pool = 3;
  if (command == 65) offset = 32, pool = 4;
  if (command == 67) offset = 33, pool = 5;
  int lead = p[0] / 3 - offset;
  if (command == 33 && lead > 2) lead = p[0] / 3 - 42;  // probe-monitored
  const int mask = p[1];
  size_t dirAt = 0;
  if (g.newest() || command == 209) {
    dirAt = 11;
    m.rate = 10 * (Get16(p, 7) + 1);
    m.newestLevel = Get16(p, 7);
  } else if (g.has(4) && g.has(0x40)) {
    dirAt = 8;
    m.rate = Get16(p, 5) / std::max(1, p.size() > 7 ? p[7] + 1 : 1);
    m.stepRate = 10.0 * Get16(p, 5) / (p.size() > 7 ? p[7] + 1 : 1);
  } else {
    dirAt = 7;
    m.rate = Get16(p, 5);
    m.stepRate = 10.0 * m.rate;
  }
  if (p.size() <= dirAt) return false;
  TakeDirectionBits(p[dirAt], m);
  return TakeCounts(p, dirAt + 1, pool, lead, mask, m);
}

// The oldest generation's blocks 32, 33, 64, 65: one direction byte per axis
// and the half count after the lead.
bool DecodeOldest(uint8_t command, const std::vector<uint8_t>& p, Move& m) {
  if (p.size() < 9) return false;
  const bool four = command == 64 || command == 65;
  const int pool = four ? 4 : 3;
  const int offset = command == 32 ? 0 : command == 64 ? 28 : command == 33 ? 3 : 32;
  int lead = p[0] / 3 - offset;
  if (command == 33 && lead > 2) lead = p[0] / 3 - 42;
  m.rate = p[4];
  // The fast moves 32 and 64 carry (F - 1000) / 14 of their step rate F.
  m.stepRate = command == 32 || command == 64 ? p[4] * 14.0 + 1000 : 10.0 * p[4];
  for (int i = 0; i < pool; ++i) m.negative[i] = p[6 + static_cast<size_t>(i)] == 255;
  const size_t at = 6 + static_cast<size_t>(pool);
  if (p.size() < at + 6) return false;
  std::vector<uint8_t> counts(p.begin() + static_cast<long>(at), p.end());
  counts.erase(counts.begin() + 3, counts.begin() + 6);  // the half count
  return TakeCounts(counts, 0, pool, lead, p[1], m);
}

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Steps per second of the speed value of a reference run or probe move:
// ten per unit of speed (steps per tenth of a second), as a level of a
// move; the newest generation sends the divider of its speed on the step
// clock of 23,961,600 Hz (divider = 23,961,600 / (speed x 80)), unlike a
// jog, whose divider counts the slower pulse clock.
double ReferenceRate(int32_t value, bool newest) {
  if (value <= 0) return 0;
  return (newest ? 23961600.0 / (static_cast<double>(value) * 80) : value) * 10;
}

int32_t SpeedValue(const std::vector<uint8_t>& p, bool newest) {
  if (p.empty()) return 0;
  return newest && p.size() >= 2 ? (p[0] << 8) | p[1] : p[0];
}

}  // namespace

bool ControllerPeer::ApplyMotion(uint8_t command, const std::vector<uint8_t>& p, const Generation& g) {
  if (command == 34 && config_.feedTimeScale > 0) {
    ApplyDirectArc(p, g);
    return true;
  }
  Move m;
  bool ok = false;
  switch (command) {
    case 33: case 65:
      ok = g.oldest() ? DecodeOldest(command, p, m) : DecodeStraight(command, p, g, m);
      break;
    case 32:
      ok = DecodeOldest(command, p, m);
      break;
    case 64:
      if (!g.oldest()) return false;
      ok = DecodeOldest(command, p, m);
      break;
    case 67: case 209:
      ok = DecodeStraight(command, p, g, m);
      break;
    case 72: {
      // code, mask, ramp mode, start, top, (divisor), directions, lead, other.
      const size_t dirAt = g.has(0x40) ? 8 : 7;
      if (p.size() < dirAt + 7) return true;
      m.rate = Get16(p, 5);
      m.stepRate = 10.0 * m.rate / (g.has(0x40) ? p[7] + 1 : 1);
      TakeDirectionBits(p[dirAt], m);
      ok = TakeCounts(p, dirAt + 1, 2, (p[0] - 156) / 3, p[1], m);
      break;
    }
    case 76: {
      // (older: 0,) mask, directions, lead steps, X, Y, Z. The command
      // carries no speed: the axes follow the spindle.
      const size_t at = g.newest() ? 0 : 1;
      if (p.size() < at + 14) return true;
      TakeDirectionBits(p[at + 1], m);
      m.lead = Get24(p, at + 2);
      m.rate = 100;
      m.stepRate = CoupledLeadRate();
      lastCoupled_ = {m.lead, m.stepRate};
      for (int i = 0; i < 3; ++i) {
        m.count[i] = Get24(p, at + 5 + 3 * static_cast<size_t>(i));
        if ((p[at] & (1 << i)) && m.count[i]) m.axes |= 1 << i;
      }
      ok = true;
      break;
    }
    case 44: case 68: case 71: case 73: case 74: case 75:
      if (config_.probeModel) {
        ApplyProbeMove(command, p, g);
        return true;
      }
      if (command != 44 && command != 68) return false;
      [[fallthrough]];
    case 34:
      // Arcs and probing moves take their time; the model leaves the position.
      m.lead = command == 34 && p.size() >= 12 ? Get24(p, p.size() - 15) : 0;
      m.rate = 100;
      ok = true;
      break;
    default:
      return false;
  }
  if (!ok) return true;
  if (command == 33 || command == 65 || command == 67)
    NoteMotionRate(command, m.lead, m.newestLevel >= 0 ? LevelRate(m.newestLevel) : m.stepRate, m.leadAxis, m.Moved(),
                   m.Delta());
  if (config_.motionScale > 0)
    motionDurationMs_ = config_.motionMs +
                        static_cast<int64_t>(config_.motionScale * std::abs(m.lead) / std::max<int32_t>(1, m.rate));
  // The limit switch stops every axis at the same share of its travel.
  double share = 1;
  const int limit = config_.limitAxis;
  if (limit >= 0 && limit < 5 && (m.axes & (1 << limit))) {
    const int32_t from = position_[static_cast<size_t>(limit)];
    const int32_t to = from + (m.negative[limit] ? -m.count[limit] : m.count[limit]);
    if ((from < config_.limitAt && to >= config_.limitAt) || (from > config_.limitAt && to <= config_.limitAt)) {
      share = static_cast<double>(std::abs(config_.limitAt - from)) / m.count[limit];
      limitHit_ = limit;
    }
  }
  // The travel ends of the simulator's machine: the first one the move meets.
  int end = -1;
  int32_t endAt = 0;
  for (int i = 0; i < 4; ++i) {
    const int32_t travel = config_.travelEnd[static_cast<size_t>(i)];
    if (travel < 0 || !(m.axes & (1 << i)) || m.count[i] == 0) continue;
    const int32_t from = position_[static_cast<size_t>(i)];
    const int32_t to = from + (m.negative[i] ? -m.count[i] : m.count[i]);
    const int32_t low = -config_.switchBeyondZero;
    const int32_t at = to < low ? low : travel;
    if (to >= low && to <= travel) continue;
    const double s = static_cast<double>(std::max(0, to < low ? from - low : travel - from)) / m.count[i];
    if (s < share) share = s, end = i, endAt = at;
  }
  if (end >= 0) limitHit_ = end;
  const std::array<int32_t, 5> before = position_;
  for (int i = 0; i < 5; ++i) {
    if (!(m.axes & (1 << i))) continue;
    const int32_t steps = static_cast<int32_t>(std::llround(m.count[i] * share));
    position_[static_cast<size_t>(i)] += m.negative[i] ? -steps : steps;
  }
  if (end >= 0)
    position_[static_cast<size_t>(end)] = endAt;
  else if (limitHit_ >= 0)
    position_[static_cast<size_t>(limit)] = config_.limitAt;
  if (config_.feedTimeScale > 0) {
    const double rate = m.newestLevel >= 0 ? LevelRate(m.newestLevel) : m.stepRate;
    motionTopLevel_ = m.newestLevel;
    motionDurationMs_ = config_.motionMs + FeedMs(std::abs(m.lead) * share, rate);
    motionFrom_ = before;
    motionTo_ = position_;
    motionSpanMs_ = motionDurationMs_;
    motionTracked_ = true;
  }
  return true;
}

void ControllerPeer::TraceLine(const std::string& line) {
  if (config_.trace) config_.trace(line);
}

void ControllerPeer::TracePosition(const char* kind, int command, bool stopped, const TraceSpan* span) {
  if (!config_.trace || (tracedOnce_ && position_ == traced_)) return;
  std::string line = std::string(kind) + " " + std::to_string(command);
  for (const int32_t v : position_) line += " " + std::to_string(v);
  if (stopped) line += " stopped";
  if (span) {
    // Locale-free: the simulator may run in a German desktop's locale.
    auto ms = [](double v) {
      char text[32];
      const auto r = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 1);
      return std::string(text, r.ptr);
    };
    line += " from " + ms(span->beganMs) + " to " + ms(span->endedMs) + " ms";
  }
  traced_ = position_;
  tracedOnce_ = true;
  TraceLine(line);
}

void ControllerPeer::TakeSpindleCommand(uint8_t command, const std::vector<uint8_t>& p, const Generation& g) {
  if (command == 61) TraceLine("spindle off");
  else if (command == 60 && p.size() >= 2) TraceLine("spindle 60 divider " + std::to_string(Get16(p, 0)));
  else if (command == 59 && p.size() >= 6) TraceLine("spindle 59 divider " + std::to_string(Get16(p, 4)));
  else TraceLine("spindle " + std::to_string(command));
  // Older generations send speeds of their own scale: their coupled moves
  // keep the fixed rate.
  if (!g.newest()) return;
  switch (command) {
    case 59:  // 31, direction, start divider, divider
      if (p.size() >= 6) spindleDivider_ = Get16(p, 4);
      return;
    case 60:  // divider
      if (p.size() >= 2) spindleDivider_ = Get16(p, 0);
      return;
    case 61:
      spindleDivider_ = 0;
      return;
    default:
      return;
  }
}

double ControllerPeer::CoupledLeadRate() const {
  if (spindleDivider_ > 0) return 12000000.0 / spindleDivider_;
  return std::max(0.0, config_.handSpindleRpm) / 60.0 * config_.encoderPulsesPerTurn;
}

double ControllerPeer::MachineSeconds() {
  std::lock_guard<std::mutex> lock(mu_);
  return machineMs_ / 1000;
}

ControllerPeer::CoupledMove ControllerPeer::LastCoupledMove() {
  std::lock_guard<std::mutex> lock(mu_);
  return lastCoupled_;
}

int64_t ControllerPeer::FeedMs(double steps, double stepsPerSecond) {
  if (config_.feedTimeScale <= 0 || stepsPerSecond <= 0) return 0;
  const double ms = std::abs(steps) * 1000.0 / stepsPerSecond;
  machineMs_ += ms;
  appliedOwnMs_ += ms * config_.feedTimeScale;
  return std::llround(ms * config_.feedTimeScale);
}

int64_t ControllerPeer::BrakingMs(int topLevel) const {
  if (!config_.brakeOnStop || config_.feedTimeScale <= 0 || topLevel < 0) return 0;
  double ms = 0;
  for (size_t k = 0; k <= static_cast<size_t>(topLevel) && k < levelSteps_.size(); ++k) {
    const double rate = LevelRate(static_cast<int>(k));
    if (rate > 0) ms += levelSteps_[k] * 1000.0 / rate;
  }
  return std::llround(ms * config_.feedTimeScale);
}

double ControllerPeer::LevelRate(int level) const {
  // The table's dividers count a clock of 47,923,200 / 2 Hz.
  if (level >= 0 && static_cast<size_t>(level) < levelDividers_.size() && levelDividers_[static_cast<size_t>(level)] > 0)
    return 47923200.0 / (2.0 * levelDividers_[static_cast<size_t>(level)]);
  return 10.0 * (level + 1);
}

int64_t ControllerPeer::ReferenceMs(uint8_t command, const std::vector<uint8_t>& p, const Generation& g) {
  int32_t distance = 0;
  switch (command) {
    case 56: distance = position_[0]; break;
    case 57: distance = position_[1]; break;
    case 58: distance = position_[2]; break;
    case 62: distance = position_[3]; break;
    case 64: distance = std::max(std::abs(position_[0]), std::abs(position_[1])); break;
    case 66: case 70: distance = position_[4]; break;
    default: return 0;
  }
  return FeedMs(distance, ReferenceRate(SpeedValue(p, g.newest()), g.newest()));
}

// The direct command 34 has the spooled block's fields, with the speed
// levels in the place of the generation and the divisor before the axis
// assignment: the block is put together for the controller's own stepping.
void ControllerPeer::ApplyDirectArc(const std::vector<uint8_t>& p, const Generation& g) {
  const size_t n = p.size();
  if (n < 24) return;
  const bool fine = !g.newest() && g.has(0x40);
  std::vector<uint8_t> block{34, p[0], p[1], p[2], 0, 0, 0, 0, p[n - 18], p[n - 17], p[n - 16]};
  if (fine) block.push_back(0);
  block.insert(block.end(), p.end() - 15, p.end());
  const std::array<int32_t, 5> before = position_;
  StepSpoolArc(block, g.flags, position_);
  // An arc that would leave the travel stops at its end switch.
  for (int i = 0; i < 4; ++i) {
    const int32_t travel = config_.travelEnd[static_cast<size_t>(i)];
    int32_t& pos = position_[static_cast<size_t>(i)];
    const int32_t low = -config_.switchBeyondZero;
    if (travel < 0 || (pos >= low && pos <= travel)) continue;
    pos = std::clamp(pos, low, travel);
    limitHit_ = i;
  }
  double level = g.oldest() ? p[4] : Get16(p, 5);
  if (fine) level /= p[7] + 1;
  motionDurationMs_ = config_.motionMs + FeedMs(Get24(p, n - 15), 10.0 * level / kArcStepFactor);
  motionFrom_ = before;
  motionTo_ = position_;
  motionSpanMs_ = motionDurationMs_;
  motionTracked_ = true;
}

void ControllerPeer::NoteMotionRate(uint8_t command, int32_t lead, double stepsPerSecond, int leadAxis,
                                    const std::array<int32_t, 5>& steps, const std::array<int32_t, 5>& delta) {
  if (motionRates_.size() >= kMotionRatesKept) motionRates_.erase(motionRates_.begin());
  motionRates_.push_back({command, lead, stepsPerSecond, leadAxis, steps, delta});
}

std::vector<PeerMotionRate> ControllerPeer::MotionRates() {
  std::lock_guard<std::mutex> lock(mu_);
  return motionRates_;
}

int64_t ControllerPeer::SpoolBlockFeedMs(const std::vector<uint8_t>& block, double* ownMs) {
  std::lock_guard<std::mutex> lock(mu_);
  appliedOwnMs_ = 0;
  const int64_t ms = SpoolBlockFeedMsLocked(block);
  if (ownMs) *ownMs = appliedOwnMs_;
  return ms;
}

int64_t ControllerPeer::SpoolBlockFeedMsLocked(const std::vector<uint8_t>& block) {
  if (block.empty()) return 0;
  const Generation g(config_.flags);
  const std::vector<uint8_t> p(block.begin() + 1, block.end());
  if (block[0] == 59 || block[0] == 60 || block[0] == 61) {
    // A spindle block takes effect as it starts: the moves after it follow.
    TakeSpindleCommand(block[0], p, g);
    return 0;
  }
  // A block's rate is noted whether or not its time is played out.
  Move m;
  switch (block[0]) {
    case 33: case 65: case 67: case 208: case 209: {
      if (!DecodeStraight(block[0] == 208 ? 33 : block[0], p, g, m)) return 0;
      const double rate = m.newestLevel >= 0 ? LevelRate(m.newestLevel) : m.stepRate;
      if (block[0] != 209) NoteMotionRate(block[0], m.lead, rate, m.leadAxis, m.Moved(), m.Delta());
      if (config_.feedTimeScale <= 0) return 0;
      return FeedMs(m.lead, rate);
    }
    case 34: {
      // Spooled: start and top level, then (fine feed) the divisor after
      // the two directions; the step count first of the values.
      if (block.size() < 26) return 0;
      const bool fine = g.has(0x40);
      const double level = Get16(block, 6) / (fine ? block[11] + 1.0 : 1.0);
      return FeedMs(Get24(block, fine ? 12 : 11), 10.0 * level / kArcStepFactor);
    }
    case 76: {
      const size_t at = g.newest() ? 1 : 2;
      lastCoupled_ = {Get24(block, at + 2), CoupledLeadRate()};
      return FeedMs(lastCoupled_.leadSteps, lastCoupled_.leadRate);
    }

    case 41: {
      if (config_.feedTimeScale <= 0) return 0;
      const double ms = static_cast<double>(Get24(block, 1)) * 55;
      machineMs_ += ms;
      appliedOwnMs_ += ms * config_.feedTimeScale;
      return std::llround(ms * config_.feedTimeScale);
    }
    default:
      return 0;
  }
}

void ControllerPeer::EndTrackedMotion(bool stopped, int64_t elapsedMs, bool faultAtEnd) {
  std::lock_guard<std::mutex> lock(mu_);
  if (!motionTracked_) return;
  motionTracked_ = false;
  const int32_t cut = config_.cutAfterLeadSteps;
  if (cut >= 0 && (stopped || faultAtEnd)) {
    int32_t lead = 0;
    for (size_t i = 0; i < position_.size(); ++i) lead = std::max(lead, std::abs(motionTo_[i] - motionFrom_[i]));
    if (lead <= cut) return;
    for (size_t i = 0; i < position_.size(); ++i)
      position_[i] = motionFrom_[i] + static_cast<int32_t>((static_cast<int64_t>(motionTo_[i] - motionFrom_[i]) * cut) / lead);
    return;
  }
  if (!stopped || motionSpanMs_ <= 0) return;
  const double f = std::min(1.0, static_cast<double>(elapsedMs) / static_cast<double>(motionSpanMs_));
  for (size_t i = 0; i < position_.size(); ++i)
    position_[i] = motionFrom_[i] + static_cast<int32_t>(std::llround((motionTo_[i] - motionFrom_[i]) * f));
}

void ControllerPeer::ApplyProbeMove(uint8_t command, const std::vector<uint8_t>& p, const Generation& g) {
  const size_t s = static_cast<size_t>(g.speed());
  if (p.size() < s + 3) return;
  const uint8_t direction = p[s], mask = p[s + 1];
  const bool negative = g.newest() && (command == 44 || command == 75) ? direction == 1 : direction == 255;
  const bool xy = command == 73 || command == 74;
  const int axis = command == 73 ? 0 : command == 74 ? 1 : 2;
  int32_t& pos = position_[static_cast<size_t>(axis)];
  const int32_t travel = config_.probeTravel[static_cast<size_t>(axis)];
  int32_t end = negative ? 0 : travel;  // where the move runs without a switch
  bool limited = false;
  if (p.size() >= s + 6) {
    const int32_t v = Get24(p, s + 3);
    if (xy) end = pos + (negative ? -v : v);
    else if (command == 71) end = v, limited = true;
    else if (command == 75) end = pos + v, limited = true;
  }
  // Where the input changes on the way, if it does.
  int32_t at = -1;
  if (xy && (config_.surfaceAt || config_.solidAt || config_.probeStuck)) {
    // Step by step along the path until the probe meets the workpiece.
    const int32_t target = std::clamp(end, 0, travel);
    const int32_t dir = target >= pos ? 1 : -1;
    if (WorkpieceTouches(position_)) at = pos;  // deflected already: it does not start
    for (int32_t q = pos; q != target && at < 0;) {
      q += dir;
      std::array<int32_t, 5> p5 = position_;
      p5[static_cast<size_t>(axis)] = q;
      if (WorkpieceTouches(p5)) {
        at = q;
        break;
      }
    }
  } else if (xy) {
    const int32_t edge = axis == 0 ? config_.edgeX : config_.edgeY;
    if (edge >= 0 && ((pos < edge && end >= edge) || (pos > edge && end <= edge))) at = edge;
  } else {
    const bool sensor = mask == 4 || mask == 64;
    const int32_t surface = sensor                ? config_.sensorZ
                            : config_.surfaceAt ? config_.surfaceAt(position_[0], position_[1], position_[3])
                                                : config_.probeSurfaceZ;
    if (surface >= 0) {
      if (!negative && pos < surface && end >= surface) at = surface;       // down onto it
      if (!negative && pos >= surface) at = pos;                            // already touching
      if (negative && pos >= surface && end < surface) at = surface - 1;    // up off it
      if (negative && pos < surface) at = pos;                              // already free
    }
  }
  motionDurationMs_ = config_.motionMs;
  const int32_t from = pos;
  if (at >= 0) {
    pos = at;
  } else {
    pos = std::clamp(end, 0, travel);
    if (!limited && (!xy || end < 0 || end > travel)) limitHit_ = axis;
  }
  motionDurationMs_ += FeedMs(pos - from, ReferenceRate(SpeedValue(p, g.newest()), g.newest()));
}

bool ControllerPeer::WorkpieceTouches(const std::array<int32_t, 5>& p) const {
  if (config_.probeStuck) return true;
  if (config_.solidAt && config_.solidAt(p[0], p[1])) return true;
  if (config_.surfaceAt) {
    const int32_t s = config_.surfaceAt(p[0], p[1], p[3]);
    if (s >= 0 && p[2] >= s) return true;
  }
  return false;
}

bool ControllerPeer::ProbeInputRead(uint8_t command, std::vector<uint8_t>& data) {
  if (!config_.probeModel) return false;
  const int32_t z = position_[2];
  const bool touching = config_.surfaceAt || config_.solidAt || config_.probeStuck
                            ? WorkpieceTouches(position_)
                            : config_.probeSurfaceZ >= 0 && z >= config_.probeSurfaceZ;
  const bool sensor = config_.sensorZ >= 0 && z >= config_.sensorZ;
  switch (command) {
    case 240:  // bit 0 input A, bit 1 input B, bit 2 the sensor
      data = {static_cast<uint8_t>((touching ? 1 : 2) | (sensor ? 4 : 0))};
      return true;
    case 48:  // bit 3 input A, bit 4 input B, bit 7 the sensor, bit 6 set
      data = {static_cast<uint8_t>((touching ? 8 : 16) | (sensor ? 0x80 : 0) | 0x40)};
      return true;
    case 235:  // the seventh byte active low: bit 0 input A
      data = {0, 0, 0, 0, 0, 0, static_cast<uint8_t>(touching ? 0xFE : 0xFF)};
      return true;
    default:
      return false;
  }
}

std::vector<uint8_t> ControllerPeer::LimitStatus(int axis) {
  const Generation g(Config().flags);
  std::vector<uint8_t> out{27};
  if (g.newest()) {
    // The status block: a stop that the host did not ask for, the axis's
    // switch code in the axis byte: the end switch at 0 sends its wired
    // code, the one at the far end of the travel the other.
    std::vector<uint8_t> block(9, 0);
    block[0] = 1;
    const int32_t at = Position()[static_cast<size_t>(std::clamp(axis, 0, 4))];
    const size_t a = static_cast<size_t>(std::clamp(axis, 0, 2));
    const uint8_t atZero = Config().switchCodeAtZero[a] == 6 ? 6 : 5;
    block[1 + a] = at > 0 ? static_cast<uint8_t>(11 - atZero) : atZero;
    out.insert(out.end(), block.begin(), block.end());
  } else {
    out.push_back(static_cast<uint8_t>(8 + axis + 1));
    if (g.has(8)) out.push_back(0);
  }
  return out;
}

void ControllerPeer::LimitReport(int axis) {
  Send(LimitStatus(axis));
  ReportExchange();
  Send({5});
}

void ControllerPeer::KeepAliveUntilEscape() {
  const int interval = std::max(5, Config().keepAliveMs);
  int64_t last = NowMs();
  while (!stop_) {
    uint8_t b = 0;
    if (wire_->ReadByte(b, 1)) {
      {
        std::lock_guard<std::mutex> lock(mu_);
        if (config_.logBytes) log_.push_back({'H', b, {}});
        ++fromHost_;
      }
      if (b == 27) {
        ReportExchange();
        Send({5});
        return;
      }
      continue;  // the host's SYN answers
    }
    if (NowMs() - last >= interval) {
      Send({22});
      last = NowMs();
    }
  }
}
