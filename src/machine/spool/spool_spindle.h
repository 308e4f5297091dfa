// The spindle drive (the C axis turning as a spindle) and the analogue
// output inside the spool stream: commands 97, 98, 99, 132 and 49, queued
// only when state, direction or speed really change.
#pragma once
#include <cstdint>

// Records 102 (state 0), 103 (state 1, M03) and 104 (state 1, M04); rpm in
// 1/100 revolutions per minute.
void SpoolZarnSpindle(int16_t state, int16_t direction, int32_t rpm, int16_t& err);
void SpoolZarnSpindleStart(int16_t direction, int32_t startValue, int32_t finalValue, int16_t& err);
void SpoolZarnSpindleStop(int16_t& err);
void SpoolZarnSpindleSpeed(int32_t value, int16_t& err);
void SpoolZarnCAxisServo(int16_t state, int16_t& err);
// Record 125 (M25) on the newest generation: value 0..255, inverted on the wire.
void SpoolZarnAnalogVoltage(int16_t value, int16_t& err);
