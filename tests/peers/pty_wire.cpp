// The pseudo-terminal wire of the peer.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <mutex>

namespace {
// Longest a read holds the master at a time: an unplug waits no longer.
constexpr int64_t kReadSliceMs = 10;
}  // namespace

#include "controller_peer.h"

PtyWire::PtyWire() {
  char name[256] = {};
  int master = -1;
  if (openpty(&master, &slave_, name, nullptr, nullptr) != 0) {
    master_ = slave_ = -1;
    return;
  }
  master_ = master;
  slavePath_ = name;
  // Raw both ways: no echo, no line editing, no flow control, bytes as they are.
  termios t{};
  if (tcgetattr(slave_, &t) == 0) {
    cfmakeraw(&t);
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    t.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
    tcsetattr(slave_, TCSANOW, &t);
  }
  const int flags = fcntl(master_, F_GETFL);
  fcntl(master_, F_SETFL, flags | O_NONBLOCK);
}

PtyWire::~PtyWire() {
  Unplug();
  if (slave_ >= 0) close(slave_);
}

void PtyWire::Unplug() {
  // Closing the master hangs up every open end of the slave (the host sees
  // the hang-up) and takes its name out of /dev/pts at once. The slave end
  // kept here stays open until the wire goes: while it is open the
  // terminal's number is not handed out again, so a host that opens the old
  // name once more finds no device, as with a cable pulled, and never the
  // terminal of another test that happens to get the same number.
  std::lock_guard<std::mutex> lock(masterUse_);
  const int fd = master_.exchange(-1);
  if (fd >= 0) close(fd);
}

bool PtyWire::ReadByte(uint8_t& byte, int timeoutMs) {
  using namespace std::chrono;
  const auto until = steady_clock::now() + milliseconds(std::max(timeoutMs, 0));
  for (;;) {
    const int sliceMs = static_cast<int>(std::clamp<int64_t>(
        duration_cast<milliseconds>(until - steady_clock::now()).count(), 0, kReadSliceMs));
    {
      std::lock_guard<std::mutex> lock(masterUse_);
      const int fd = master_;
      if (fd >= 0 && !frozen_) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, sliceMs) > 0 && (p.revents & POLLIN)) return read(fd, &byte, 1) == 1;
        if (steady_clock::now() >= until) return false;
        continue;
      }
    }
    // Unplugged: nothing comes, but the peer's loops still pass time.
    if (sliceMs > 0) poll(nullptr, 0, sliceMs);
    if (steady_clock::now() >= until) return false;
  }
}

void PtyWire::Write(const uint8_t* bytes, size_t count) {
  using namespace std::chrono;
  const auto until = steady_clock::now() + milliseconds(kWriteLimitMs);
  size_t done = 0;
  // Bounded: a host that stopped reading must not hold the peer for ever.
  while (done < count && steady_clock::now() < until) {
    if (frozen_) return;
    std::lock_guard<std::mutex> lock(masterUse_);
    const int fd = master_;
    if (fd < 0) return;
    const ssize_t n = write(fd, bytes + done, count - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
      return;
    } else {
      pollfd p{fd, POLLOUT, 0};
      poll(&p, 1, 10);
    }
  }
}

unsigned PtyWire::LineSpeed() { return slave_ >= 0 ? TerminalSpeed(slave_) : 0; }
