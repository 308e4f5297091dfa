// Global state of the DIN interpreter. ResetMachineState resets it.
#pragma once
#include <cstdint>
#include <string>

// ---- DIN interpreter ----------------------------------------------------------
// Editor line of the last compilation or run error; 0 while compiling.
inline int32_t gRunErrorLine = 0;
// Where the run left the travel, or the block of another error that names
// its place (RunErrorNamesItsPlace), "Technologie 1, Satz 3 der
// Programmliste"; "" when there is none. The error box names it.
inline std::string gRunTravelPlace;
// -1 when a probe is mounted (M16, M17, M70, M71 need it).
inline int16_t gProbeInstalled = 0;
// Speed range of the C axis run as a spindle (M03 C.. S..), 1/100 rpm.
inline int32_t gCSpindleSpeedMin = 100;
inline int32_t gCSpindleSpeedMax = 300000;
