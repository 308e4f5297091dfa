// The relays that follow the simulated tool: the interval relay (off while
// the tool travels, pulsing with its on and off times while it works) and
// the dispenser with its suck-back sequence; and the timed waits they and
// the M30 dwell make.
#pragma once
#include <cstdint>

// Applies the travel (1) or working (2) request in bits 0-1 of
// gSimMotionMode; bit 2 set: the interval relay follows the tool.
void ApplySimIntervalRelay();
// The interval relay's toggle at the start of every simulated move.
void SimIntervalToggle();
// on != 0: the dispenser on (and its pause); 0: off, then the suck-back
// sequence. err is the caller's result code, passed to the lift move.
void SwitchSimDispenser(int16_t on, int16_t& err);

// A pause of ticks × 55 ms (the dispenser's); "M30 P" when the run exports.
void SimDwell(int32_t ticks);
// The M30 dwell of ms milliseconds with the remaining time shown.
void SimWaitCountdown(int32_t ms);

// The motion class requests of the translator: travel (1) or working (2)
// set into gSimMotionMode, then applied to the interval relay.
void SimTravel();
void SimWorking();
