// Opening manual control: the serial device of the port setting, the
// connection on the machine thread, and the boxes that say why the window
// does not open (no controller, a foreign device) or what it lacks (memory).
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

class ZarnMachineThread;

// The one table of serial ports 1 .. 4 (COM1 .. COM4) to devices, shared by
// manual control, the controller link and the commissioning wizard. Our
// defaults: the first two USB serial adapters, then the first two serial
// ports of the board. Writable for a machine that sits elsewhere (and tests).
std::array<std::string, 4>& ZarnPortDevices();
// The device of serial port n: ZARN_SERIAL_DEVICE when it names one, else the
// table's row; the empty text for a port outside 1 .. 4.
std::string ZarnSerialDeviceOf(int16_t port);
// Machine thread: opens the port at the line speed the controller answers
// and connects; returns gZarnConnected.
int16_t ConnectForManualControl();
// Window thread, after the connection: the boxes of kinds 5, 6, 7 and 8.
// True when the window may open.
bool CheckConnectionForManualControl(int16_t connected);
// Window thread: connects on the machine thread and, back on the window
// thread, shows the boxes; show runs only when the window may open. 0 when
// the machine thread took the job, -32768 when another job runs.
int16_t StartManualControl(ZarnMachineThread& machine, std::function<void()> show);
