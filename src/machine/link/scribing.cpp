// Scribing strokes.
#include "machine/link/scribing.h"

#include <cstdint>
#include <functional>

#include "machine/link/function_state.h"
#include "machine/link/link_env.h"
#include "machine/link/outputs.h"
#include "machine/ports.h"
#include "machine/state.h"

namespace {

// Z of the tool above the work: 5 mm over the work zero.
constexpr int32_t kScribeClearZ = -500;

// Asked before every move, so the first error or an abort turns the rest of a sequence into calls
// that do nothing and the first status survives.
bool Going(int16_t status) { return status == 0 && !gZarnAbortRequested; }

void Move(int16_t mask, int16_t atFeed, int32_t x, int32_t y, int32_t z, int16_t& status) {
  if (!Going(status)) return;
  ZarnMoves().StreamZarnMove(mask, 0, atFeed, x, y, z, 0, status);
}

// Steps 4 to 7: down, along, up.
void Stroke(int16_t& status) {
  // Entries 0 and 1 are the start in X and Y, which the callers approach beforehand; 2 and 3 are
  // the end, 4 is the Z of the marking depth. Mask 4 moves Z alone, mask 3 X and Y together.
  const auto& s = gZarnScribeStroke;
  Move(4, 0, 0, 0, kScribeClearZ, status);
  Move(4, 1, 0, 0, s[4], status);
  Move(3, 1, s[2], s[3], 0, status);
  Move(4, 0, 0, 0, kScribeClearZ, status);
}

}  // namespace

// The output bit is inverted: on clears 0x20 (0xFF becomes 0xDF), off sets it.
void SwitchScribingRelay(bool on, int16_t& status) {
  SetZarnRelay(6, on);
  if (on)
    gZarnOutputFlags = static_cast<int16_t>(gZarnOutputFlags & ~0x20 & 0xFF);
  else
    gZarnOutputFlags = static_cast<int16_t>(gZarnOutputFlags | 0x20);
  SendZarnOutputState(status);
}

void RunScribingFrame(const std::function<void(int16_t& status)>& strokes) {
  ManualControlView& view = ZarnManualView();
  view.DisableManualControls(1);
  view.ShowMachineMessage(7);
  gZarnUpdatingControls = -1;
  // A request left from an earlier run would make Going refuse every move.
  gZarnAbortRequested = 0;
  view.ShowMachiningTime(0);
  const int64_t start = ZarnTickCount();
  int16_t status = 0;
  strokes(status);
  gZarnUpdatingControls = 0;
  view.HideMachineMessage();
  view.EnableManualControls(1);
  // Whole seconds, cut off: 59900 ticks show as 59.
  view.ShowMachiningTime(static_cast<int32_t>((ZarnTickCount() - start) / 1000));
  if (status) ZarnErrorReporter().ReportControllerError(status);
}

void RunScribingFromDialog() {
  RunScribingFrame([](int16_t& status) {
    const auto& s = gZarnScribeStroke;
    Move(3, 0, s[0], s[1], 0, status);
    // The relay is still untouched here, so leaving early needs no switching off.
    if (!Going(status)) return;
    SwitchScribingRelay(true, status);
    Stroke(status);
    // The scribing output goes off on every road out, also after a failed
    // or aborted move; the first error is the one reported.
    int16_t st = 0;
    SwitchScribingRelay(false, st);
    if (status == 0) status = st;
  });
}

// Runs without the frame: a pending abort is respected instead of cleared, and the row reports its
// own error.
void RunScribingTableRow() {
  if (gZarnAbortRequested) return;
  int16_t status = 0;
  const auto& s = gZarnScribeStroke;
  Move(3, 0, s[0], s[1], 0, status);
  Stroke(status);
  if (status) ZarnErrorReporter().ReportControllerError(status);
}
