// Connection and controller identification.
#include "machine/link/connection.h"

#include <cmath>

#include "core/text/res_text.h"
#include "startup/state.h"
#include "machine/link/link_services.h"
#include "machine/link/protocol.h"
#include "machine/link/reports.h"
#include "machine/link/transport.h"
#include "machine/state.h"

namespace {

// Position in hundredths of a millimetre to motor steps, rounded half up.
int32_t InSteps(int32_t hundredths, int axis) {
  return static_cast<int32_t>(
      std::floor(static_cast<double>(hundredths) / gAxisTravelPerStep[static_cast<size_t>(axis)] + 0.5));
}

void SendValues24(std::initializer_list<int32_t> values, int16_t& status) {
  for (int32_t v : values) {
    SendZarnInt24(v, status);
    if (status) return;
  }
}

// Step 5.4 of the handshake (also after a restart): the drive uploads of the
// newest generation.
void UploadNewestDriveParameters(int16_t& status) {
  ZarnConnectionUploads& up = ZarnUploads();
  up.UploadZarnRampTable(gMoveRampIndex, status);
  if (status == 0) up.UploadZarnCAxisServo(status);
  if (status == 0) up.UploadZarnEndSwitches(status);
  if (status == 0) up.UploadZarnEndLevels(status);
  if (status == 0) up.UploadZarnMeasureSystem(status);
  if (status == 0) up.UploadZarnHighPowerCAxisType(status);
}

void UploadRampsOfCapability4(int16_t& status) {
  ZarnUploads().SendZarnBitMask239(gTurnRampIndex, status);
  if (status == 0) ZarnUploads().UploadZarnRampTable(gMoveRampIndex, status);
}

void AfterHandshake(int16_t& status) {
  ZarnConnectionUploads& up = ZarnUploads();
  if (ZarnIsNewest()) {
    up.UploadZarnAxisConfig(status);
    if (status == 0) up.QueryZarnCAxis(status);
  }
  if (status == 0) UploadZarnTravelLimits(status);
  if (status) return;
  if (ZarnHas(4))
    UploadRampsOfCapability4(status);
  else if (ZarnIsNewest())
    UploadNewestDriveParameters(status);
}

void AfterRestart(uint8_t code, int16_t& status) {
  ZarnConnectionUploads& up = ZarnUploads();
  switch (code & 7) {
    case 1:
    case 3:
    case 5:
    case 7:
      QueryZarnVersion();
      if (ZarnIsNewest()) {
        up.UploadZarnAxisConfig(status);
        if (status == 0) up.QueryZarnCAxis(status);
        if (status == 0) ResetZarnMachiningTime(status);
      }
      if (status == 0) SetZarnAxisPositions(status);
      if (status == 0 && ZarnIsNewest()) up.PresetZarnEncoderCounters(status);
      if (status == 0) UploadZarnTravelLimits(status);
      if (status) return;
      if (ZarnHas(4)) {
        UploadRampsOfCapability4(status);
        if (status == 0 && ZarnHas(0x100 | 0x400)) {
          if (!(code & 8)) {
            gZarnMemoryState = 1;
            gZarnFeatureFlags &= ~(0x100 | 0x400);
          } else if (code & 16) {
            gZarnMemoryState = 2;
            gZarnFeatureFlags &= ~(0x100 | 0x400);
          }
        }
      } else if (ZarnIsNewest()) {
        UploadNewestDriveParameters(status);
      }
      return;
    case 2: {
      uint8_t b = 0;
      ReceiveZarnByte(b, status, 1);
      if (status == 0 && b == kZarnEsc) ReadZarnStatusAfterEscape(status);
      return;
    }
    default:
      return;
  }
}

}  // namespace

int32_t ZarnFlagsOfVersion(int32_t code) {
  switch (code) {
    case 102: return 0x0001;
    case 103: return 0x0002;
    case 104: return 0x0003;
    case 105: return 0x0007;
    case 106: return 0x0017;
    case 107: return 0x001F;
    case 108: return 0x0020;
    case 109: return 0x0057;
    case 110: return 0x0097;
    case 111: return 0x00D7;
    case 112: return 0x0317;
    case 200: return 0x0617;
    case 201: return 0x0697;
    case 210: return 0x0E17;
    case 211: return 0x0E97;
    case 220: return 0x1E17;
    case 221: return 0x1E97;
    default: break;
  }
  if (code >= 500 && code <= 599) return 0x3E83;
  if (code >= 600 && code <= 699) return 0x7E83;
  return 0;
}

bool MatchesZarnSlaveVersion(uint16_t word) {
  return word == 0 || (word & 0xFF) == gZarnMasterVersion[0];
}

void QueryZarnVersion() {
  gZarnVersionCode = 0;
  gZarnFeatureFlags = 0;
  // The version query runs only for controller tables of the small kinds,
  // those whose first TablePara value is 8 or less.
  if (gSerialPort > 8) return;
  int16_t st = 0;
  SendZarnByte(254, st);
  if (st) return;
  uint8_t reply = 0;
  ReceiveZarnByte(reply, st, 1);
  if (st) return;
  if (reply == kZarnAck) {
    uint8_t a = 0, b = 0;
    SendZarnByte(kZarnSyn, st);
    if (st == 0) ReceiveZarnByte(a, st, 1);
    if (st == 0) ReceiveZarnByte(b, st, 1);
    if (st == 0) SendZarnByte(kZarnAck, st);
    if (st == 0) ExpectZarnByte(kZarnEnq, st);
    if (st) return;
    gZarnVersionCode = static_cast<int16_t>(a * 100 + b);
    gZarnFeatureFlags = ZarnFlagsOfVersion(gZarnVersionCode);
  } else {
    if (reply == kZarnNak) ExpectZarnByte(kZarnEnq, st);
    return;
  }
  if (!ZarnIsNewest()) return;

  uint8_t block[20] = {};
  SendZarnByte(249, st);
  if (st) return;
  uint8_t ignored = 0;
  ReceiveZarnByte(ignored, st, 1);
  if (st == 0) SendZarnByte(kZarnSyn, st);
  for (int i = 0; i < 20 && st == 0; ++i) ReceiveZarnByte(block[i], st, 1);
  if (st == 0) SendZarnByte(kZarnAck, st);
  if (st == 0) ExpectZarnByte(kZarnEnq, st);
  gZarnMasterVersion = {block[0], block[1]};
  gZarnHardwareVersion = {block[2], block[3]};
  if (st) return;
  for (int i = 0; i < 8; ++i) {
    const uint8_t low = block[4 + 2 * i], high = block[5 + 2 * i];
    gZarnSlaveVersions[i] = low == 255 ? 0 : static_cast<uint16_t>(high * 256 + low);
  }
}

void SetZarnAxisPositions(int16_t& status) {
  SendZarnCommand(45, kZarnSyn, status, 1);
  if (status) return;
  const auto& p = gZarnMachinePos;
  if (ZarnIsNewest())
    SendValues24({InSteps(p[0], 0), InSteps(p[1], 1), InSteps(p[2], 2), p[3], p[4]}, status);
  else if (ZarnHas(4))
    SendValues24({InSteps(p[0], 0), InSteps(p[1], 1), InSteps(p[2], 2), p[3]}, status);
  else if (ZarnHas(0x20))
    SendValues24({InSteps(p[0], 0), InSteps(p[1], 1), InSteps(p[2], 2)}, status);
  else if (ZarnHas(1))
    SendValues24({p[0], p[1], p[2], p[3]}, status);
  else
    SendValues24({p[0], p[1], p[2]}, status);
  if (status) return;
  ExpectZarnByte(kZarnAck, status);
  if (status == 0) ExpectZarnByte(kZarnEnq, status);
}

void UploadZarnTravelLimits(int16_t& status) {
  SendZarnCommand(52, kZarnSyn, status, 1);
  if (status) return;
  const auto& t = gZarnAxisTravel;
  const bool endSwitchByte = ZarnHas(0x800);
  if (ZarnIsNewest()) {
    SendValues24({0, InSteps(t[0], 0), 0, InSteps(t[1], 1), 0, InSteps(t[2], 2), 0, t[3], 0, t[4]},
                 status);
    if (status == 0 && endSwitchByte) SendZarnByte(gReferenceDirections & 0xFF, status);
  } else if (ZarnHas(4)) {
    SendValues24({InSteps(t[0], 0), InSteps(t[1], 1), InSteps(t[2], 2), t[3]}, status);
    if (status == 0 && endSwitchByte) SendZarnByte(gReferenceDirections & 0xFF, status);
  } else if (ZarnHas(1)) {
    SendValues24({t[0], t[1], t[2], t[3]}, status);
  } else if (ZarnHas(0x20)) {
    SendValues24({InSteps(t[0], 0), InSteps(t[1], 1), InSteps(t[2], 2)}, status);
  } else {
    SendValues24({0, t[0], 0, t[1], 0, t[2]}, status);
  }
  if (status) return;
  ExpectZarnByte(kZarnAck, status);
  if (status == 0) ExpectZarnByte(kZarnEnq, status);
}

void ResetZarnMachiningTime(int16_t& status) {
  if (!ZarnIsNewest()) return;
  ZarnUploads().ClearZarnMachiningTime(status);
  ZarnManualView().ShowMachiningTime(0);
}

void ConnectZarnController() {
  ManualControlView& view = ZarnManualView();
  if (gZarnAlwaysOpenManual) {
    // The manual window may open, but nothing runs and the window says so.
    gZarnFeatureFlags = 0x2601;
    gZarnConnected = 2;
    view.ShowMachineMessage(3);
    return;
  }
  if (!OpenUsbHidDevice(kZarnUsbVendorId, kZarnUsbProductId, 1, LoadResText(9001)))
    gZarnUsbHandle = {0, 0};

  int16_t status = 0;
  gZarnMemoryState = 0;
  SendZarnByte(kZarnDc1, status);
  uint8_t reply = 0;
  if (status == 0) ReceiveZarnByte(reply, status, 1);
  if (status == 0) {
    switch (reply) {
      case kZarnAck:
        ExpectZarnByte(kZarnEnq, status);
        gZarnJogKey = 0;
        if (status) break;
        QueryZarnVersion();
        // Stops anything the controller still runs.
        SendZarnByteCheckReply(kZarnEsc, status);
        if (status == 0) AfterHandshake(status);
        break;
      case kZarnCan:
        QueryZarnVersion();
        ResyncZarnLink(status);
        break;
      case kZarnEsc: {
        // The controller has restarted.
        uint8_t code = 0;
        ReceiveZarnByte(code, status, 1);
        if (status == 0) ExpectZarnByte(kZarnEnq, status);
        if (status == 0) AfterRestart(code, status);
        break;
      }
      default:
        status = 1;
        break;
    }
  }

  if (status) {
    gZarnConnected = 0;
    if (gZarnManualWindowOpen == 1) gZarnLinkUp = 0;
    if (gZarnManualActive) {
      AbortZarnLink();
      view.DisableManualControls(2);
      view.ShowMachineMessage(3);
      gZarnManualActive = 0;
    }
    return;
  }
  // Every generation that completed the handshake may run programs; the
  // newest only with the hardware that says it is ready.
  if (ZarnIsNewest())
    gZarnConnected = gZarnHardwareVersion[0] == 2 ? -1 : 2;
  else
    gZarnConnected = -1;
  int16_t st = 0;
  SendZarnByteCheckReply(kZarnEsc, st);
  if (st) gZarnConnected = 2;
}
