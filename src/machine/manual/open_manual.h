// Opening manual control: the serial device of the port setting, the
// connection on the machine thread, and the boxes that say why the window
// does not open (no controller, a foreign device) or what it lacks (memory).
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "machine/link/serial_ports.h"

class ZarnMachineThread;

// Machine thread: opens the port at the line speed the controller answers
// and connects; returns gZarnConnected, or -32768 when a stop ended it.
int16_t ConnectForManualControl();
// Window thread, after the connection: the boxes of kinds 5, 6, 7 and 8.
// Without a connection, a port whose device is missing or may not be opened
// says so (which device, and why) in place of the box of kind 5. True when
// the window may open.
bool CheckConnectionForManualControl(int16_t connected);
// Window thread: maps the ports anew, connects on the machine thread and,
// back on the window thread, shows the boxes; show runs only when the window
// may open. While the connection is made the status bar says to wait and
// that a key or click stops it (a stop request ends it without a box);
// ended runs when it is over, either way. 0 when the machine thread took
// the job, -32768 when another job runs. After the connection the
// machining-time totals start from 0 on the newest generation.
int16_t StartManualControl(ZarnMachineThread& machine, std::function<void()> show,
                           std::function<void()> ended = {});
// The same connection and boxes for the drilling mode, which keeps the
// machining-time totals.
int16_t StartControllerConnection(ZarnMachineThread& machine, std::function<void()> show,
                                  std::function<void()> ended = {});
