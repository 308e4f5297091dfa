// Connection to the controller: handshake, version query, capability flags
// and the uploads that give the controller the machine's state.
#pragma once
#include <cstdint>

// Capability flags of a version code (a x 100 + b); 0 for unknown codes.
int32_t ZarnFlagsOfVersion(int32_t versionCode);

// Connects; the result is in gZarnConnected and gZarnFeatureFlags.
void ConnectZarnController();
// Commands 254 and 249: version code, flags and the information block.
void QueryZarnVersion();
// True when a slave word is 0 (no board) or its low byte is the master's major version.
bool MatchesZarnSlaveVersion(uint16_t versionWord);
// Newest generation: clears the stored machining-time total and shows 0.
void ResetZarnMachiningTime(int16_t& status);
// What the alert does while it is shown: asks with ENQ until the switch is
// released, then connects again. A silent controller or a line that goes
// ends it within one watchdog period with the link lost (35 or 117).
void RunZarnEmergencyStopAlertWait(int16_t& status);
// Connects at "28800,n,8,1" and, when that does not end ready, at "9600,n,8,1".
void DetectZarnBaudRate();
// Command 39 within one second; false marks the link down.
bool CheckZarnLink();
// The manual-control window's loop while no command runs; ends on
// gZarnIdleLoopEnd, a stop request, or a line that has gone.
void RunManualControlIdleLoop();
// One turn of that loop.
void RunManualControlIdleTurn();
