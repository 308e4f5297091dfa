// The measuring-system counter windows without their widgets: the label
// texts of a reading, and the machine-thread steps of opening, each timer
// tick and closing (the window without motors switches the controller's
// counting on with command 78 before each reading and off with 79).
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "machine/link/encoders.h"

// A value as a single-precision number in plain decimal form: up to seven
// significant digits, a point as the decimal separator, no exponent.
std::string FormatZarnSingle(double value);

// What the labels of a counter window show after a complete reading.
struct WegmessCounterTexts {
  std::array<std::string, 3> counts;    // lblCounterMeasureX..Z
  std::array<std::string, 3> measured;  // lblX..Z (mm)
  std::array<std::string, 3> expected;  // lblCounterMeasureXSoll..Z (counts)
  std::array<std::string, 3> target;    // lblXSoll..Z (mm)
};
// Before the first upload the link knows no ratio between counts and steps
// (0): the values derived through it show "---" instead of a quotient by 0.
// The window without motors derives every actual value through the ratio.
WegmessCounterTexts WegmessCounterLabels(const ZarnEncoderReadout& readout, bool idleWindow = false);

// Window with motors: opening and every tick are one reading.
void ReadWegmessCounters(ZarnEncoderReadout& out, int16_t& err);
// Window without motors, opening and every tick: command 78, its ACK after a
// sent command, the ENQ after a received ACK and then the reading whatever
// the ENQ did; out.complete says whether values came (the opening shows the
// window only then). echoed is set once the controller echoed 78: from
// then on it counts for the window until 79.
void ReadWegmessIdleCounters(ZarnEncoderReadout& out, int16_t& err, bool& echoed);
// Window without motors, "Beenden": command 79 and, when it went, its ACK.
void CloseWegmessIdleCounters(int16_t& err);
