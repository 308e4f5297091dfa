// The measuring system's service switch on the controller (command 136).
// While it is on, the newest generation appends the three encoder counters to
// every position report, so the link may count on the longer reports only
// once the controller has taken the switch: the value is kept after the
// command's ACK and ENQ, and on any failure the old value stays.
#pragma once
#include <cstdint>

// Machine thread: sends the switch (1 on, 0 off); gZarnServiceCode takes it
// only when the controller acknowledged it.
void SwitchZarnWegmessService(int16_t wanted, int16_t& err);
