// Serial devices from QSerialPortInfo, named by /dev/serial/by-id.
#include "platform_qt/qt_serial_devices.h"

#include <QSerialPortInfo>
#include <filesystem>

// Walks the ports Qt reports and matches each one's resolved path against the by-id link targets,
// which are read once up front. A running controller simulator is looked up separately and goes
// last.
std::vector<SerialDeviceInfo> QtSerialDeviceLister::ListSerialDevices() {
  const auto stable = StableSerialNames("/dev/serial/by-id");
  std::vector<SerialDeviceInfo> devices;
  for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) {
    SerialDeviceInfo d;
    d.path = port.systemLocation().toStdString();
    // USB adapters carry their vendor's number; the board's ports do not.
    d.usb = port.hasVendorIdentifier();
    // A path that cannot be resolved sets ec instead of throwing; the device is still listed, with
    // no stable name assigned.
    std::error_code ec;
    const std::string canonical = std::filesystem::canonical(d.path, ec).string();
    for (const auto& [link, target] : stable)
      if (!ec && target == canonical) {
        d.stableName = link;
        break;
      }
    devices.push_back(std::move(d));
  }
  if (std::string sim = RunningControllerSimulator(ControllerSimulatorLinkPath()); !sim.empty()) {
    SerialDeviceInfo d;
    d.path = std::move(sim);
    d.simulator = true;
    devices.push_back(std::move(d));
  }
  return devices;
}
