// Opening manual control.
#include "machine/manual/open_manual.h"

#include <cstdlib>

#include "core/text/res_text.h"
#include "machine/link/connection.h"
#include "machine/link/link_env.h"
#include "machine/machine_thread.h"
#include "machine/ports.h"
#include "machine/state.h"

std::array<std::string, 4>& ZarnPortDevices() {
  static std::array<std::string, 4> devices{"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyS0", "/dev/ttyS1"};
  return devices;
}

std::string ZarnSerialDeviceOf(int16_t port) {
  if (port < 1 || port > 4) return {};
  if (const char* device = std::getenv("ZARN_SERIAL_DEVICE"); device != nullptr && device[0] != '\0')
    return device;
  return ZarnPortDevices()[static_cast<size_t>(port - 1)];
}

int16_t ConnectForManualControl() {
  const std::string device = ZarnSerialDeviceOf(gSerialPort);
  // A port number outside the table is no line to open.
  if (device.empty()) {
    gZarnConnected = 0;
    return gZarnConnected;
  }
  ZarnSerialPort& serial = ZarnSerial();
  serial.Close();
  serial.SetCommPort(device);
  gZarnVersionCode = -1;
  DetectZarnBaudRate();
  return gZarnConnected;
}

bool CheckConnectionForManualControl(int16_t connected) {
  ManualControlView& view = ZarnManualView();
  if (connected == 0) {
    view.ShowMachineErrorBox(5, 0, LoadResText(3036));
    view.ReleaseCursorClip();
    return false;
  }
  if (connected == 2) {
    view.ShowMachineErrorBox(6, gSerialPort, LoadResText(3037));
    view.ReleaseCursorClip();
    return false;
  }
  if (gZarnMemoryState == 1) view.ShowMachineErrorBox(7, 0, LoadResText(3038));
  if (gZarnMemoryState == 2) view.ShowMachineErrorBox(8, 0, LoadResText(3038));
  return true;
}

int16_t StartManualControl(ZarnMachineThread& machine, std::function<void()> show) {
  return machine.StartJob([] { return ConnectForManualControl(); },
                          [show = std::move(show)](int16_t connected) {
                            if (CheckConnectionForManualControl(connected)) show();
                          });
}
