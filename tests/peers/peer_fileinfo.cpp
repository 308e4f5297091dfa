// The peer's side of the controller id (command 223): ACK with up to four id
// bytes, NAK, silence or a stray byte, and in every case the CAN the host
// must send afterwards. The id travels as four bytes, the first the most
// significant; its low 12 bits tell the machine family.
#include "controller_peer.h"

namespace {

constexpr uint8_t ENQ = 5, ACK = 6, NAK = 21, SYN = 22, CAN = 24;

}  // namespace

void ControllerPeer::SetIdReply(const PeerIdReply& reply) {
  std::lock_guard<std::mutex> lock(mu_);
  idReply_ = reply;
}

void ControllerPeer::ControllerIdRead() {
  PeerIdReply reply;
  {
    std::lock_guard<std::mutex> lock(mu_);
    reply = idReply_;
  }
  switch (reply.kind) {
    case PeerIdReply::kAck: {
      Send({ACK});
      if (!Expect(SYN, "SYN before the controller id")) return;
      std::vector<uint8_t> id;
      for (size_t i = 0; i < reply.count && i < 4; ++i) id.push_back(i < reply.bytes.size() ? reply.bytes[i] : 0);
      Send(id);
      // With fewer than four bytes the host waits out each missing one.
      if (!Expect(ACK, "ACK after the controller id")) return;
      {
        std::lock_guard<std::mutex> lock(mu_);
        commands_.push_back({223, id});
      }
      Send({ENQ});
      break;
    }
    case PeerIdReply::kNak:
      Send({NAK, ENQ});
      break;
    case PeerIdReply::kSilent:
      break;
    case PeerIdReply::kStray:
      Send({reply.stray});
      break;
  }
  if (!Expect(CAN, "CAN after command 223")) return;
  std::lock_guard<std::mutex> lock(mu_);
  commands_.push_back({CAN, {}});
}
