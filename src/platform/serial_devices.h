// The serial devices of the machine and the port numbers 1 to 4 (COM1 to
// COM4) the program names them by: which devices are present, the stable
// order that gives each a number, and whether a device can be opened.
#pragma once
#include <array>
#include <string>
#include <vector>

// One serial device present now.
struct SerialDeviceInfo {
  // The device node ("/dev/ttyACM0"), or the controller simulator's link.
  std::string path;
  // Its name under /dev/serial/by-id, which stays the same from one plug-in
  // to the next ("" when the device has none).
  std::string stableName;
  bool usb = false;
  bool simulator = false;
};

// The serial devices present. The neutral lister knows none; the program's
// (platform_qt/qt_serial_devices) asks the system.
class SerialDeviceLister {
 public:
  virtual ~SerialDeviceLister() = default;
  virtual std::vector<SerialDeviceInfo> ListSerialDevices() { return {}; }
};

// Port n's device ("" none): named[n - 1] when the settings name one; the
// ports without a name take the present devices that no setting names, in
// this order: USB adapters by their stable names (a controller on USB is the
// usual case, and its by-id name does not depend on the order of plugging
// in), then a running controller simulator, then the other ports by device
// name in numeric order (ttyS2 before ttyS10), which the board offers whether
// or not anything is wired to them.
std::array<std::string, 4> MapSerialPorts(const std::vector<SerialDeviceInfo>& present,
                                          const std::array<std::string, 4>& named);

// The links of a by-id folder ("/dev/serial/by-id"): each link's path with
// the device it leads to (canonical), sorted by link name; empty when the
// folder is missing.
std::vector<std::pair<std::string, std::string>> StableSerialNames(const std::string& byIdFolder);

// Where the controller simulator puts the link to its pseudo-terminal:
// $XDG_RUNTIME_DIR/talvo75-controller-sim, else in the temporary folder
// with the user's number ("talvo75-controller-sim-1000"). The simulator
// holds a lock on the file of the same name with ".lock" behind it while
// it runs.
std::string ControllerSimulatorLinkPath();
// The link when a simulator runs behind it (it holds the lock and the link
// leads to a terminal); "" otherwise, so a link left by a simulator that was
// killed never leads to a pseudo-terminal someone else now has.
std::string RunningControllerSimulator(const std::string& linkPath);

// Whether a device can be opened for reading and writing, and if not, why.
enum class SerialDeviceState { kReady, kMissing, kNoPermission, kNotADevice };
struct SerialDeviceCheck {
  SerialDeviceState state = SerialDeviceState::kReady;
  // kNoPermission: the group that owns the device (on Debian "dialout").
  std::string group;
};
// Looks without opening: opening a serial line can reset the device on it.
SerialDeviceCheck CheckSerialDevice(const std::string& path);
