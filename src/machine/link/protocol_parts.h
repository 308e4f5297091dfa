// What the files of the byte protocol share among themselves: taking a byte
// that has come, the end of a wait without one, and the reset whose ESC
// status the callers look at. Callers outside the protocol use protocol.h.
#pragma once
#include <cstdint>

namespace zarn_protocol {

// Takes one received byte when one is there.
bool TakeByte(uint8_t& byte);
// The silence a wait without a time-out of its own accepts.
bool WatchdogExpired(int64_t lastByteAt);
// What a wait does when no byte came: true (status set) when it must end
// because of a stop request or a line that has gone.
bool WaitEnds(int64_t linkMs, int16_t& status);
// ResetZarnLinkAfterError with the status of its ESC (0 when a reset was
// already under way and none was sent).
int16_t ResetZarnLink();

}  // namespace zarn_protocol
