// The technology emitters: the records that bring the machine to the next
// element (tool change, rapid move, stop for manual handling, zero shift,
// lathe start or depth control, helix) and the technology's actions before
// and after machining (relays, inputs, spindle, voltage, pauses, interval
// relays, dosing).
#pragma once
#include <cstdint>

// phase -1: the actions before machining, continuing at gLinkAppendIndex;
// phase 0: the actions after machining, from gProgramRecordIndex + 1.
void AppendTechnologyStart(int16_t phase, int16_t& error);
// x, y: the element's start in program units. The caller sets
// gLinkAppendIndex = gProgramRecordIndex + 1 first.
void AppendTechnologyChange(int32_t x, int32_t y, int16_t& error);
// The same for path elements: the C-axis spindle alone calls no actions.
void AppendTechnologyChangeForPath(int32_t x, int32_t y, int16_t& error);

// Whether the spindle is driven as the controller's C axis.
int16_t CAxisSpindle();
