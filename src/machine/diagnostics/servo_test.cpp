#include "machine/diagnostics/servo_test.h"

#include <vector>

#include "machine/link/commands.h"
#include "machine/link/protocol.h"

std::string ZarnCAxisAlarmText(uint8_t alarm) { return (alarm & 1) ? "Alarm = 1" : "Alarm = 0"; }

bool ReadZarnCAxisAlarm(uint8_t& alarm, int16_t& err) {
  err = 0;
  if (!ZarnCommandAvailable(ZarnCommand::kReadServoAlarm)) {
    err = kZarnMissingFunction;
    return false;
  }
  if (!StartZarnAckRead(ZarnCommand::kReadServoAlarm, err)) return false;
  // The alarm byte, then ACK and the ENQ; a byte that does not come ends the
  // read where it is.
  SendZarnByte(kZarnSyn, err);
  if (err) return false;
  uint8_t b = 0;
  ReceiveZarnByte(b, err, 1);
  if (err) return false;
  SendZarnByte(kZarnAck, err);
  if (err) return false;
  ExpectZarnByte(kZarnEnq, err);
  if (err) return false;
  alarm = b;
  return true;
}

void SendZarnResetOutput(int16_t on, int16_t& err) {
  RunZarnCommand(ZarnCommand::kSwitchResetOutput, {on ? 1.0 : 0.0}, err);
}
