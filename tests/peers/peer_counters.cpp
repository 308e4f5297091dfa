// The peer's service-read shapes that go wrong half-way: a read command whose
// data stops short (the counters of 238, the alarm byte of 134) and one whose
// final ENQ never comes, and the byte the pressed emergency-stop switch
// answers to ENQ.
#include <algorithm>
#include <chrono>

#include "controller_peer.h"

namespace {

constexpr uint8_t ACK = 6, SYN = 22;

// The host answers a short reply within its own one-second wait, which the
// tests scale to a fifth: this much quiet means it is done with the exchange.
constexpr int kQuietMs = 600;

}  // namespace

void ControllerPeer::PressEmergencyStopAnswering(uint8_t held, int enqs, int afterwards) {
  PressEmergencyStop(enqs, afterwards);
  std::lock_guard<std::mutex> lock(mu_);
  emergencyHeld_ = held;
}

void ControllerPeer::CutReadReply(uint8_t command, int bytes) {
  std::lock_guard<std::mutex> lock(mu_);
  readCuts_.emplace_back(command, bytes);
}

bool ControllerPeer::CutReadReplyTaken(uint8_t command, const std::vector<uint8_t>& data) {
  int bytes = 0;
  {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = std::find_if(readCuts_.begin(), readCuts_.end(), [&](const auto& c) { return c.first == command; });
    if (it == readCuts_.end()) return false;
    bytes = it->second;
    readCuts_.erase(it);
    commands_.push_back({command, {}});
  }
  if (bytes >= 0) {
    const size_t n = std::min(data.size(), static_cast<size_t>(bytes));
    Send(std::vector<uint8_t>(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(n)));
    HearOut();
    return true;
  }
  Send(data);
  Expect(ACK, "ACK after the data");
  return true;  // and no ENQ
}

void ControllerPeer::HearOut() {
  // The host's ACK or SYN of the broken exchange are heard and not answered;
  // a command byte starts the next exchange as usual.
  uint8_t b = 0;
  while (Read(b, kQuietMs)) {
    if (b == ACK || b == SYN) continue;
    Dispatch(b);
    return;
  }
}
