// Teach-in: the machine position as drawing or program input. In drawing
// mode it clicks the active drawing command at the point where the machine
// stands (the work zero lands on the drawing's reference point); in the CNC
// editor it appends one line with the coordinates that changed since the
// last taught line. Window thread.
#pragma once
#include <cstdint>
#include <string>

// ResetMachineState (machine/state.h) puts them back as at program start.
// -1: taught lines are relative to the last taught position (gLastPos*).
inline int16_t gTeachInRelativeMode = 0;
// Machine X/Y of the last point EmitDigitisedPoint handed on.
inline int32_t gLastDigitisedX = 0, gLastDigitisedY = 0;

// text: the last command (gMdiCommandText); err is always 0.
void TeachInCurrentPosition(const std::string& text, int16_t& err);
// force -1 always; otherwise only when X or Y moved since the last point.
void EmitDigitisedPoint(int16_t force, int16_t& err);
// The coordinate words of a taught line (" X12.5 Y0.25"), empty when no
// axis moved since the last taught line.
std::string TeachInCoordinateWords();
