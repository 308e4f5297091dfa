// The shared steps of the edge-contour and circle-figure digitising.
#include "machine/digitise/edge_common.h"

#include <array>

#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/link/capabilities.h"
#include "machine/link/spindle.h"
#include "machine/manual/manual_host.h"
#include "machine/manual/teach_in.h"
#include "machine/operator_question.h"
#include "machine/ports.h"
#include "machine/probe/probe_moves.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "startup/state.h"

namespace digitise {

// The two reads have opposite polarity: with kCapNewest a set bit 0 in byte 6 means free,
// otherwise a clear bit 0 does. The answer counts only while err is 0.
bool IsProbeFree(int16_t& err) {
  if (ZarnHas(kCapNewest)) {
    std::array<int16_t, 7> bytes{};
    ReadZarnInputBytes235(bytes, err);
    return (bytes[6] & 1) != 0;
  }
  int16_t v = 0;
  ReadZarnByte240(v, err);
  return (v & 1) == 0;
}

// ProbeMoveXY takes work coordinates, so the work zero is subtracted: machine target 5000 with a
// zero at 1200 is passed as 3800.
bool ProbeToMachine(int axis, int32_t target, int16_t& err) {
  if (axis == 0) return ProbeMoveXY(1, false, target - gWorkZeroX, 0, err);
  return ProbeMoveXY(2, false, 0, target - gWorkZeroY, err);
}

void ApproachEndOfTravel(int16_t d, int16_t& err) {
  for (int k = 0; k < 2; ++k) {
    switch (d) {
      case 1: ProbeToMachine(0, gZarnAxisTravel[0], err); break;
      case -1: ProbeToMachine(0, 0, err); break;
      case -2: ProbeToMachine(1, gZarnAxisTravel[1], err); break;
      default: ProbeToMachine(1, 0, err); break;
    }
    if (Ended(err)) return;
  }
}

// The abort flag ends a run even with err at 0; the contour walk sets it to -1 to stop itself.
bool Ended(int16_t err) { return err != 0 || gZarnAbortRequested != 0; }

void ShowNote(int32_t text, int16_t flags) {
  // Both texts are built here and captured by value, so the lambda holds no reference to these
  // locals.
  const std::string prompt = LoadResText(text), title = FormatResText1(texts::kNoticeTitle, kProductName);
  CallOnZarnWindowThread([prompt, flags, title]() -> int16_t { return ShowMessageBox(prompt, flags, title); });
}

void EndFailedRun(int16_t& err) {
  // An abort outranks an error code: when both are set, only the cancel note appears.
  if (err == 0 || gZarnAbortRequested != 0 || err == -32768) ShowNote(texts::kProbingCancelledByUser, kMbIconStop);
  else ZarnErrorReporter().ReportControllerError(err);
  ZarnManualView().ClipCursorToManualWindow();
  // Both are cleared last, because the test above reads them and Ended would otherwise still
  // report a finished run.
  err = 0;
  gZarnAbortRequested = 0;
}

bool RequireDrawingMode() {
  if (ManualHost().MainWindowMode() == 1) return true;
  ShowNote(texts::kNeedsDrawing, kMbOk);
  return false;
}

void TeachClosingPoint(int32_t x, int32_t y, int16_t& err) {
  // EmitDigitisedPoint is given no coordinates, so the machine position is set to the wanted
  // vertex for both calls and then put back to where the probe really stands.
  const int32_t px = gZarnMachinePos[0], py = gZarnMachinePos[1];
  gZarnMachinePos[0] = x;
  gZarnMachinePos[1] = y;
  EmitDigitisedPoint(-1, err);
  EmitDigitisedPoint(-1, err);
  gZarnMachinePos[0] = px;
  gZarnMachinePos[1] = py;
}

}  // namespace digitise
