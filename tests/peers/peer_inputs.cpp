// The peer's side of the input test and the dispensing test: reads held in
// the middle of their exchange, and the relays' changes as command 40 makes
// them.
#include <chrono>

#include "controller_peer.h"

std::vector<std::string> ControllerPeer::RelayLog() {
  std::lock_guard<std::mutex> lock(mu_);
  return relayLog_;
}

void ControllerPeer::HoldReads(uint8_t command) {
  std::lock_guard<std::mutex> lock(mu_);
  heldRead_ = command;
}

void ControllerPeer::ReleaseReads() {
  std::lock_guard<std::mutex> lock(mu_);
  heldRead_ = -1;
}

bool ControllerPeer::ReadHeld() {
  std::lock_guard<std::mutex> lock(mu_);
  return readWaiting_;
}

void ControllerPeer::WaitWhileHeld(uint8_t command) {
  // Polled, so that Stop never waits on a read nobody releases.
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mu_);
      readWaiting_ = heldRead_ == command && !stop_;
      if (!readWaiting_) return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void ControllerPeer::NoteRelays(const std::array<bool, 8>& before) {
  for (size_t i = 0; i < relays_.size(); ++i)
    if (relays_[i] != before[i]) {
      relayLog_.push_back(std::to_string(i + 1) + (relays_[i] ? " on" : " off"));
      TraceLine("relay " + relayLog_.back());
    }
}
