/*
 * Sends the low byte of wanted and, if err stays 0, records the whole value.
 */
#include "machine/diagnostics/wegmess_service.h"

#include "machine/link/commands.h"
#include "machine/state.h"

void SwitchZarnWegmessService(int16_t wanted, int16_t& err) {
  RunZarnCommand(ZarnCommand::kMeasuringService, {static_cast<double>(wanted & 0xFF)}, err);
  if (err == 0) gZarnServiceCode = wanted;
}
