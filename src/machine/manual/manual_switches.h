// The blocks that the spindle, relay, voltage and C-position controls of the
// manual-control window type, by the machining unit (0 C axis as spindle,
// 1 high-power C axis, 2 Metabo, 3 Osada, 4 high-frequency spindle,
// 5 three-phase spindle, 6 customer-specific). Plain.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

// True for the units whose spindle is the C axis (speed in the block).
bool ManualSpindleIsCAxis(int16_t unit);
// Switching on: "M03 C0 S<rpm>" (M04 turning left) or relay 6 on; "" for
// a unit the window does not switch.
std::string ManualSpindleOnBlock(int16_t unit, bool left, float rpm);
std::string ManualSpindleOffBlock(int16_t unit);
// Relay index 0..7 toggled from its present state.
std::string ManualRelayBlock(int index, bool relayOn);
std::string ManualVoltageBlock(float volts);
std::string ManualCPositionBlock(float degrees);
// The scaled output value back to volts: the scale stands for 25 V. Empty
// for a scale that is not above 0 (nothing can be sent then).
std::optional<float> ManualScaledVoltage(float entry, float scale);
// The C-position field: the characters it takes (signs, digits, point) and
// its Enter: "G01 C<degrees>" for a readable number of at most eight
// characters, empty else.
bool ManualPositionCharPasses(char c);
std::optional<std::string> ManualCPositionEntry(std::string text);
