// The encoder counters of the measuring system: their preset from the machine
// position, the polls of the two counter windows, and the texts of the
// per-axis drive faults of a status report.
#pragma once
#include <array>
#include <cstdint>
#include <string>

// What one poll shows, as the windows' labels take it.
struct ZarnEncoderReadout {
  std::array<double, 3> counts{};    // lblCounterMeasureX..Z
  std::array<float, 3> measured{};   // lblX..Z (mm)
  std::array<double, 3> expected{};  // lblCounterMeasureXSoll..Z (gZarnExpectedCounts)
  std::array<float, 3> target{};     // lblXSoll..Z (mm)
  bool complete = false;             // all twelve bytes arrived
};

// Command 51: the three counters from gZarnMachinePos.
void PresetZarnEncoderCounters(int16_t& err);
// One poll (command 238) for the window with motors and for the idle one.
void ReadZarnEncoderCounters(ZarnEncoderReadout& out, int16_t& err);
void ReadZarnEncoderCountersIdle(ZarnEncoderReadout& out, int16_t& err);
// The fault texts of the X, Y and Z drives in gZarnStatusBytes, each line
// ended by CR LF.
std::string BuildZarnAxisErrorText();
