// The peer's side of connecting: the reset handshake with its emergency-stop
// and restart answers, and the version and information queries.
#include "controller_peer.h"

namespace {

constexpr uint8_t ENQ = 5, ACK = 6, NAK = 21, SYN = 22, CAN = 24, ESC = 27;

}  // namespace

void ControllerPeer::Handshake() {
  PeerHandshake mode;
  uint8_t code;
  {
    std::lock_guard<std::mutex> lock(mu_);
    // A negative limit sets no bound and leaves the counter alone. With a limit of 2 the first two
    // calls go on and the third returns silently, before it could use up a waiting one-shot mode.
    if (config_.answeredHandshakes >= 0 && handshakesSeen_++ >= config_.answeredHandshakes) return;
    mode = handshake_;
    code = resetCode_;
    if (mode == PeerHandshake::kCanEmergency) {
      // CAN until the switch has been released.
      if (pressedEnqs_ == 0 && handshakePressedEnqs_ > 0) {
        // The count is handed over once and EmergencyEnq runs it down: with 3, three held answers
        // follow, and the next handshake finds both counts at zero and is answered normally in the
        // same call.
        pressedEnqs_ = handshakePressedEnqs_;
        handshakePressedEnqs_ = 0;
      } else if (pressedEnqs_ == 0) {
        mode = PeerHandshake::kNormal;
        handshake_ = PeerHandshake::kNormal;
      }
    } else if (mode != PeerHandshake::kNormal) {
      // The other modes last for one handshake; the local copy still picks this answer.
      handshake_ = PeerHandshake::kNormal;
    }
  }
  switch (mode) {
    case PeerHandshake::kNormal:
      jogging_ = false;
      Send({ACK, ENQ});
      return;
    case PeerHandshake::kCan:
    case PeerHandshake::kCanEmergency:
      Send({CAN});
      return;
    case PeerHandshake::kRestart:
      Send({ESC, code, ENQ});
      return;
    case PeerHandshake::kSilent:
      return;
  }
}

void ControllerPeer::EmergencyEnq() {
  bool pressed = false;
  int afterwards = ENQ;
  uint8_t held = ACK;
  {
    std::lock_guard<std::mutex> lock(mu_);
    held = emergencyHeld_;
    if (pressedEnqs_ > 0) {
      --pressedEnqs_;
      pressed = true;
    }
    // Negative means silence once the presses are used up, which is why this is an int and not a
    // byte.
    afterwards = emergencyAfter_;
  }
  if (pressed)
    Send({held});
  else if (afterwards >= 0)
    Send({static_cast<uint8_t>(afterwards)});
}

void ControllerPeer::VersionQuery() {
  const PeerConfig c = Config();
  // A refusal ends the exchange at once: no SYN or ACK is awaited.
  if (c.refuseVersion) {
    Send({NAK, ENQ});
    return;
  }
  Send({ACK});
  if (!Expect(SYN, "SYN before the version")) return;
  Send({c.versionA, c.versionB});
  if (!Expect(ACK, "ACK after the version")) return;
  Send({ENQ});
}

void ControllerPeer::InformationBlock() {
  const PeerConfig c = Config();
  Send({ACK});
  if (!Expect(SYN, "SYN before the information block")) return;
  Send(std::vector<uint8_t>(c.info.begin(), c.info.end()));
  if (!Expect(ACK, "ACK after the information block")) return;
  Send({ENQ});
}
