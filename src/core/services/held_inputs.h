// The states a press sets and its release clears, and the question each of
// them asks the keyboard and the mouse before it counts a key as held.
#pragma once
#include <array>
#include <cstdint>

#include "platform/input_devices.h"

// The devices in force (installed through InputDevicesPort(), core/ports.h).
InputDevices& HeldInputs();

// Every state of the program that a press sets and its release clears.
// Each one asks StillHeldOnDevice under its own value before it trusts its
// mark, so a new one cannot hold a key without a value here, and the tests
// take a row per value (docs/tests.md says where).
enum class PressHeldState : uint8_t {
  kUserAbortKey,        // Escape or the right button held: the stop of long computations
  kManualKeySnapshot,   // a key of the manual windows held, read by a running jog
  kManualMouseJog,      // a jog button of the manual windows held with the left button
  kManualRepeatFilter,  // the key that started a job, whose repeats are no stop of it
  kManualPollLatch,     // the stop watch's mouse buttons and arrow keys down now
  kView3DRibbon,        // a turn or zoom button of the 3D view held, repeated by its timer
  kSurfaceViewRibbon,   // the same of the surface view
  kOpenGlViewRibbon,    // the same of the OpenGL view
};
struct PressHeldRow {
  PressHeldState state;
  const char* name;
};
inline constexpr std::array<PressHeldRow, 8> kPressHeldStates{{
    {PressHeldState::kUserAbortKey, "UserAbortKey"},
    {PressHeldState::kManualKeySnapshot, "ManualKeySnapshot"},
    {PressHeldState::kManualMouseJog, "ManualMouseJog"},
    {PressHeldState::kManualRepeatFilter, "ManualRepeatFilter"},
    {PressHeldState::kManualPollLatch, "ManualPollLatch"},
    {PressHeldState::kView3DRibbon, "View3DRibbon"},
    {PressHeldState::kSurfaceViewRibbon, "SurfaceViewRibbon"},
    {PressHeldState::kOpenGlViewRibbon, "OpenGlViewRibbon"},
}};

// Whether a key or button whose press was seen may still count as held, for
// the state that holds it: false only when the device says it is up now (its
// release went where the program could not see it); with no word from the
// device the events decide.
bool StillHeldOnDevice(PressHeldState state, int vk);
// A toolbar button held down, by the left mouse button or by Space on the
// focused button (either may hold it).
bool ButtonStillHeldOnDevice(PressHeldState state);
