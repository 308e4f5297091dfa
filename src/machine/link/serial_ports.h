// The serial port numbers 1 to 4 (COM1 to COM4) of the settings and the
// devices behind them: a device the settings file names in its section
// [SerialDevices] ("COM1=/dev/serial/by-id/..."), else the devices present
// in their stable order (platform/serial_devices). The one table that manual
// control, the controller link, the machine parameters and the commissioning
// wizard share.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/port.h"
#include "platform/serial_devices.h"

// The serial devices present (the program installs the system's lister).
Port<SerialDeviceLister>& SerialDeviceListerPort();

// The section of the common settings file that names a device per port.
inline constexpr const char* kSerialDevicesSection = "SerialDevices";

// The devices the section names for ports 1 to 4 ("" none).
std::array<std::string, 4> ReadNamedSerialDevices(const std::string& iniPath);

// Maps the ports anew from the devices present now and the settings file,
// before a list shows them or a port opens (any thread: the window thread,
// the idle loop looking for a controller that went).
void RefreshZarnPortDevices();
// The mapping in force (any thread).
std::array<std::string, 4> ZarnPortDevices();

// The device of serial port n: ZARN_SERIAL_DEVICE when it names one (all
// ports lead there), else the mapping's; "" for a port outside 1 .. 4 or a
// port without a device.
std::string ZarnSerialDeviceOf(int16_t port);

// A port list's entry with the device beside the number: "COM 1" becomes
// "COM 1 (/dev/ttyACM0)", or "COM 1 (kein Gerät)".
std::string ZarnPortListEntry(const std::string& entry, int16_t port);

// "" when port n's device is there and may be opened (or n is no port of
// the table); else the message that names the port, the device and why it
// cannot be opened, with what the user can do about it.
std::string ZarnPortProblem(int16_t port);
