// Status and position reports of the controller: the position report after
// SPACE, the status block of the newest generation after ESC, the switch text
// of error 181, the link check and the idle loop of the manual-control window.
#pragma once
#include <cstdint>
#include <string>

// Reads and applies one position report; 118 when it came short.
void ReadZarnPositionReport(int16_t& status);
// Encoder counts to measured positions; sets gZarnExpectedCounts.
void ConvertZarnEncoderCounts(double countX, double countY, double countZ, float& measuredX,
                              float& measuredY, float& measuredZ);
// The status block of the newest generation; 0 or 181.
void ReadZarnStatusAfterEscape(int16_t& status);
// The per-switch lines of error 181.
std::string BuildZarnSwitchStatusText();
// X, Y and Z relative to the work zero point from the stored machine positions.
void ShowZarnCoordinates();
// Command 39 within one second; false marks the link down.
bool CheckZarnLink();
// The manual-control window's loop while no command runs; ends on gZarnIdleLoopEnd.
void RunManualControlIdleLoop();
// One turn of that loop (the loop repeats it and yields after each).
void RunManualControlIdleTurn();
