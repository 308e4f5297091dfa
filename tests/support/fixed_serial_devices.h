// A serial device lister whose devices a test sets.
#pragma once
#include <vector>

#include "platform/serial_devices.h"

class FixedSerialDevices final : public SerialDeviceLister {
 public:
  std::vector<SerialDeviceInfo> devices;
  std::vector<SerialDeviceInfo> ListSerialDevices() override { return devices; }
};
