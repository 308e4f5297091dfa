// The peer's travel limit as the drilling mode uses it: command 52 sets the
// Z limit, and a Z jog toward larger Z (down) that reaches it stops there
// by itself and reports the limit unasked: ESC, status 0x4F (the Z code 4
// in the high nibble; a second byte 0 on controllers with capability 8),
// the position report and ENQ.
#include <chrono>

#include "controller_peer.h"

namespace {

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int32_t Get24(const std::vector<uint8_t>& p, size_t at) {
  return static_cast<int32_t>((p[at] << 16) | (p[at + 1] << 8) | p[at + 2]);
}

}  // namespace

void ControllerPeer::NoteTravelLimit(const std::vector<uint8_t>& p, int32_t flags) {
  // Z is the third value of every layout but the oldest, whose pairs of
  // lower and upper limits put the Z upper limit last.
  if (flags & 0x2000) return;
  if (p.size() == 18)
    zJogLimit_ = Get24(p, 15);
  else if (p.size() >= 9)
    zJogLimit_ = Get24(p, 6);
}

bool ControllerPeer::JogReachedZLimit() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    if (jog_.axis != 2 || jog_.negative || zJogLimit_ < 0 || !config_.motionModel) return false;
    MoveJoggedAxis(NowMs());
    if (position_[2] < zJogLimit_) return false;
    position_[2] = zJogLimit_;
    jogLog_.push_back("jog end Z limit");
    jogMs_ = NowMs() - jog_.started;
    jog_ = JogState{};
  }
  jogging_ = false;
  std::vector<uint8_t> status{27, 0x4F};
  if (Config().flags & 8) status.push_back(0);
  Send(status);
  ReportExchange();
  Send({5});
  return true;
}
