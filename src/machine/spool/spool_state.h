// Global state of the spooled program stream and its look-ahead buffer.
// ResetSpoolState (and ResetMachineState) reset it.
#pragma once
#include <array>
#include <cstdint>

#include "machine/spool/move_segment.h"

// ---- Spooled program stream ---------------------------------------------------
// The packet being filled (byte 0, the header, is written when it is sent)
// and its payload count 0..63.
inline std::array<uint8_t, 64> gSpoolPacket{};
inline int16_t gSpoolPacketCount = 0;
// Packets the controller still takes before it must start executing.
inline int32_t gSpoolCapacity = 65536;
inline int16_t gSpoolFilling = 0;     // -1 until the packet that starts execution is out
inline int16_t gSpoolPaused = 0;      // -1 between the controller's 19 and its 17
inline int64_t gSpoolStartTicks = 0;  // clock ms at the start of the stream
inline int16_t gSpoolStreamOpen = 0;  // -1 from the start command to the end of the finish
// -1 once the controller has left the stream of its own accord (its end,
// stop or error report, or a silence past the watchdog): the finish then
// sends nothing more.
inline int16_t gSpoolStreamEnded = 0;
// The moves in the controller's memory bound the stream's silence, as a
// direct move's own time bounds its wait: the link tick by which the
// controller has run every block it was sent, each at its slowest rate
// (gSpoolMemoryEndMs), valid while every byte of the stream belongs to a
// block whose time the host knows (gSpoolBytesSpooled up to
// gSpoolBytesTimed; one without breaks the bound for the stream, whose
// silence the watchdog alone bounds then). gSpoolTimedMs: the time of the
// blocks spooled but not yet sent (while filling: of all so far).
// gSpoolSentMs: the time of the packets sent since the stream last read the
// clock (a quarter more each), added to gSpoolMemoryEndMs by the next wait
// that reads it, so that a packet costs no clock read.
inline int64_t gSpoolMemoryEndMs = 0;
inline int64_t gSpoolTimedMs = 0;
inline int64_t gSpoolSentMs = 0;
inline int64_t gSpoolBytesSpooled = 0;
inline int64_t gSpoolBytesTimed = 0;
inline bool gSpoolBoundKnown = false;
// Depth regulation (M71) of the run: -1 on, set by the run.
inline int16_t gZarnM71Active = 0;
// The targets of the last move as passed (X, Y, Z, U; C of the five-axis move).
inline std::array<int32_t, 5> gZarnLastTarget{};  // X, Y, Z, U, C
// Spindle-drive direction and speed last queued are gZarnSpindleDriveDir
// (machine/link/function_state.h) and gZarnSpindleDriveRpm (machine/state.h);
// the look-ahead buffer follows.
inline ZarnLookAheadBuffer gLookAheadBuffer;
inline int32_t gLookAheadLast = -1;        // index of the last buffered segment, -1 empty
inline int32_t gLookAheadCapacity = 1023;  // upper index of the buffer
inline MoveSegmentRecord gLookAheadPending{};
void ResetSpoolState();
