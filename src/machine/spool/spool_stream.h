// The spool packet stream: a spooled program run goes to a controller with
// program memory as 64-byte packets (header, 63 payload bytes), watched
// between packets for the controller's flow control and reports, and ended
// with a short last packet or the abort byte 192. Results: 0 success, the
// link numbers (35, 117, 118, 181, 7..15, 140 and above), -32768 stopped,
// -32767 stopped by the emergency-stop switch.
#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "machine/link/function_state.h"
#include "machine/link/link_env.h"
#include "machine/link/protocol.h"
#include "machine/link/transport.h"
#include "machine/settings_names.h"
#include "machine/spool/spool_state.h"
#include "machine/state.h"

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
// The spool stream's looks for replies between the bytes of a packet,
// inline for the look-ahead's blocks written in place.
namespace spool_detail {

// What a look for replies does once a byte has come: the bytes read and
// handled as PollZarnSpoolReplies handles them (out of line: it is rare).
[[gnu::noinline]] void TakeReplies(int16_t& result);

// The serial port a look for replies asks, found once for a run of looks
// with nothing received (nothing else runs between them); null over USB.
[[gnu::always_inline]] inline ZarnSerialPort* LookPort() { return ZarnLinkUsesUsb() ? nullptr : &ZarnSerial(); }

// A look for replies between bytes of the packet (PollZarnSpoolReplies),
// its first question put to the port directly: the same calls
// GetZarnBytesAvailable makes. True when something was received, after
// which the port is found again; with nothing received nothing has changed.
inline bool LookForReplies(ZarnSerialPort* port, int16_t& result) {
  result = 0;
  int32_t available = 0;
  if (port) {
    available = port->Open() ? port->BytesAvailable() : 0;
  } else {
    int16_t st = 0;
    available = GetZarnBytesAvailable(st);
  }
  if (available <= 0) return false;
  TakeReplies(result);
  return true;
}

// The looks for replies at the places a run of bytes passed in the packet
// (every eighth, after at up to end, short of the send), in order, each with
// the count of its place. True when one ended the call: result is set and
// the bytes after its place are taken out again. more: the call has bytes
// after end.
[[gnu::always_inline]] inline bool LookAtPlacesPassed(int at, int end, bool more, ZarnSerialPort*& port,
                                                      bool& portKnown, int16_t& result) {
  // The first place past at (a count is never negative: the mask is the
  // quotient's, without a division).
  const int first = at >= 0 ? (at & ~7) + 8 : (at / 8 + 1) * 8;
  for (int place = first; place <= end && place < kSpoolPayload; place += 8) {
    gSpoolPacketCount = static_cast<int16_t>(place);
    if (!portKnown) {
      port = LookPort();
      portKnown = true;
    }
    if (!LookForReplies(port, result)) continue;
    portKnown = false;
    // The next byte would first find the stream ended.
    if (result == 0 && gSpoolStreamEnded && (place < end || more)) result = kZarnStopped;
    if (result) {
      std::memset(gSpoolPacket.data() + 1 + place, 0, static_cast<size_t>(end - place));
      return true;
    }
  }
  return false;
}

}  // namespace spool_detail

// The count bytes written at ZarnSpoolRoom's place: what SpoolZarnBytes
// does with them from there (the looks for replies at the places they pass,
// and on an error the bytes after its place taken out again).
[[gnu::always_inline]] inline void SpoolZarnPlaced(size_t count, int16_t& result) {
  result = 0;
  gSpoolBytesSpooled += static_cast<int64_t>(count);
  if (gSpoolBytesSpooled > gSpoolBytesTimed) gSpoolBoundKnown = false;
  const int at = gSpoolPacketCount;
  const int end = at + static_cast<int>(count);
  // end < kSpoolPayload: every place passed is a look, none the send.
  ZarnSerialPort* port = nullptr;
  bool portKnown = false;
  if (spool_detail::LookAtPlacesPassed(at, end, false, port, portKnown, result)) return;
  gSpoolPacketCount = static_cast<int16_t>(end);
}
// Two or three bytes, high byte first (24 bits: the value modulo 2^24).
void SpoolZarnInt16(int32_t value, int16_t& result);
void SpoolZarnInt24(int32_t value, int16_t& result);
void SpoolZarnUInt16(int32_t value, int16_t& result);

// The controller ramps a spindle (the C axis as spindle drive, the spindle
// axis) to its new speed before it runs the next block, and no time of that
// ramp is known to the host (the direct commands leave it to the watchdog
// too): a spindle block is given ten seconds, longer than a spindle's ramp
// from standstill to its top speed takes, short against the watchdog.
constexpr int64_t kZarnSpoolSpindleRampMs = 10000;
// The least time a block of the stream is given: a controller runs its
// blocks slower than the line brings them when they are short (that is
// what its pauses are for), a 22-byte block about three times its 8 ms on
// the line at 28,800 baud; 50 ms covers that with room.
constexpr int64_t kZarnSpoolBlockFloorMs = 50;

// The block of count bytes spooled next takes the controller at most ms
// (link ms; its way at its slowest rate), so the moves in its memory bound
// the stream's silence; below 0 when that is not known. Called for every
// block, so it is kept to a few additions.
inline void NoteZarnSpoolBlockTime(size_t count, int64_t ms) {
  if (ms < 0) {
    gSpoolBoundKnown = false;
    return;
  }
  gSpoolBytesTimed += static_cast<int64_t>(count);
  // However short its way, the controller takes each block from its memory
  // and starts it: a chord of a few steps takes that time, not its way's.
  gSpoolTimedMs += ms > kZarnSpoolBlockFloorMs ? ms : kZarnSpoolBlockFloorMs;
}
// The same for a move: its lead axis's steps at its slowest rate (steps a
// second; 0 or less: not known).
void NoteZarnSpoolMoveTime(size_t count, int64_t steps, double stepsPerSecond);
// The same for a block planned on the level table (the newest generation's
// moves, the look-ahead's segments, the play compensation): its way at the
// slowest of its levels, as a direct move's bound takes it. The top level is
// never the slowest, but a block that names a lower one keeps to it all the
// same. One multiplication by the level's time a step, as the look-ahead
// calls it for each of its segments.
inline void NoteZarnSpoolLevelMoveTime(size_t count, int64_t steps, int32_t startLevel, int32_t topLevel,
                                       int32_t endLevel) {
  int32_t at = startLevel < endLevel ? startLevel : endLevel;
  if (topLevel < at) at = topLevel;
  if (at < 0) at = 0;
  const size_t level = static_cast<size_t>(at);
  const double msPerStep = level < gZarnLevelMsPerStep.size() ? gZarnLevelMsPerStep[level] : 0.0;
  if (!(msPerStep > 0)) {
    NoteZarnSpoolBlockTime(count, -1);
    return;
  }
  const double way = static_cast<double>(steps < 0 ? -steps : steps);
  NoteZarnSpoolBlockTime(count, static_cast<int64_t>(std::ceil(way * msPerStep)));
}
// The C axis's servo is switched and settles in the time the host itself
// leaves it after the direct switch (Wait600Ms).
constexpr int64_t kZarnSpoolServoMs = 600;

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
// Opens a stream: the controller's buffer, the packet, the start byte
// (ZarnStreamByte::kStartSpool, or kStartLookAheadSpool with the look-ahead).
void StartZarnSpool(int16_t& result);
// The rest as the last packet (or 192 when a stop is pending), then the wait
// for the controller's end report. Runs whenever a stream is open.
void FinishZarnSpool(int16_t& result);
// gZarnStepPos back into gZarnSpoolPos (X, Y, Z through AxisFactor): each
// rounded to the nearest hundredth of a millimetre, kept where it lies
// within the axis's travel. Inline: it runs after every spooled move.
[[gnu::always_inline]] inline void UpdateZarnStepPositions() {
  // Rounded down; from 0 up to below 2^31 truncation is the same.
  auto one = [](size_t i) {
    const double h = static_cast<double>(gZarnStepPos[i]) * gAxisTravelPerStep[i] + 0.5;
    // Beyond 32 bits (or not a number, from a broken factor) lies beyond any
    // travel: the position stays as it was.
    if (!(h >= -2147483647.0 && h < 2147483648.0)) return;
    const int32_t p = h >= 0.0 ? static_cast<int32_t>(h) : static_cast<int32_t>(std::floor(h));
    if (std::abs(p) <= gZarnAxisTravel[i]) gZarnSpoolPos[i] = p;
  };
#if defined(__SSE2__)
  // X and Y side by side: the same products and sums, lane by lane, taken
  // whole when both lie where truncation rounds down and within the travel.
  const __m128d steps = _mm_cvtepi32_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(gZarnStepPos.data())));
  const __m128d factors =
      _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(gAxisTravelPerStep.data()))));
  const __m128d h = _mm_add_pd(_mm_mul_pd(steps, factors), _mm_set1_pd(0.5));
  const __m128d inRange = _mm_and_pd(_mm_cmpge_pd(h, _mm_setzero_pd()), _mm_cmplt_pd(h, _mm_set1_pd(2147483648.0)));
  bool done = false;
  if (_mm_movemask_pd(inRange) == 3) {
    const __m128i p = _mm_cvttpd_epi32(h);  // not negative: its own magnitude
    const __m128i travel = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(gZarnAxisTravel.data()));
    if ((_mm_movemask_epi8(_mm_cmpgt_epi32(p, travel)) & 0xFF) == 0) {
      _mm_storel_epi64(reinterpret_cast<__m128i*>(gZarnSpoolPos.data()), p);
      done = true;
    }
  }
  if (!done) {
    one(0);
    one(1);
  }
#else
  one(0);
  one(1);
#endif
  one(2);
  auto whole = [](size_t i) {
    const int32_t p = gZarnStepPos[i];
    if (std::abs(p) <= gZarnAxisTravel[i]) gZarnSpoolPos[i] = p;
  };
#if defined(__SSE2__)
  // U and C (steps already) side by side, taken whole when both lie within
  // their travel; a magnitude as std::abs gives it.
  const __m128i uc = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(gZarnStepPos.data() + 3));
  const __m128i sign = _mm_srai_epi32(uc, 31);
  const __m128i magnitude = _mm_sub_epi32(_mm_xor_si128(uc, sign), sign);
  const __m128i ucTravel = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(gZarnAxisTravel.data() + 3));
  if ((_mm_movemask_epi8(_mm_cmpgt_epi32(magnitude, ucTravel)) & 0xFF) == 0) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(gZarnSpoolPos.data() + 3), uc);
    return;
  }
#endif
  whole(3);
  whole(4);
}

// The reply handling of the operations above.
void PollZarnSpoolReplies(int16_t& result);
void WaitZarnSpoolRoom(int16_t& result);
// mode -1: a user interrupt while waiting sends 192 (once).
void WaitZarnSpoolEnd(int16_t mode, int16_t& result);
void ReadZarnSpoolStopReport(int16_t& result);
void ReadZarnStopPositions(int16_t& result);
