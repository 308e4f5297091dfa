// The pseudo-terminal wire of the peer.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "controller_peer.h"

PtyWire::PtyWire() {
  char name[256] = {};
  if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
    master_ = slave_ = -1;
    return;
  }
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
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
}

bool PtyWire::ReadByte(uint8_t& byte, int timeoutMs) {
  if (master_ < 0) return false;
  pollfd p{master_, POLLIN, 0};
  if (poll(&p, 1, timeoutMs) <= 0 || !(p.revents & POLLIN)) return false;
  return read(master_, &byte, 1) == 1;
}

void PtyWire::Write(const uint8_t* bytes, size_t count) {
  size_t done = 0;
  while (done < count && master_ >= 0) {
    const ssize_t n = write(master_, bytes + done, count - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
      return;
    } else {
      pollfd p{master_, POLLOUT, 0};
      poll(&p, 1, 10);
    }
  }
}

unsigned PtyWire::LineSpeed() { return TerminalSpeed(slave_); }
