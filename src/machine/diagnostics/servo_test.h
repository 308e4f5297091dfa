// The single commands of the high-power C axis's servo test: servo on/off
// (132) and reset (133) are the link's; the alarm read (134, answered with
// ACK instead of the echo) and the reset output (135) are here.
#pragma once
#include <cstdint>
#include <string>

// "Alarm = 1" when bit 0 of the alarm byte is set, else "Alarm = 0".
std::string ZarnCAxisAlarmText(uint8_t alarm);

// Machine thread: command 134; true with the alarm byte once the exchange
// ended with ENQ. A NAK, a time-out or a stray byte give false.
bool ReadZarnCAxisAlarm(uint8_t& alarm, int16_t& err);

// Machine thread: command 135 with on (1) or off (0) as one byte.
void SendZarnResetOutput(int16_t on, int16_t& err);
