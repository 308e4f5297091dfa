// The drilling mode's own conversation with the controller: single bytes,
// the command with its echo, the reply check with status decoding, the
// re-synchronisation after CAN, the stop, the position report, the link
// check, travel and depth limits, axis positions, outputs, ramp masks and
// the version query. Every routine reports through err (0 success); a
// failed write is 117 and a wrong byte 118, and both end the sequence.
#pragma once
#include <cstdint>
#include <string>

#include "machine/link/command_bytes.h"

// Capability bits the mode reads.
constexpr int32_t kBohrCapFourAxes = 0x01;
constexpr int32_t kBohrCapSteps = 0x04;        // variant A: steps, ramp table
constexpr int32_t kBohrCapSecondStatus = 0x08;
constexpr int32_t kBohrCapLinear = 0x20;       // variant B
constexpr int32_t kBohrCapEndSwitch = 0x800;
// The newest generation: 15-byte reports, the status block after ESC, five
// axes in 45 and 52, 16-bit speeds.
constexpr int32_t kBohrCapNewest = 0x2000;

void BohrenSendByte(int32_t value, int16_t& err);
// One byte within a second; a different byte stops the machine and is 118.
void BohrenExpectByte(uint8_t expected, int16_t& err);
void BohrenSendCommand(ZarnCommand command, int16_t& err);
void BohrenSendByteCheckReply(uint8_t value, int16_t& err);
// After ESC on the newest generation: the status block, SPACE and the
// position report; a stop of the controller's own is 181 (the switch text
// from the block kept in gZarnStatusBytes), one that answers the host's ESC
// is brought back in step and is 0.
void BohrenReadStatusBlock(int16_t& err);
void BohrenResyncLink(int16_t& err);
void BohrenShowEmergencyStopAlert();
void BohrenAbortLink();
// What every stop resets: outputs off (saved first), feed 10, abort pending,
// no command, no jog, no key stop.
void BohrenResetStoppedState();
// After SPACE: SYN, 11 or 14 bytes, ACK; takes the positions within travel.
void BohrenReadPositionReport(int16_t& err);
// 39 and one second for any answer; false when the controller is silent.
bool BohrenCheckLink();
void BohrenSendTravelLimits(int16_t& err);
void BohrenSendZLimit(int32_t z, int16_t& err);
void BohrenSendAxisPositions(int16_t& err);
void BohrenSendOutputState(int16_t& err);
void BohrenSendBitMask239(int16_t index, int16_t& err);
void BohrenSendRampMask237(int16_t index, int16_t& err);
// Command 254 on every transport; sets gZarnVersionCode and gZarnFeatureFlags.
void BohrenQueryVersion();
// The capability flags of a version code a*100+b (0 when unknown).
int32_t BohrenFlagsOfVersion(int32_t code);
// 256 - 2^index for 0..7, else 0.
uint8_t BohrenRampMask(int16_t index);
// The texts of the mode's message box.
void BohrenShowMachineErrorBox(int16_t kind, int32_t number, const std::string& title);
// Value / axis factor rounded half up, in single precision.
int32_t BohrenToSteps(int32_t value, int axis);
// The code of an ESC status report during a move or in the idle loop (0
// none); emergency is set for bit 3 clear. Idle reports give the high
// nibbles 8..15 as 132..139, a move's wait gives the nibble itself.
int16_t BohrenDecodeStatus(int32_t s1, int32_t s2, bool idle, bool& emergency);
// The leaving steps: full travel, ESC, outputs off (only with no jog and no
// command running; the caller stops those first).
void LeaveBohrenMode();
