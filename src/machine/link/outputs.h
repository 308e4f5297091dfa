// The controller's outputs: the relay byte per generation, its sending and
// read-back, the relay display of the manual window, the input port, the
// analogue output, the spindle-axis speed mask and the C-axis servo.
#pragma once
#include <cstdint>

// The wire byte of the relay flags (bit n-1 relay n, active low).
uint8_t EncodeZarnOutputByte(int16_t flags);
// Command 40 with the encoded gZarnOutputFlags.
void SendZarnOutputByte(int16_t& status);
// Command 40, then on older generations the feedback of command 46.
void SendZarnOutputState(int16_t& status);
// Command 46; 120 (nothing sent) while relay 1 is off.
void QueryZarnOutputFeedback(int16_t& value, int16_t& status);
// The relay display (1..8): state, check box and tool tip; sends nothing.
void SetZarnRelay(int16_t n, bool on);
void SwitchOffAllZarnRelays();
// Command 48: the input port as the probing and the input waits read it.
void QueryZarnInputPort(int16_t& value, int16_t& status);
// Command 49 (which = 1) or 50.
void SendZarnAnalogOutput(int16_t which, int16_t value, int16_t& status);
// Analogue output 1 from 0..255 (0 to 25 V), limited for spindle converters.
void SetZarnAnalogVoltage(int16_t& value, int16_t& status);
// Command 239: the speed mask of the spindle axis.
void SendZarnBitMask239(int16_t value, int16_t& status);
// Commands 132 and 133.
void SwitchZarnCAxisServo(int16_t on, int16_t& status);
void ResetZarnCAxisServo(int16_t& status);
