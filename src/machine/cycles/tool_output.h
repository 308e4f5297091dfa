// The switched equipment that follows the machining: the interval output
// the controller pulses (commands 54/55), the dosing output with its waits,
// retract and suck-back, and the spindle axis; each direct (sent and
// acknowledged) and spooled (appended to the open stream). Results: 0, or
// the failing primitive's number.
#pragma once
#include <cstdint>

// Applies the interval request in gZarnCycleOutputState (state 4 armed,
// bits 0-1: 1 stop, 2 start); clears the request in every state.
void UpdateZarnToolState(int16_t& result);
// Command 54 (on) or 55 with the pattern byte of the interval outputs.
void SendZarnIntervalSwitch(int16_t on, int16_t& result);
// The dosing output on (then its wait) or off (waits, retract, suck-back).
void SwitchZarnToolOutput(int16_t on, int16_t& result);

void UpdateZarnToolStateSpooled(int16_t& result);
void SendZarnIntervalSwitchSpooled(int16_t on, int16_t& result);
void SwitchZarnToolOutputSpooled(int16_t on, int16_t& result);
// A dwell the controller times: 41 and the ticks (55 ms) as 24 bits.
void SpoolZarnDwell(int32_t ticks, int16_t& result);
// The spindle axis (U turning as a spindle) inside the stream.
void StopZarnSpindleSpooled(int16_t& result);
// direction 0 (M03) or 255 (M04); speed in rpm.
void SetZarnSpindleSpooled(int16_t speed, int16_t direction, int16_t& result);
// Command 239 with the speed mask of index 0..7 (others: mask 0).
void SendZarnBitMask239Spooled(int16_t index, int16_t& result);
// Command 53 with the interval times.
void SendZarnCode53Spooled(int16_t& result);
