// Small services of the program run: the dwell with its countdown, the run
// protocol (check values and Z deviations, printed at the end of a run),
// the point files of the probing records and their paths.
#pragma once
#include <cstdint>
#include <string>

#include "machine/run/run_state.h"

// Waits ms on the link clock showing the seconds left in lblCNC2; a key
// (gZarnUserInterrupt) or a stop request ends it, a key also aborts the link.
void WaitSecondsWithCountdown(int32_t ms);
// Appends one protocol line (CR LF after it); the first line starts the protocol.
void AppendRunProtocolLine(RunContext& ctx, const std::string& text);
// The path of a point file named in a program: inside folder (the CNC
// folder); absolute paths, "..", drive letters and a too long extension give
// 110, a base of one character 111, no name 112.
void BuildOutputFilePath(const std::string& name, const std::string& folder, std::string& path, int16_t& err);
// The date line of a point file of format 1 (24.12.2007) for today.
std::string PointFileDate();
// One point line of a point file (recordIndex 0 for 116, 1 for 117).
std::string PointFileLine(int16_t format, int fileIndex, double x, double y, double z);
// Position relative to the work zero in mm (Z positive upward).
double RunPosMm(int axis, float unitsPerMm);
