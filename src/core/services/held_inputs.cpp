// The devices' port and the held question.
#include "core/services/held_inputs.h"

#include "core/ports.h"

namespace {

InputDevices gNoDevices;
constinit Port<InputDevices> gInputDevicesPort("InputDevices", gNoDevices);

}  // namespace

Port<InputDevices>& InputDevicesPort() { return gInputDevicesPort; }
InputDevices& HeldInputs() { return gInputDevicesPort.Get(); }

bool StillHeldOnDevice(PressHeldState state, int vk) {
  return HeldInputs().HoldFor(static_cast<uint8_t>(state), vk) != DeviceHold::kUp;
}

bool ButtonStillHeldOnDevice(PressHeldState state) {
  return StillHeldOnDevice(state, kVkLeftButton) || StillHeldOnDevice(state, kVkSpace);
}
