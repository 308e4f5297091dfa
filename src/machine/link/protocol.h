// The controller byte protocol: control bytes, value senders, the receive and
// reply primitives, and the two link resets. Every routine reports through its
// last argument: 0 success, otherwise the error number that stops the caller.
#pragma once
#include <cstdint>
#include <string>

#include "machine/state.h"

// Control bytes.
constexpr uint8_t kZarnEnq = 5;     // end of an exchange
constexpr uint8_t kZarnAck = 6;     // data or parameters received
constexpr uint8_t kZarnDc1 = 17;    // handshake request
constexpr uint8_t kZarnNak = 21;    // command byte not taken, send again after ENQ
constexpr uint8_t kZarnSyn = 22;    // echo; host ready for data
constexpr uint8_t kZarnCan = 24;    // protocol error or refusal
constexpr uint8_t kZarnEsc = 27;    // host: abort; controller: a status report follows
constexpr uint8_t kZarnSpace = 32;  // a position report follows

// Link status numbers.
constexpr int16_t kZarnTimeout = 35;
constexpr int16_t kZarnSendFailed = 117;
constexpr int16_t kZarnProtocolError = 118;
constexpr int16_t kZarnStopReport = 181;
constexpr int16_t kZarnMissingFunction = 18;
// Stopped with nothing to report (also: an exchange refused inside another one's wait).
constexpr int16_t kZarnStopped = -32768;
// Stopped by the emergency-stop switch; the alert has been shown.
constexpr int16_t kZarnEmergencyStopped = -32767;

// Status-link message kinds the link sends.
constexpr int16_t kStatusManual = 1;

// How many times a command byte is sent again after NAK or an unsolicited
// position report before the exchange counts as failed.
constexpr int kZarnMaxCommandRepeats = 8;

// Capabilities of the connected controller.
inline bool ZarnHas(int32_t bits) { return (gZarnFeatureFlags & bits) != 0; }
inline bool ZarnIsNewest() { return ZarnHas(0x2000); }

// Value senders, high byte first, one write each.
void SendZarnByte(int32_t value, int16_t& status);
void SendZarnInt16(int16_t value, int16_t& status);
void SendZarnUInt16(int32_t value, int16_t& status);
void SendZarnInt24(int32_t value, int16_t& status);
void SendZarnUInt32(double value, int16_t& status);

// Waits up to seconds for one byte; 35 on time-out (byte 0).
void ReceiveZarnByte(uint8_t& byte, int16_t& status, int16_t seconds);
void ReceiveZarnByteAsLong(int32_t& value, int16_t& status, int16_t seconds);
void ReceiveZarnByteAsDouble(double& value, int16_t& status, int16_t seconds);
// Waits for one byte with no time-out of its own (the link watchdog applies).
void WaitZarnByte(int16_t& value, int16_t& status);

// Reads one byte (one second) and evaluates it against the expected one.
void ExpectZarnByte(uint8_t expected, int16_t& status);
// Sends a command byte and waits for its echo.
void SendZarnCommand(uint8_t command, uint8_t echo, int16_t& status, int16_t seconds);
// The end of a motion command: SPACE, position report, ENQ.
void WaitZarnCommandDone(int16_t& status);
// The ENQ that ends a spindle command.
void WaitZarnSpindleDone(int16_t& status);
// Sends one control byte and evaluates the one reply; the timed twin waits
// at most one second for it.
void SendZarnByteCheckReply(uint8_t value, int16_t& status);
void SendZarnByteTimedReply(uint8_t value, int16_t& status);
// The handshake again after CAN; restores the controller after a restart.
void ResyncZarnLink(int16_t& status);

// Aborts a running motion and resets the host's run state.
void AbortZarnLink();
void AbortZarnLinkCall(int16_t& status);
// The same reset, unconditionally, after an error or when a manual window opens.
void ResetZarnLinkAfterError();

// Sets the abort request and shows the emergency-stop alert modally.
void ShowZarnEmergencyStopAlert(int16_t& status);
// What the alert does while it is shown: asks with ENQ until the switch is
// released, then connects again.
void RunZarnEmergencyStopAlertWait();

// The status report that follows ESC; the rule of the waiting routines differs.
enum class ZarnEscapeRule { kReply, kCommandDone, kSpindleDone };
void ReadZarnEscapeStatus(ZarnEscapeRule rule, int16_t& status);
