// The serial devices present, as Qt's serial port info and the system's
// by-id links see them, and the controller simulator when one runs.
#pragma once
#include "platform/serial_devices.h"

class QtSerialDeviceLister final : public SerialDeviceLister {
 public:
  std::vector<SerialDeviceInfo> ListSerialDevices() override;
};
