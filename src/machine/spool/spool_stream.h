// The spool packet stream: a spooled program run goes to a controller with
// program memory as 64-byte packets (header, 63 payload bytes), watched
// between packets for the controller's flow control and reports, and ended
// with a short last packet or the abort byte 192. Results: 0 success, the
// link numbers (35, 117, 118, 181, 7..15, 140 and above), -32768 stopped,
// -32767 stopped by the emergency-stop switch.
#pragma once
#include <cstddef>
#include <cstdint>

#include "machine/spool/spool_state.h"

constexpr uint8_t kSpoolAbortByte = 192;
constexpr uint8_t kSpoolResume = 17;
constexpr uint8_t kSpoolPause = 19;
constexpr uint8_t kSpoolErrorReport = 21;
constexpr int kSpoolPayload = 63;

// Appends the low byte of value; sends the packet once it holds 63 bytes.
void SpoolZarnByte(int32_t value, int16_t& result);
// The same for count bytes, one after the other, ending at the first byte
// whose result is not 0.
void SpoolZarnBytes(const uint8_t* bytes, size_t count, int16_t& result);
// Where count bytes can be written straight into the packet: its next free
// place when they fit with one byte to spare and leave the packet unfilled,
// the stream still running; null otherwise (SpoolZarnBytes then takes them).
// The byte past them must be left 0, as every byte beyond the count is.
inline uint8_t* ZarnSpoolRoom(size_t count) {
  const size_t at = static_cast<size_t>(gSpoolPacketCount);
  if (gSpoolStreamEnded || at + count >= kSpoolPayload) return nullptr;
  return gSpoolPacket.data() + 1 + at;
}
// The count bytes written at ZarnSpoolRoom's place: what SpoolZarnBytes
// does with them from there (the looks for replies at the places they pass,
// and on an error the bytes after its place taken out again).
void SpoolZarnPlaced(size_t count, int16_t& result);
// Two or three bytes, high byte first (24 bits: the value modulo 2^24).
void SpoolZarnInt16(int32_t value, int16_t& result);
void SpoolZarnInt24(int32_t value, int16_t& result);
void SpoolZarnUInt16(int32_t value, int16_t& result);

// A block put together in the forms above and spooled in one call.
struct ZarnSpoolBlock {
  uint8_t bytes[32];  // the first count are the block
  size_t count = 0;
  void Byte(int32_t v) { bytes[count++] = static_cast<uint8_t>(v & 0xFF); }
  void Int16(int32_t v) {
    const uint16_t u = static_cast<uint16_t>(v);
    Byte(u >> 8);
    Byte(u & 0xFF);
  }
  void Int24(int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v) & 0xFFFFFF;
    Byte(static_cast<int32_t>(u >> 16));
    Byte(static_cast<int32_t>((u >> 8) & 0xFF));
    Byte(static_cast<int32_t>(u & 0xFF));
  }
  void Spool(int16_t& result) const { SpoolZarnBytes(bytes, count, result); }
};
// Command 40 with the encoded gZarnOutputFlags (after the look-ahead).
void SpoolZarnOutputByte(int16_t& result);
// Opens a stream: the controller's buffer, the packet, command 233 or 239.
void StartZarnSpool(int16_t& result);
// The rest as the last packet (or 192 when a stop is pending), then the wait
// for the controller's end report. Runs whenever a stream is open.
void FinishZarnSpool(int16_t& result);
// gZarnStepPos back into gZarnSpoolPos (X, Y, Z through AxisFactor).
void UpdateZarnStepPositions();

// The reply handling of the operations above.
void PollZarnSpoolReplies(int16_t& result);
void WaitZarnSpoolRoom(int16_t& result);
// mode -1: a user interrupt while waiting sends 192 (once).
void WaitZarnSpoolEnd(int16_t mode, int16_t& result);
void ReadZarnSpoolStopReport(int16_t& result);
void ReadZarnStopPositions(int16_t& result);
