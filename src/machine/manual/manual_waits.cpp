// Waits, the pointer rectangle and the machine error texts of manual control.
#include "machine/manual/manual_waits.h"

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/link/link_env.h"
#include "machine/link/protocol.h"
#include "machine/manual/manual_state.h"
#include "machine/ports.h"
#include "machine/state.h"

namespace {

// Slice of a polling wait: short enough that an answer is seen soon.
constexpr int64_t kSliceMs = 10;
constexpr int64_t kRunModeLimitMs = 1155;

std::string Number(int32_t n) { return std::to_string(n); }

}  // namespace

// Polls gRunModeKey, which is filled in elsewhere while gWaitingForRunModeKey is -1, and leaves
// key at 0 when no answer came.
void WaitForRunModeKey(int16_t& key) {
  LinkClock& clock = ZarnDevices().clock;
  gWaitingForRunModeKey = -1;
  // An answer left over from an earlier wait would end this one after its first slice.
  gRunModeKey = 0;
  key = 0;
  const int64_t end = clock.NowMs() + kRunModeLimitMs;
  while (key == 0 && !ZarnStopRequested()) {
    // Tested only while the latest read was still 0, so an answer that came during the last slice
    // is taken even when the limit has passed.
    if (gStepTimed == -1 && clock.NowMs() > end) break;
    clock.Sleep(kSliceMs);
    key = gRunModeKey;
  }
  gWaitingForRunModeKey = 0;
  ZarnManualView().ClearAsyncKeyStates();
}

void WaitForReturnKey() {
  ManualControlView& view = ZarnManualView();
  LinkClock& clock = ZarnDevices().clock;
  gPauseAnswer = 0;
  view.SetControlText("lblCNC2", LoadResText(texts::kResumeWithReturn));
  view.ClearAsyncKeyStates();
  gWaitingForReturn = -1;
  while (gZarnUserInterrupt != -1 && gPauseAnswer != -1 && !ZarnStopRequested()) clock.Sleep(kSliceMs);
  // Read before gPauseAnswer is cleared below. It looks at the answer alone, so Return wins when
  // an interrupt arrives in the same slice, and the link is then not aborted.
  const bool stopped = gPauseAnswer != -1;
  gWaitingForReturn = 0;
  gPauseAnswer = 0;
  if (stopped)
    AbortZarnLink();
  else
    view.SetControlText("lblCNC2", LoadResText(texts::kCancelWithKeyOrClick));
  view.ClearAsyncKeyStates();
}

CursorClipRect ManualWindowClipRect(int32_t leftTw, int32_t topTw, int32_t widthTw, int32_t heightTw,
                                    int32_t twipsPerPixelX, int32_t twipsPerPixelY) {
  // Sizes are added in twips before the division, which drops fractions. At 15 twips per pixel,
  // left 1500 and width 3000 give 100 and 300, and top 750 gives 50 + 25 = 75. A twips-per-pixel
  // value of 0 or less returns the all-zero rectangle instead of dividing by it.
  CursorClipRect r;
  if (twipsPerPixelX <= 0 || twipsPerPixelY <= 0) return r;
  r.left = leftTw / twipsPerPixelX;
  r.right = (leftTw + widthTw) / twipsPerPixelX;
  r.top = topTw / twipsPerPixelY + 25;
  r.bottom = (topTw + heightTw) / twipsPerPixelY;
  return r;
}

std::string MachineErrorBoxText(int16_t kind, int32_t number, const std::string& title, bool* warning) {
  // Written on every call that passes a pointer, so the caller's earlier value does not survive.
  // The position-unknown box counts as a warning as well as 7 and 8.
  if (warning) *warning = kind == 7 || kind == 8 || kind == kZarnBoxPositionUnknown;
  const std::string n = Number(number);
  switch (kind) {
    case 1: return LoadResText(texts::kStepFailed) + "\n" + FormatResText1(texts::kErrorNumber, n);
    case 2: return LoadResText(texts::kSendCommandFailed) + "\n" + FormatResText1(texts::kErrorNumber, n);
    case 3: return LoadResText(texts::kMoveFailed) + "\n" + FormatResText1(texts::kErrorNumber, n);
    case 4: return LoadResText(texts::kLimitSwitchReached);
    case 5:
      return LoadResText(texts::kMachineNotReadyOrConnected) + "\n" + LoadResText(texts::kCheckAllConnections) + "\n" +
             LoadResText(texts::kMakeSurePowerIsOn);
    case 6:
      return FormatResText1(texts::kDeviceOnPortIsNoZarn, n) + "\n" + LoadResText(texts::kChangePortSetting) + "\n" +
             LoadResText(texts::kOrReplugDevices);
    case 7: return LoadResText(texts::kMachineMemoryMissing) + "\n\n" + LoadResText(texts::kMemoryFunctionsOff);
    case 8: return LoadResText(texts::kMachineMemoryFaulty) + "\n\n" + LoadResText(texts::kMemoryFunctionsOff);
    case kZarnBoxPositionUnknown: return LoadResText(texts::kPositionNotKnown);
    case 101: return LoadResText(texts::kValueOutOfRange);
    default: return title;
  }
}
