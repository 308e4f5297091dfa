// Serial port numbers to devices, their list entries and the messages of a
// port that cannot be opened.
#include "machine/link/serial_ports.h"

#include <cstdlib>
#include <mutex>

#include "core/paths_state.h"
#include "core/text/res_text.h"
#include "core/text/strings.h"
#include "core/text/text_ids.h"
#include "platform/ini_file.h"

namespace {

// The port's target until the program installs the system's lister.
SerialDeviceLister gNoDevices;
constinit Port<SerialDeviceLister> gListerPort("SerialDeviceLister", gNoDevices);

// Guards gMapping, whose index 0 is port 1. Every access below takes it, since any thread may read
// or renew the mapping.
std::mutex gMappingMutex;
std::array<std::string, 4> gMapping;

std::string Number(int16_t port) { return std::to_string(port); }

}  // namespace

Port<SerialDeviceLister>& SerialDeviceListerPort() { return gListerPort; }

// Keys match without regard to case or outer blanks, so " com2 " fills index 1; other keys are
// passed over. For a repeated key the later entry wins, and an empty path gives four empty names.
std::array<std::string, 4> ReadNamedSerialDevices(const std::string& iniPath) {
  std::array<std::string, 4> named;
  if (iniPath.empty()) return named;
  for (const auto& [key, value] : GetPrivateProfileSection(kSerialDevicesSection, iniPath)) {
    const std::string k = UpperAscii(TrimBlanks(key));
    for (size_t i = 0; i < named.size(); ++i)
      if (k == "COM" + std::to_string(i + 1)) named[i] = TrimBlanks(value);
  }
  return named;
}

void RefreshZarnPortDevices() {
  // Listing devices and reading the file happen before the lock is taken, so readers wait only for
  // the assignment.
  const std::array<std::string, 4> ports =
      MapSerialPorts(gListerPort.Get().ListSerialDevices(), ReadNamedSerialDevices(gCommonIniPath));
  std::lock_guard<std::mutex> lock(gMappingMutex);
  gMapping = ports;
}

// Returns a copy made under the lock; a reference could change while the caller reads it.
std::array<std::string, 4> ZarnPortDevices() {
  std::lock_guard<std::mutex> lock(gMappingMutex);
  return gMapping;
}

std::string ZarnSerialDeviceOf(int16_t port) {
  // The range test comes before the environment variable, so port 0 stays without a device even
  // when the variable is set. A variable set to nothing counts as not set.
  if (port < 1 || port > 4) return {};
  if (const char* device = std::getenv("ZARN_SERIAL_DEVICE"); device != nullptr && device[0] != '\0')
    return device;
  std::lock_guard<std::mutex> lock(gMappingMutex);
  return gMapping[static_cast<size_t>(port - 1)];
}

std::string ZarnPortListEntry(const std::string& entry, int16_t port) {
  const std::string device = ZarnSerialDeviceOf(port);
  return FormatResText2(texts::kListEntry, entry, device.empty() ? LoadResText(texts::kNoDevice) : device);
}

// Judges the mapping in force and does not renew it, so RefreshZarnPortDevices belongs before it
// when devices may have changed.
std::string ZarnPortProblem(int16_t port) {
  if (port < 1 || port > 4) return {};
  const std::string device = ZarnSerialDeviceOf(port);
  const std::string nameOne = FormatResText1(texts::kNameADevice, gCommonIniPath);
  if (device.empty()) return FormatResText1(texts::kNoneAttached, Number(port)) + "\n" + nameOne;
  const SerialDeviceCheck check = CheckSerialDevice(device);
  switch (check.state) {
    case SerialDeviceState::kReady:
      return {};
    case SerialDeviceState::kMissing:
      return FormatResText2(texts::kPortDeviceMissing, Number(port), device) + "\n" + nameOne;
    case SerialDeviceState::kNotADevice:
      return FormatResText2(texts::kNotADevice, Number(port), device) + "\n" + nameOne;
    case SerialDeviceState::kNoPermission:
      // Here the device exists and only the rights are lacking, so the advice is about joining the
      // group, not about naming another device.
      return FormatResTextN(texts::kNoPermission, {Number(port), device, check.group}) + "\n" +
             FormatResTextN(texts::kJoinGroup, {check.group, check.group});
  }
  return {};
}
