#include "machine/diagnostics/servo_test.h"

#include <vector>

#include "machine/link/commands.h"

std::string ZarnCAxisAlarmText(uint8_t alarm) { return (alarm & 1) ? "Alarm = 1" : "Alarm = 0"; }

bool ReadZarnCAxisAlarm(uint8_t& alarm, int16_t& err) {
  std::vector<uint8_t> data;
  RunZarnReadCommand(134, data, err, 1);
  if (err != 0 || data.size() != 1) return false;
  alarm = data[0];
  return true;
}

void SendZarnResetOutput(int16_t on, int16_t& err) { RunZarnCommand(135, {on ? 1.0 : 0.0}, err); }
