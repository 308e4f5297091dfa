// What a command does to the peer's machine once its bytes are in: the
// relays, the travel limit, the measuring service, the axes' zeroing, the
// counters the host sets and the moves, and the newest generation's ramp
// table.
#include <array>
#include <cstdio>
#include <mutex>

#include "controller_peer.h"
#include "peer_generation.h"

namespace {

// The output byte back to relay flags (bit n-1 relay n, active low); relays
// a generation cannot carry read as off.
int DecodeOutputFlags(uint8_t wire, const Generation& g) {
  auto bit = [](int v, int n) { return (v >> n) & 1; };
  if (g.newest()) {
    const int v = ~wire & 0xFF;
    return bit(v, 0) << 5 | bit(v, 1) << 0 | bit(v, 2) << 7 | bit(v, 3) << 4 | bit(v, 4) << 3 |
           bit(v, 5) << 2 | bit(v, 6) << 1 | bit(v, 7) << 6;
  }
  if (g.has(0x20)) return 0xC0 | bit(wire, 0) << 5 | ((wire >> 1) & 0x1F);
  return 0xC0 | bit(wire, 0) | ((wire >> 3) & 0x1F) << 1;
}

}  // namespace

void ControllerPeer::SwitchOutputs(uint8_t wire, const Generation& g) {
  const int flags = DecodeOutputFlags(wire, g);
  const std::array<bool, 8> before = relays_;
  for (int i = 0; i < 8; ++i) relays_[static_cast<size_t>(i)] = !((flags >> i) & 1);
  NoteRelays(before);
}

void ControllerPeer::Apply(uint8_t command, const std::vector<uint8_t>& p, const Generation& g) {
  std::lock_guard<std::mutex> lock(mu_);
  lastApplied_ = command;
  appliedOwnMs_ = 0;
  NoteReference(command);
  NoteManualCommand(command, p);
  switch (command) {
    case 52:
      NoteTravelLimit(p, g.flags);
      return;
    case 40:
      if (!p.empty()) SwitchOutputs(p[0], g);
      return;
    case 136:
      // The measuring service: position reports carry the counters while on.
      if (!p.empty()) config_.encoderBytes = p[0] == 1;
      return;
    case 59: case 60: case 61:
      TakeSpindleCommand(command, p, g);
      return;
    default:
      break;
  }
  if (command != 237 && !config_.motionModel) return;
  if (ApplyMotion(command, p, g)) return;
  // A reference run takes its time to the switch.
  if (config_.feedTimeScale > 0) {
    if (const int64_t ms = ReferenceMs(command, p, g); ms > 0) motionDurationMs_ = config_.motionMs + ms;
  }
  switch (command) {
    case 45:
      // A restarted controller takes its counters from the host: X, Y, Z
      // (and U, and the fifth axis, as the generation sends them) as 24-bit
      // values, the fifth in two's complement. The end switches stay where
      // the travel puts them.
      for (size_t axis = 0; axis < position_.size() && 3 * axis + 2 < p.size(); ++axis) {
        int32_t v = (p[3 * axis] << 16) | (p[3 * axis + 1] << 8) | p[3 * axis + 2];
        if (v & 0x800000) v -= 0x1000000;
        position_[axis] = v;
      }
      TracePosition("counters", command, false);
      return;
    case 56: position_[0] = 0; return;
    case 57: position_[1] = 0; return;
    case 58: position_[2] = 0; return;
    case 62: position_[3] = 0; return;
    case 64: position_[0] = position_[1] = 0; return;
    case 66: case 70: position_[4] = 0; return;
    case 237: {
      if (!g.newest() || p.size() < 2) return;
      const int last = static_cast<int16_t>((p[0] << 8) | p[1]);
      int previous = 65536;
      levelDividers_.clear();
      levelSteps_.clear();
      for (int i = 0; i <= last; ++i) {
        const size_t at = 2 + 4 * static_cast<size_t>(i);
        const int divider = (p[at] << 8) | p[at + 1];
        levelDividers_.push_back(divider);
        const int steps = static_cast<int16_t>((p[at + 2] << 8) | p[at + 3]);
        levelSteps_.push_back(steps);
        // Faster levels have smaller dividers; every level runs some steps.
        if (divider == 0 || divider > previous || steps < 0) {
          char text[96];
          std::snprintf(text, sizeof text, "ramp level %d: divider %d after %d, steps %d", i, divider, previous, steps);
          levelTableProblem_ = text;
          return;
        }
        previous = divider;
      }
      levelTableProblem_.clear();
      return;
    }
    default:
      return;
  }
}
