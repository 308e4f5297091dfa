// The devices' port and the held question.
#include "core/services/held_inputs.h"

#include "core/ports.h"

namespace {

InputDevices gNoDevices;
constinit Port<InputDevices> gInputDevicesPort("InputDevices", gNoDevices);

}  // namespace

Port<InputDevices>& InputDevicesPort() { return gInputDevicesPort; }
InputDevices& HeldInputs() { return gInputDevicesPort.Get(); }

bool StillHeldOnDevice(int vk) { return HeldInputs().Hold(vk) != DeviceHold::kUp; }

bool ButtonStillHeldOnDevice() {
  return StillHeldOnDevice(kVkLeftButton) || StillHeldOnDevice(kVkSpace);
}
