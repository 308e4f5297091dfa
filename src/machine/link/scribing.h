// Scribing strokes: a straight line marked by a tool that Z lowers and, in
// the dialog variant, relay 6 switches; run directly through the cycles'
// move routine.
#pragma once
#include <cstdint>
#include <functional>

// The frame of a scribing run on the machine thread: the manual controls
// disabled, the message "Anreißautomatik" shown, the abort request cleared
// and the machining time from 0; then the strokes; then all of it undone,
// the time shown and a non-zero status reported.
void RunScribingFrame(const std::function<void(int16_t& status)>& strokes);
// One stroke of gZarnScribeStroke with relay 6, message and machining time.
void RunScribingFromDialog();
// One stroke without relay handling (the table switches the relay itself).
void RunScribingTableRow();
// Relay 6, the scribing output, on or off: recorded, then sent.
void SwitchScribingRelay(bool on, int16_t& status);
