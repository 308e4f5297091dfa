// The interval relay and the dispenser of the simulation.
#include "sim/relays.h"

#include "drawing/mainwindow/state.h"
#include "sim/displays.h"
#include "sim/moves.h"
#include "sim/sim_clock.h"
#include "sim/state.h"

namespace {

int32_t Now() { return static_cast<int32_t>(TheSimClock().Ticks()); }

// The relay box that shows the interval relay.
int16_t IntervalBox() {
  // The box number is the bit number of the mask, 8 being bit 3; a mask not listed falls back to
  // box 2.
  switch (gSimIntervalMask) {
    case 8: return 3;
    case 16: return 4;
    case 32: return 5;
    default: return 2;
  }
}

void Grey(bool greyed) {
  const int16_t bit = static_cast<int16_t>(1 << IntervalBox());
  EditSimDisplay([&](SimDisplay& d) {
    d.relaysGreyed = static_cast<int16_t>(greyed ? (d.relaysGreyed | bit) : (d.relaysGreyed & ~bit));
  });
}

// Relay bits are inverted: a clear bit means on. With mask 8, RelaysOn turns 255 into 247 and
// RelaysOff brings back 255.
void RelaysOn(int16_t mask) { gSimRelays = static_cast<int16_t>(gSimRelays & (255 - mask)); }
void RelaysOff(int16_t mask) { gSimRelays = static_cast<int16_t>(gSimRelays | mask); }

bool Stopped(int16_t err) { return err != 0 || gSimAbortRequested != 0; }

}  // namespace

void ApplySimIntervalRelay() {
  // The interval relay's switching writes no "M10 O" lines.
  const int16_t keptDin = gSimDinOutput;
  gSimDinOutput = 0;
  // Bit 2 plus the request makes 5 for travel and 6 for working. Each case clears the request bits
  // and leaves by break, so the export flag is put back below.
  switch (gSimMotionMode) {
    case 5:
      gSimMotionMode = static_cast<int16_t>(gSimMotionMode & ~3);
      gSimIntervalPhase = 0;
      RelaysOff(gSimIntervalMask);
      UpdateSimRelayDisplay();
      break;
    case 6:
      gSimIntervalDue = Now() + gSimIntervalOnTime;
      gSimMotionMode = static_cast<int16_t>(gSimMotionMode & ~3);
      // Phase 3 is the on time and phase 2 the off time; phase 0 keeps SimIntervalToggle from
      // switching.
      gSimIntervalPhase = 3;
      RelaysOn(gSimIntervalMask);
      UpdateSimRelayDisplay();
      break;
    default:
      gSimMotionMode = static_cast<int16_t>(gSimMotionMode & ~3);
      gSimIntervalPhase = 0;
      break;
  }
  gSimDinOutput = keptDin;
}

// Switches at most once per call, and counts the next due time from now, not from the missed one.
// With a due time of 1200 and a call at 1500, the off time runs from 1500, so late calls do not
// catch up.
void SimIntervalToggle() {
  const int32_t now = Now();
  if (gSimIntervalPhase == 2) {
    if (now > gSimIntervalDue) {
      gSimIntervalDue = now + gSimIntervalOnTime;
      gSimIntervalPhase = 3;
      RelaysOn(gSimIntervalMask);
      Grey(true);
      SimTrace("interval on");
    }
  } else if (gSimIntervalPhase == 3) {
    if (now > gSimIntervalDue) {
      gSimIntervalDue = now + gSimIntervalOffTime;
      gSimIntervalPhase = 2;
      RelaysOff(gSimIntervalMask);
      Grey(false);
      SimTrace("interval off");
    }
  } else {
    gSimIntervalPhase = 0;
  }
}

void SwitchSimDispenser(int16_t on, int16_t& err) {
  if (on != 0) {
    RelaysOn(gSimDispenseMask);
    UpdateSimRelayDisplay();
    if (gSimDispenseOnPause != 0) SimDwell(gSimDispenseOnPause);
    return;
  }
  // All dispenser bits set means it is already off, so a repeated off does not run the suck-back
  // again. A mask of 0 also returns here.
  if ((gSimRelays & gSimDispenseMask) == gSimDispenseMask) return;
  RelaysOff(gSimDispenseMask);
  UpdateSimRelayDisplay();
  if (gSimSuckBackOn == 0) return;
  if (gSimSuckBackPause != 0) {
    SimDwell(gSimSuckBackPause);
    // Each step that takes time is followed by this check, so an error or abort skips the rest of
    // the sequence.
    if (Stopped(err)) return;
  }
  if (gSimSuckBackLift != 0) {
    // Program Z counts upwards: the tool rises to the lift height.
    SimLinearMove(4, 0, 0, 0, 0, -gSimSuckBackLift, err);
    if (Stopped(err)) return;
  }
  RelaysOn(gSimSuckBackMask);
  UpdateSimRelayDisplay();
  if (gSimSuckBackPulse != 0) {
    SimDwell(gSimSuckBackPulse);
    // Leaving here keeps the suck-back relay's bit clear; the end of the pass in sim_run.cpp sets
    // gSimRelays back to 255.
    if (Stopped(err)) return;
  }
  RelaysOff(gSimSuckBackMask);
  UpdateSimRelayDisplay();
}

void SimTravel() {
  // Keeps bits 2 to 7 and replaces the old request: mode 4 becomes 5 here, and 4 again once
  // applied.
  gSimMotionMode = static_cast<int16_t>((gSimMotionMode & 0xFC) | 1);
  ApplySimIntervalRelay();
}

void SimWorking() {
  gSimMotionMode = static_cast<int16_t>((gSimMotionMode & 0xFC) | 2);
  ApplySimIntervalRelay();
}
