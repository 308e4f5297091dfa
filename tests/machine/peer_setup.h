// How a window test sets the peer up for one case of its table: a fault at
// a command, or a read reply cut short.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "controller_peer.h"

using PeerSetup = std::function<void(ControllerPeer&)>;

inline PeerSetup Fault(PeerFault f, uint8_t command, std::vector<uint8_t> bytes = {}) {
  return [=](ControllerPeer& p) { p.Inject({f, command, false, bytes}); };
}

inline PeerSetup Cut(uint8_t command, int bytes) {
  return [=](ControllerPeer& p) { p.CutReadReply(command, bytes); };
}

// A byte log as the peer writes it: one line per run of one side's bytes
// (the expected logs are put together from pieces).
inline std::string Runs(const std::string& lines) {
  std::string out, side;
  size_t a = 0;
  while (a < lines.size()) {
    size_t b = lines.find('\n', a);
    if (b == std::string::npos) b = lines.size();
    const std::string line = lines.substr(a, b - a);
    a = b + 1;
    const std::string prefix = line.substr(0, 3);
    if (prefix == side && (prefix == "H> " || prefix == "C> ")) {
      out.back() = ' ';
      out += line.substr(3) + "\n";
    } else {
      out += line + "\n";
    }
    side = prefix;
  }
  return out;
}
