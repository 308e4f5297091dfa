// The receivers of the byte protocol: one byte within its time-out, or within
// the link watchdog, each wait ended at once by a stop or a line that has gone.
#include "machine/link/link_env.h"
#include "machine/link/protocol.h"
#include "machine/link/protocol_parts.h"
#include "machine/link/transport.h"
#include "machine/state.h"

namespace zarn_protocol {

bool WatchdogExpired(int64_t lastByteAt) {
  return gZarnLinkWatchdogMs > 0 && ZarnTickCount() - lastByteAt >= gZarnLinkWatchdogMs;
}

// Whether a byte has reached the serial line's end of the host, looked for
// on the line itself: the port's buffer takes in what has come only when it
// is asked. Over USB the look for a byte is itself the wait for the next
// report, so it is left to the caller's own look.
bool ByteHasCome() {
  if (ZarnLinkUsesUsb()) return false;
  ZarnSerialPort& port = ZarnSerial();
  return port.IsOpen() && port.WaitForInput(0) == LineWait::kInput;
}

// A byte that has come is read before a stop is taken: it may begin a
// report the host must answer before it sends anything else.
bool TakeStopUnlessAByteCame(int16_t& status) {
  if (!ZarnStopRequested() || ByteHasCome()) return false;
  return TakeZarnStop(status);
}

bool WaitEnds(int64_t linkMs, int16_t& status) {
  if (TakeStopUnlessAByteCame(status)) return true;
  if (!AwaitZarnInput(linkMs)) {
    MarkZarnLinkLost();
    status = kZarnSendFailed;
    return true;
  }
  return TakeStopUnlessAByteCame(status);
}

bool TakeByte(uint8_t& byte) {
  int16_t st = 0;
  if (GetZarnBytesAvailable(st) <= 0) return false;
  byte = ReadZarnInput(st);
  return true;
}

}  // namespace zarn_protocol

using zarn_protocol::TakeByte;
using zarn_protocol::WaitEnds;
using zarn_protocol::WatchdogExpired;

void ReceiveZarnByte(uint8_t& byte, int16_t& status, int16_t seconds) {
  ReceiveZarnByteWithin(byte, status, static_cast<int64_t>(seconds) * 1000);
}

void ReceiveZarnByteWithin(uint8_t& byte, int16_t& status, int64_t limit) {
  status = 0;
  const int64_t start = ZarnTickCount();
  for (;;) {
    if (TakeByte(byte)) return;
    const int64_t left = limit - (ZarnTickCount() - start);
    if (left <= 0) {
      byte = 0;
      status = kZarnTimeout;
      return;
    }
    if (WaitEnds(left, status)) {
      byte = 0;
      return;
    }
  }
}

void ReceiveZarnByteAsLong(int32_t& value, int16_t& status, int16_t seconds) {
  uint8_t b = 0;
  ReceiveZarnByte(b, status, seconds);
  value = b;
}

void ReceiveZarnByteAsDouble(double& value, int16_t& status, int16_t seconds) {
  uint8_t b = 0;
  ReceiveZarnByte(b, status, seconds);
  value = b;
}

void WaitZarnByte(int16_t& value, int16_t& status) {
  status = 0;
  const int64_t start = ZarnTickCount();
  for (;;) {
    uint8_t b = 0;
    if (TakeByte(b)) {
      value = b;
      return;
    }
    if (WatchdogExpired(start)) {
      value = 0;
      status = kZarnTimeout;
      return;
    }
    if (WaitEnds(gZarnLinkWatchdogMs > 0 ? gZarnLinkWatchdogMs : 50, status)) {
      value = 0;
      return;
    }
  }
}
