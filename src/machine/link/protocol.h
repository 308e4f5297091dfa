// The controller byte protocol: control bytes, value senders, the receive and
// reply primitives, the reading of reports, resynchronisation and the two link
// resets. Every routine reports through its last argument: 0 success,
// otherwise the error number that stops the caller. Every wait is bounded and
// ends at once on a stop request.
#pragma once
#include <cstdint>
#include <string>

#include "machine/link/capabilities.h"
#include "machine/link/command_bytes.h"

struct ZarnShownPosition;

// Keeps the X, Y and Z machine positions of a report (1/100 mm) that lie
// within the travel in gZarnMachinePos and marks them in shown, relative to
// the work zero point; a position beyond the travel is left out.
void TakeZarnMachinePositionXYZ(const int32_t pos[3], ZarnShownPosition& shown);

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
// Stopped with nothing to report (also: a job refused while another one runs).
constexpr int16_t kZarnStopped = -32768;
// Stopped by the emergency-stop switch; the alert has been shown.
constexpr int16_t kZarnEmergencyStopped = -32767;

// Status-link message kinds the link sends.
constexpr int16_t kStatusManual = 1;

// The time a move whose caller gives none may take (ten minutes); such a
// wait is bounded by the link watchdog alone.
constexpr int64_t kZarnLongestMoveMs = 600000;
// The time the controller has to answer a byte: it answers at once.
constexpr int64_t kZarnByteReplyMs = 1000;
// After a motion end told in wrong bytes: the quiet that shows the rest of
// them has come, and the most bytes dropped before the stop goes out (a
// controller that keeps talking is stopped all the same).
constexpr int64_t kZarnLostEndQuietMs = 100;
constexpr int kZarnLostEndDropLimit = 64;
// What a move's bound adds to its own time for the end report and a busy line.
constexpr int64_t kZarnMoveMarginMs = 2000;

// How many times a command byte is sent again after NAK or an unsolicited
// position report before the exchange counts as failed.
constexpr int kZarnMaxCommandRepeats = 8;


// Value senders, high byte first, one write each. A byte that cannot be
// sent is told with ShowZarnSendFailure.
void SendZarnByte(int32_t value, int16_t& status);
// The "Kommunikationsfehler" box while the manual-control window is shown,
// once per loss: the retries that follow while the line stays down fail
// quietly, and the window shows the lost link until a connection completes.
void ShowZarnSendFailure();
// The one word of a lost link for status 117 (the box above) or 35 (the
// controller does not answer: the time-out's text, reported once per loss);
// other statuses are left to the caller.
void ShowZarnLinkFailure(int16_t status);
// What a manual job ended with, told once: a lost line or a controller that
// does not answer as above, any other error through the error reporter.
void ReportZarnJobError(int16_t status);
void SendZarnInt16(int16_t value, int16_t& status);
void SendZarnUInt16(int32_t value, int16_t& status);
void SendZarnInt24(int32_t value, int16_t& status);
void SendZarnUInt32(double value, int16_t& status);
// A speed parameter as the connected generation reads it: the newest
// generation's 16-bit timer value, one byte on the others.
void SendZarnSpeed(int32_t value, int16_t& status);

// Waits up to seconds for one byte; 35 on time-out (byte 0).
void ReceiveZarnByte(uint8_t& byte, int16_t& status, int16_t seconds);
// The same within limitMs link milliseconds.
void ReceiveZarnByteWithin(uint8_t& byte, int16_t& status, int64_t limitMs);
void ReceiveZarnByteAsLong(int32_t& value, int16_t& status, int16_t seconds);
void ReceiveZarnByteAsDouble(double& value, int16_t& status, int16_t seconds);
// Waits for one byte with no time-out of its own (the link watchdog applies).
void WaitZarnByte(int16_t& value, int16_t& status);

// A command's handshake, from its byte to its acknowledge, held as one
// exchange: the controller reads whatever follows a command's echo as its
// parameters, an ESC among them as well, and would then answer neither the
// command nor the ESC. A stop asked for meanwhile waits for the handshake's
// end (each byte still bounded by its own time-out) and is taken in the
// wait that follows, where an ESC stops the motion.
class ZarnCommandHandshake {
 public:
  ZarnCommandHandshake();
  ~ZarnCommandHandshake();
  ZarnCommandHandshake(const ZarnCommandHandshake&) = delete;
  ZarnCommandHandshake& operator=(const ZarnCommandHandshake&) = delete;
};

// Reads one byte (one second) and evaluates it against the expected one.
void ExpectZarnByte(uint8_t expected, int16_t& status);
// Sends a command byte and waits for its echo.
void SendZarnCommand(uint8_t command, uint8_t echo, int16_t& status, int16_t seconds);
// The end of a motion command: SPACE, position report, ENQ. Keep-alive SYNs
// extend the watchdog only up to moveMs (the move's own time) plus the watchdog.
// An end that times out or is told wrongly stops the motion and reads the
// controller's position (ResetZarnLinkAfterLostEnd) before the wait returns.
void WaitZarnCommandDone(int16_t& status, int64_t moveMs = kZarnLongestMoveMs);
// The same, also ended by a bare ENQ (the backlash move's short answer).
void WaitZarnCommandDoneOrEnq(int16_t& status, int64_t moveMs = kZarnLongestMoveMs);
// The ENQ that ends a spindle command.
void WaitZarnSpindleDone(int16_t& status, int64_t moveMs = kZarnLongestMoveMs);
// Milliseconds a move of distance (1/100 mm) takes at feed (1/10 mm per second).
int64_t ZarnMoveTimeMs(double distance, double feed);
// The longest time (link ms) the host waits for a move of leadCount steps
// whose slowest rate is rate (steps per tenth of a second), before it stops
// the move.
int64_t ZarnMoveDeadlineMs(int32_t leadCount, int32_t rate);
// Sends one control byte (ESC, the link check 39) and evaluates the one
// reply, awaited for one second, as the controller answers a control byte
// at once; an ESC, which the controller answers when it has braked, for the
// machine's longest braking and that second (ZarnStopReplyMs). An ESC
// answered by the controller's keep-alive SYN goes again.
// The checked form gives a controller that does not answer up as lost (35,
// the window shows so); the timed twin leaves that to its caller, the stops
// that try a second ESC first.
void SendZarnByteCheckReply(uint8_t value, int16_t& status);
void SendZarnByteTimedReply(uint8_t value, int16_t& status);

// The same senders for a command byte of the set, by its name.
inline void SendZarnByte(ZarnCommand command, int16_t& status) { SendZarnByte(ZarnByte(command), status); }
inline void SendZarnCommand(ZarnCommand command, uint8_t echo, int16_t& status, int16_t seconds) {
  SendZarnCommand(ZarnByte(command), echo, status, seconds);
}
inline void SendZarnByteCheckReply(ZarnCommand command, int16_t& status) {
  SendZarnByteCheckReply(ZarnByte(command), status);
}
// The handshake again after CAN; restores the controller after a restart.
void ResyncZarnLink(int16_t& status);

// Aborts a running motion and resets the host's run state. The ESC of a
// stop or reset waits for its answer as the timed reply does, never for the
// watchdog; a controller that does not answer it has fallen silent: the
// link is lost and the manual-control window shows so.
void AbortZarnLink();
void AbortZarnLinkCall(int16_t& status);
// Whether AbortZarnLink sends its ESC now: only while the manual-control
// window counts something as running (a jog, a spindle, a machine action of
// its own), or into an open stream as its abort byte.
bool ZarnAbortStopsTheMotion();
// The same reset, unconditionally, after an error or when a manual window opens.
void ResetZarnLinkAfterError();
// The reset after a motion whose end the controller never reported (its
// wait timed out, or ended on bytes that make no end): the ESC, and when the controller's answer told no
// position (a bare ENQ: it stood already), the link check that brings the
// position, so that what the host keeps is where the axes stand.
// endStatus is the wait's: after a protocol error, what the controller still
// sends of the broken end is dropped first.
void ResetZarnLinkAfterLostEnd(int16_t endStatus);

// Sets the abort request and shows the emergency-stop alert modally.
void ShowZarnEmergencyStopAlert(int16_t& status);

// Takes a pending stop request: sends ESC and resets the link (the controller
// answers and the link is in step again), then status is -32768, or -32767
// for an emergency stop; the escape-abort kind sends its ESC pair and raises
// gZarnAbortRequested. When the controller answers no ESC the link is lost
// and status is 35 (117 when the line could not carry it). False, status
// untouched, when none is pending.
bool TakeZarnStop(int16_t& status);
// The line is gone or the controller fell silent: state "not connected", the
// manual-control window says so, the next job connects again.
void MarkZarnLinkLost();
// After an ESC whose status is 35 (not answered) or 117 (not sent): the
// link is lost, shown in the window when the controller fell silent.
void LoseZarnLinkWhenUnanswered(int16_t escStatus);

// A motion goes out: until its end is told (NoteZarnAxesStand), a line lost
// leaves the position kept not known.
void NoteZarnMotionSent();
// The controller told where the motion ended: the axes stand where its last
// report said.
void NoteZarnAxesStand();
// Whether a status says the controller told the motion's end (a report, a
// stop's answer, a stop request taken): not a silence, a line gone or bytes
// that made no end.
bool ZarnMotionEndTold(int16_t status);
// The line went (or the controller fell silent) while a motion may run: the
// position kept is marked not known, to be told at the next connection.
void NoteZarnLinkLossDuringMotion();
// At a completed connection: while the position kept is not known, one box
// says so and that a reference run should come first, once per loss.
void TellZarnPositionUnknown();
// A reference run of the axes X, Y and Z has ended at their switches: the
// machine's position is known again.
void NoteZarnReferenceRunDone();

// Reads and applies one position report (after SPACE); 118 when it came short.
void ReadZarnPositionReport(int16_t& status);
// Whether a position report carries the encoder counts: the newest
// generation with its measuring system on.
bool ZarnReportCarriesEncoders();
// The status block of the newest generation; 0 or 181.
void ReadZarnStatusAfterEscape(int16_t& status);
// Command 45: the controller's axis positions from gZarnMachinePos.
void SetZarnAxisPositions(int16_t& status);
// Command 52: the travel from gZarnAxisTravel.
void UploadZarnTravelLimits(int16_t& status);

// The status report that follows ESC; the rule of the waiting routines differs.
enum class ZarnEscapeRule { kReply, kCommandDone, kSpindleDone };
void ReadZarnEscapeStatus(ZarnEscapeRule rule, int16_t& status);
