// The M words of typed blocks: spindle, relays and analogue output, tool
// change, depth control, tool length, reference run and the service
// windows. Most take one address token at most and hand the work to the
// link's routines; the window's relay boxes and spindle fields type them too.
#include <cmath>
#include <string_view>

#include "core/text/number_format.h"
#include "machine/digitise/digitise.h"
#include "machine/link/capabilities.h"
#include "machine/link/memory_dump.h"
#include "machine/link/outputs.h"
#include "machine/link/spindle.h"
#include "machine/manual/manual_host.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/mdi_block.h"
#include "machine/manual/zero_points.h"
#include "machine/ports.h"
#include "machine/probe/tool_length.h"
#include "machine/run/din_state.h"
#include "machine/spool/spool_state.h"
#include "machine/toolchange/tool_change.h"

namespace mdi {
namespace {

constexpr int16_t kTooFew = 23;

const std::string& Word(const Block& b, int i) { return b.tokens.words[static_cast<size_t>(i)]; }

// The S rule of the spindle axis: valid (18), whole part 1..gSpindleValueMax (19).
bool SpindleSpeed(const std::string& w, int16_t& speed, int16_t& err) {
  float v = 0;
  if (!NumberOf(w, v, kMdiNotAllowed, err)) return false;
  const double n = std::floor(v);
  if (n < 1 || n > gSpindleValueMax) {
    err = kMdiOutOfRange;
    return false;
  }
  speed = static_cast<int16_t>(n);
  return true;
}

void StartSpindleAxis(const std::string& w, bool clockwise, int16_t& err) {
  int16_t s = 0;
  if (!SpindleSpeed(w, s, err)) return;
  SetZarnSpindle(s, clockwise ? 0 : 255, err);
  ZarnManualView().ShowTurningFeedRate(s);
}

void SpindleOff(const Block& b, int16_t& err) {
  if (Lathe() || b.tokens.count > 1) {
    err = Lathe() ? kMdiNotAllowed : kMdiTooManyTokens;
    return;
  }
  const char letter = b.tokens.count == 0 ? 'U' : LetterOf(Word(b, 1));
  if (letter == 'U') {
    if (!ZarnUAxisUsable()) {
      err = kMdiNotAllowed;
      return;
    }
    StopZarnSpindle(err);
    ZarnManualView().ShowTurningFeedRate(gSpindleValueS);
  } else if (letter == 'C' && ZarnIsNewest()) {
    int16_t on = 0, direction = 0;
    int32_t speed = 0;
    SetZarnSpindleState(on, direction, speed, err);
    ZarnManualView().ShowSpindlePositionField();
  } else {
    err = kMdiNotAllowed;
  }
}

void SpindleOn(const Block& b, bool clockwise, int16_t& err) {
  if (Lathe()) {
    err = kMdiNotAllowed;
    return;
  }
  const int16_t n = b.tokens.count;
  if (!ZarnIsNewest()) {
    if (!ZarnUAxisUsable()) err = kMdiNotAllowed;
    else if (n == 0) err = kTooFew;
    else if (n > 1) err = kMdiTooManyTokens;
    else if (LetterOf(Word(b, 1)) != 'S') err = kMdiNotAllowed;
    else StartSpindleAxis(Word(b, 1), clockwise, err);
    return;
  }
  if (n == 0) {
    err = kTooFew;
  } else if (n > 2) {
    err = kMdiTooManyTokens;
  } else if (n == 1) {
    if (ZarnUAxisUsable() && LetterOf(Word(b, 1)) == 'S') StartSpindleAxis(Word(b, 1), clockwise, err);
    else err = kMdiNotAllowed;
  } else if (LetterOf(Word(b, 1)) == 'U') {
    if (ZarnUAxisUsable() && LetterOf(Word(b, 2)) == 'S') StartSpindleAxis(Word(b, 2), clockwise, err);
    else err = kMdiNotAllowed;
  } else if (LetterOf(Word(b, 1)) == 'C') {
    // The C axis run as a spindle; the number behind C is not read.
    float v = 0;
    if (LetterOf(Word(b, 2)) != 'S' || !NumberOf(Word(b, 2), v, kMdiNotAllowed, err)) {
      err = kMdiNotAllowed;
      return;
    }
    int32_t speed = Round(static_cast<double>(v) * 100);
    if (speed < gCSpindleSpeedMin || speed > gCSpindleSpeedMax) {
      err = kMdiOutOfRange;
      return;
    }
    int16_t on = 1;
    int16_t direction = clockwise ? 0 : 1;
    gCSpindleDirection = direction;
    gCSpindleSpeed = speed;
    SetZarnSpindleState(on, direction, speed, err);
    ManualControlView& view = ZarnManualView();
    view.SetControlText("lblCKoord", "---.--");
    view.SetControlText("sidbSpindlePos", "---.--");
    view.SetControlText("Label3.Enabled", "0");
  } else {
    err = kMdiNotAllowed;
  }
}

// One token with the wanted letter at most (24 for more, 18 for none or
// another letter), and its number (18 when invalid).
bool OneToken(const Block& b, char letter, float& v, int16_t& err) {
  if (b.tokens.count > 1) err = kMdiTooManyTokens;
  else if (b.tokens.count == 0 || LetterOf(Word(b, 1)) != letter) err = kMdiNotAllowed;
  else NumberOf(Word(b, 1), v, kMdiNotAllowed, err);
  return err == 0;
}

void SpindleSpeedMask(const Block& b, int16_t& err) {
  if (Lathe() || !ZarnUAxisUsable()) err = kMdiNotAllowed;
  else if (b.tokens.count == 0) err = kTooFew;
  else if (b.tokens.count > 1) err = kMdiTooManyTokens;
  else if (LetterOf(Word(b, 1)) != 'R') err = kMdiNotAllowed;
  if (err) return;
  float v = 0;
  if (!NumberOf(Word(b, 1), v, kMdiNotAllowed, err)) return;
  const double r = std::floor(v);
  if (r < 1 || r > 10) {
    err = kMdiOutOfRange;
    return;
  }
  SendZarnBitMask239(static_cast<int16_t>(r - 1), err);
}

void ToolChangeWord(const Block& b, int16_t& err) {
  if (gToolChangerOn != -1 && gToolCorrectionMemoryOn != -1) {
    err = kMdiNotAllowed;
    return;
  }
  float v = 0;
  if (!OneToken(b, 'T', v, err)) return;
  const double t = std::floor(v);
  if (t < 0 || t > 20) {
    err = kMdiOutOfRange;
    return;
  }
  ChangeTool(static_cast<int16_t>(t), err);
}

void SwitchSpindleRelay(bool on, int16_t& err) {
  if (on && gZarnSpindleAxisOn != 0) return;  // the spindle axis runs: nothing happens
  if (!ZarnIsNewest()) {
    SendZarnSpindleSwitch236(on ? -1 : 0, err);
    return;
  }
  SetZarnRelay(7, on);
  if (on) gZarnOutputFlags = static_cast<int16_t>(gZarnOutputFlags & ~64);
  else gZarnOutputFlags = static_cast<int16_t>(gZarnOutputFlags | 64);
  SendZarnOutputState(err);
  gZarnSpindleOn = on ? -1 : 0;
}

void OutputWord(const Block& b, int16_t& err) {
  float v = 0;
  if (!OneToken(b, 'O', v, err)) return;
  const auto n = static_cast<int16_t>(std::floor(v));
  const int32_t state = Round((static_cast<double>(v) - n) * 100);
  if (state != 0 && state != 10) {
    err = kMdiOutOfRange;
    return;
  }
  if (n < 1 || n > (ZarnIsNewest() ? 8 : 7)) {
    err = kMdiOutOfRange;
    return;
  }
  const bool on = state == 10;
  if (n == 7) {
    SwitchSpindleRelay(on, err);
    return;
  }
  SetZarnRelay(n, on);
  const auto bit = static_cast<int16_t>(1 << (n - 1));
  if (on) gZarnOutputFlags = static_cast<int16_t>(gZarnOutputFlags & ~bit);
  else gZarnOutputFlags = static_cast<int16_t>(gZarnOutputFlags | bit);
  SendZarnOutputState(err);
}

void AllOutputsOff(const Block& b, int16_t& err) {
  if (!NoTokens(b, err)) return;
  gZarnOutputFlags = 255;
  gZarnSpindleOn = 0;
  SendZarnOutputState(err);
  SwitchOffAllZarnRelays();
  if (err == 0 && ZarnHas(kCapSpindleCommand)) SendZarnSpindleSwitch236(0, err);
}

void AnalogueOutput(const Block& b, int16_t& err) {
  float v = 0;
  if (!OneToken(b, 'U', v, err)) return;
  if (v < 0 || v > 25) {
    err = kMdiOutOfRange;
    return;
  }
  auto value = static_cast<int16_t>(std::floor(static_cast<double>(v) * 255 / 25));
  SetZarnAnalogVoltage(value, err);
}

void DepthControl(const Block& b, bool on, int16_t& err) {
  if (Lathe()) {
    err = kMdiNotAllowed;
    return;
  }
  gZarnM71Active = 0;
  if (!ZarnHas(kCapDepthRegulation) || gDepthControlMounted == 0) {
    err = kMdiNotAllowed;
    return;
  }
  if (NoTokens(b, err) && on) gZarnM71Active = -1;
}

// The words that take no token and need a condition: 18 when it fails.
template <class Run>
void Guarded(const Block& b, bool allowed, int16_t& err, Run run) {
  if (!allowed) err = kMdiNotAllowed;
  else if (NoTokens(b, err)) run();
}

}  // namespace

void SpindleOffWord(Block& b, int16_t, int16_t& err) { SpindleOff(b, err); }
void SpindleOnWord(Block& b, int16_t code, int16_t& err) { SpindleOn(b, code == 103, err); }
void SpindleMaskWord(Block& b, int16_t, int16_t& err) { SpindleSpeedMask(b, err); }
void ToolChangeTypedWord(Block& b, int16_t, int16_t& err) { ToolChangeWord(b, err); }
void OutputTypedWord(Block& b, int16_t, int16_t& err) { OutputWord(b, err); }
void AllOutputsOffWord(Block& b, int16_t, int16_t& err) { AllOutputsOff(b, err); }
void AnalogueOutputWord(Block& b, int16_t, int16_t& err) { AnalogueOutput(b, err); }
void DepthControlWord(Block& b, int16_t code, int16_t& err) { DepthControl(b, code == 171, err); }

void UAxisMoveWord(Block& b, int16_t, int16_t& err) {
  Guarded(b, !Lathe() && gUAxisUse == 1 && gUAxisInstalled != 0, err, [&] { RunZarnMove62(err); });
}

void SensorAtTaughtPointWord(Block& b, int16_t, int16_t& err) {
  Guarded(b, !Lathe() && gToolLengthSensorMounted != 0, err, [&] { MeasureToolLengthAtTaughtPoint(err); });
}

void SensorMeasureWord(Block& b, int16_t, int16_t& err) {
  Guarded(b, !Lathe() && gToolLengthSensorMounted != 0, err, [&] { RunToolLengthMeasurement(err); });
}

void DigitiseWord(Block& b, int16_t, int16_t& err) {
  // An aborted run leaves gZarnAbortRequested set for the caller.
  Guarded(b, !Lathe(), err, [&] { RunDigitiseKind(err); });
}

void ReferenceZXYWord(Block& b, int16_t, int16_t& err) {
  Guarded(b, !Lathe() && ZarnHas(kCapGeneration108), err, [&] { RunReferenceRunZXY(err); });
}

void InputWindowWord(Block&, int16_t, int16_t&) {
  const char* window = ZarnHas(kCapThirdInputWindow)    ? "frmShowDIN3"
                       : ZarnHas(kCapSecondInputWindow) ? "frmShowDIN2"
                                                        : "frmShowDIN";
  ManualHost().OpenWindow(window, true);
  gLastKeyDown = 0;
}

void RamDumpWord(Block& b, int16_t, int16_t& err) {
  Guarded(b, ZarnHas(kCapProgramMemory), err, [&] { DumpZarnRamToFile(err); });
}

void ChangeTool(int16_t t, int16_t& err) {
  if (gToolChangerOn == -1) {
    if (Lathe()) ExecuteToolChange(t, err);
    else ChangeToolByMacros(t, err);
  } else if (Lathe() && gToolMeasuring == -1) {
    gActiveTool = t;
    ShowCurrentTool();
  } else {
    SelectToolForManualChange(t, err);
  }
}

}  // namespace mdi
