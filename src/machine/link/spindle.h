// The spindle output and spindle axis, the spindle drive that turns the C
// axis as a spindle (its state kept on the host), the U and C counters, the
// input reads and the one-shot commands 53 and 245.
#pragma once
#include <array>
#include <cstdint>

void SwitchZarnSpindleRelay(int16_t on, int16_t& err);
void SendZarnSpindleSwitch236(int16_t on, int16_t& err);
void StartZarnSpindleAxis(int16_t direction, int32_t startValue, int32_t finalValue, int16_t& err);
void SetZarnSpindleAxisSpeed(int32_t value, int16_t& err);
// The U axis as a spindle (commands 59 to 61).
void StopZarnSpindle(int16_t& status);
void SetZarnSpindle(int16_t speed, int16_t direction, int16_t& status);

// The drive value of a speed in 1/100 rpm for the connected C-axis kind.
int32_t ComputeZarnSpindleDriveValue(int32_t rpm);
void StartZarnSpindleDrive(int16_t direction, int32_t startValue, int32_t finalValue, int16_t& err);
void StopZarnSpindleDrive(int16_t& err);
void SetZarnSpindleDriveSpeed(int32_t value, int16_t& err);
// Keeps the drive in step with the request; sends nothing when it is met.
void SetZarnSpindleState(int16_t& on, int16_t& direction, int32_t& rpm, int16_t& err);
// Newest generation: the spindle controls and the drive state off.
void ResetZarnSpindleDisplay();

// -1 when the U reference switch test says go (command by generation).
int16_t ReadZarnFlag246(int16_t& err);
void RunZarnMove62(int16_t& err);
void ResetZarnUAxis(int16_t& err);
void ResetZarnCAxis(int16_t& err);
void SetZarnAxisDirectionAfterReference(int16_t axisMask);

void ReadZarnByte240(int16_t& value, int16_t& err);
void ReadZarnInputBytes235(std::array<int16_t, 7>& bytes, int16_t& err);
void SendZarnCode53(int16_t& err);
void SendZarnRunFlag245(int16_t flag, int16_t& err);
// After a pause: Z referenced again, the outputs and the voltage restored.
void RestoreZarnOutputs(int16_t& err);
// Closing the manual-control window tells the link; the link has nothing to
// do with it.
inline void IgnoreZarnNotification(int16_t) {}
