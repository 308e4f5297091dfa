// The manual-control commands as the peer reads them: the handwheel set-up
// (command 96: the fine and coarse factor of X, Y and Z, then the three
// direction bytes) and the C-axis servo switch (command 132, 0 off, 1 on),
// each one readable line of the manual log.
#include <cstdio>

#include "controller_peer.h"

void ControllerPeer::NoteManualCommand(uint8_t command, const std::vector<uint8_t>& p) {
  std::string line;
  if (command == 96 && p.size() == 9) {
    char text[96];
    std::snprintf(text, sizeof text, "handwheel X %d/%d Y %d/%d Z %d/%d dir %d %d %d", p[0], p[1], p[2], p[3], p[4],
                  p[5], p[6], p[7], p[8]);
    line = text;
  } else if (command == 132 && p.size() == 1) {
    line = p[0] == 0 ? "c servo off" : p[0] == 1 ? "c servo on" : "c servo " + std::to_string(p[0]);
  } else {
    return;
  }
  manualLog_.push_back(line);
}

std::vector<std::string> ControllerPeer::ManualLog() {
  std::lock_guard<std::mutex> lock(mu_);
  return manualLog_;
}
