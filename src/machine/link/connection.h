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
// Command 45: the controller's axis positions from gZarnMachinePos.
void SetZarnAxisPositions(int16_t& status);
// Command 52: the travel from gZarnAxisTravel.
void UploadZarnTravelLimits(int16_t& status);
// Newest generation: clears the stored machining-time total and shows 0.
void ResetZarnMachiningTime(int16_t& status);
