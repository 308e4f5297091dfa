// The handshake again after CAN, and what a restarted controller is given
// back: its axis positions, its travel and the ramps.
#include <cmath>
#include <initializer_list>

#include "machine/link/protocol.h"
#include "machine/link/transport.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "startup/state.h"

// Restarts the dialogue with a DC1 and lets the controller's first answer byte choose the path: an
// ACK needs only its ENQ, a CAN leads to the emergency-stop alert or a position report, and an ESC
// with an accepted code means the host must restore the controller's state. That restore runs in a
// fixed order, positions, travel, then ramps, and the first nonzero status skips the rest and is
// what the caller gets. Each of the two uploads defined here sends a command, a run of 24-bit
// values whose number and unit depend on the controller generation, and then waits for ACK and
// ENQ.
void ResyncZarnLink(int16_t& status) {
  status = 0;
  // Bytes left from the broken dialogue would otherwise be read as the answer to the DC1.
  ClearZarnIoBuffers();
  SendZarnByte(kZarnDc1, status);
  if (status) return;
  uint8_t reply = 0;
  ReceiveZarnByte(reply, status, 1);
  if (status) return;
  switch (reply) {
    case kZarnAck:
      ExpectZarnByte(kZarnEnq, status);
      return;
    case kZarnCan: {
      SendZarnByte(kZarnEnq, status);
      if (status) return;
      uint8_t second = 0;
      ReceiveZarnByte(second, status, 1);
      if (status) return;
      if (second == kZarnAck) {
        // The emergency-stop switch is pressed.
        ShowZarnEmergencyStopAlert(status);
        status = kZarnEmergencyStopped;
      } else if (second == kZarnCan) {
        // The space that announces the report is consumed here, so the report reader starts behind
        // it, as in the motion wait.
        uint8_t third = 0;
        ReceiveZarnByte(third, status, 1);
        if (status) return;
        if (third == kZarnSpace)
          ReadZarnPositionReport(status);
        else
          status = kZarnProtocolError;
      }
      return;
    }
    case kZarnEsc: {
      uint8_t code = 0;
      ReceiveZarnByte(code, status, 1);
      if (status) return;
      // The ENQ is taken before the code is judged, so a refused code leaves no ENQ behind to be
      // read as a later answer.
      ExpectZarnByte(kZarnEnq, status);
      if (status) return;
      if (code != 1 && code != 3 && code != 5 && code != 7) {
        status = kZarnProtocolError;
        return;
      }
      // The controller has restarted: give it back its state.
      SetZarnAxisPositions(status);
      if (status == 0) UploadZarnTravelLimits(status);
      if (status == 0 && ZarnHas(kCapIntermediate)) {
        ZarnUploads().SendZarnBitMask239(gTurnRampIndex, status);
        if (status == 0) ZarnUploads().UploadZarnRampTable(gMoveRampIndex, status);
      }
      return;
    }
    default:
      status = kZarnProtocolError;
      return;
  }
}

namespace {

// Position in hundredths of a millimetre to motor steps, rounded half up.
int32_t InSteps(int32_t hundredths, int axis) {
  // With 2 hundredths per step, 5 gives floor(3.0) = 3 steps and -5 gives floor(-2.0) = -2: halves
  // go towards plus infinity on both sides of zero.
  return static_cast<int32_t>(
      std::floor(static_cast<double>(hundredths) / gAxisTravelPerStep[static_cast<size_t>(axis)] + 0.5));
}

// Stops at the first value that fails, so the callers must not wait for an ACK after a nonzero
// status.
void SendValues24(std::initializer_list<int32_t> values, int16_t& status) {
  for (int32_t v : values) {
    SendZarnInt24(v, status);
    if (status) return;
  }
}

}  // namespace

// ---- Uploads that restore a restarted controller ------------------------------

void SetZarnAxisPositions(int16_t& status) {
  SendZarnCommand(ZarnCommand::kSetAxisPositions, kZarnSyn, status, 1);
  if (status) return;
  const auto& p = gZarnMachinePos;
  // The branch fixes both the length and the unit: the newest form is five values, 15 bytes, with
  // only the first three turned into steps.
  if (ZarnIsNewest())
    SendValues24({InSteps(p[0], 0), InSteps(p[1], 1), InSteps(p[2], 2), p[3], p[4]}, status);
  else if (ZarnHas(kCapIntermediate))
    SendValues24({InSteps(p[0], 0), InSteps(p[1], 1), InSteps(p[2], 2), p[3]}, status);
  else if (ZarnHas(kCapGeneration108))
    SendValues24({InSteps(p[0], 0), InSteps(p[1], 1), InSteps(p[2], 2)}, status);
  else if (ZarnHas(kCapFourthAxis))
    SendValues24({p[0], p[1], p[2], p[3]}, status);
  else
    SendValues24({p[0], p[1], p[2]}, status);
  if (status) return;
  ExpectZarnByte(kZarnAck, status);
  if (status == 0) ExpectZarnByte(kZarnEnq, status);
}

void UploadZarnTravelLimits(int16_t& status) {
  SendZarnCommand(ZarnCommand::kUploadTravelLimits, kZarnSyn, status, 1);
  if (status) return;
  const auto& t = gZarnAxisTravel;
  const bool endSwitchByte = ZarnHas(kCapEndSwitchByte);
  if (ZarnIsNewest()) {
    // Each travel is preceded by a zero, which makes ten values, 30 bytes.
    SendValues24({0, InSteps(t[0], 0), 0, InSteps(t[1], 1), 0, InSteps(t[2], 2), 0, t[3], 0, t[4]},
                 status);
    if (status == 0 && endSwitchByte) SendZarnByte(gReferenceDirections & 0xFF, status);
  } else if (ZarnHas(kCapIntermediate)) {
    SendValues24({InSteps(t[0], 0), InSteps(t[1], 1), InSteps(t[2], 2), t[3]}, status);
    if (status == 0 && endSwitchByte) SendZarnByte(gReferenceDirections & 0xFF, status);
  } else if (ZarnHas(kCapFourthAxis)) {
    SendValues24({t[0], t[1], t[2], t[3]}, status);
  } else if (ZarnHas(kCapGeneration108)) {
    SendValues24({InSteps(t[0], 0), InSteps(t[1], 1), InSteps(t[2], 2)}, status);
  } else {
    SendValues24({0, t[0], 0, t[1], 0, t[2]}, status);
  }
  if (status) return;
  ExpectZarnByte(kZarnAck, status);
  if (status == 0) ExpectZarnByte(kZarnEnq, status);
}
