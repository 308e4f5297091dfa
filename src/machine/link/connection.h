// Connection to the controller: handshake, version query, capability flags
// and the uploads that give the controller the machine's state.
#pragma once
#include <cstdint>

// Capability flags of a version code (a x 100 + b); 0 for unknown codes.
int32_t ZarnFlagsOfVersion(int32_t versionCode);

// Connects; the result is in gZarnConnected and gZarnFeatureFlags. Returns
// the status that ended it: 0, a link error, or -32768 (-32767) when a stop
// (an emergency stop) request ended it.
int16_t ConnectZarnController();
// Commands 254 and 249: version code, flags and the information block; the
// status of the exchange (-32768 when a stop request ended it).
int16_t QueryZarnVersion();
// True when a slave word is 0 (no board) or its low byte is the master's major version.
bool MatchesZarnSlaveVersion(uint16_t versionWord);
// Newest generation: clears the stored machining-time total, and the running
// total starts again from it (0); the label shows 00:00:00. Other
// generations keep both.
void ResetZarnMachiningTime(int16_t& status);
// What the alert does while it is shown: asks with ENQ every 50 ms until the
// switch is released (ENQ; ACK, and CAN during a spooled run, while it is
// held), then connects again. Silence or any other byte leaves the hold on
// and the alert says so; an alert with an operator ends only when the
// operator gives the link up (ERROR to the status link, no reconnect), one
// without ends after one watchdog period of silence or on a lost line, with
// the link lost (35 or 117).
constexpr int64_t kZarnAlertPollPauseMs = 50;
void RunZarnEmergencyStopAlertWait(int16_t& status);
// Connects at "28800,n,8,1" and, when that does not end ready, at "9600,n,8,1";
// a connection ended by a stop request is not tried again. The status of the
// last connection.
int16_t DetectZarnBaudRate();
// Command 39 within one second; false marks the link down.
bool CheckZarnLink();
// The manual-control window's loop while no command runs; ends on
// gZarnIdleLoopEnd (looked at after each turn and each wait, which
// WakeZarnWaits ends), a stop request, or a line that has gone.
void RunManualControlIdleLoop();
// One turn of that loop.
void RunManualControlIdleTurn();
