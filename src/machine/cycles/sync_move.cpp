// Spindle-synchronised moves and input waits.
#include "machine/cycles/sync_move.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/records/program_record.h"
#include "core/services/error_report.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/cycles/cycle_common.h"
#include "machine/cycles/move_output.h"
#include "machine/link/capabilities.h"
#include "machine/link/function_state.h"
#include "machine/link/link_env.h"
#include "machine/link/outputs.h"
#include "machine/link/protocol.h"
#include "machine/link/waits.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
#include "machine/spool/look_ahead.h"
#include "machine/spool/spool_state.h"
#include "machine/spool/spool_stream.h"
#include "machine/state.h"
#include "startup/state.h"

namespace {

constexpr int16_t kBadInput = 65;
constexpr int16_t kStatusRun = 3;
constexpr int16_t kStatusWait = 4;

// What both forms send after the checks.
struct SyncMove {
  int16_t maskByte = 0;
  int16_t directionByte = 0;
  int32_t lead = 0;
  int32_t count[3] = {};
  bool negative[3] = {};
  bool withFourth = false;
};

// Steps 1 to 9: false when the call ends here (result set, or nothing to do).
bool PrepareSyncMove(int16_t mask, int16_t relative, const int32_t v[4], const std::array<int32_t, 5>& position,
                     SyncMove& m, int16_t& result) {
  ZarnManualView().ShowFeedRate();
  result = 0;
  if ((mask & 8) && !ZarnHas(kCapFourthAxis)) {
    result = kZarnMissingFunction;
    return false;
  }
  for (size_t i = 0; i < 4; ++i) gZarnLastTarget[i] = v[i];
  const bool pass20 = (mask & 0x20) != 0;
  int16_t axes = static_cast<int16_t>(mask & 0x0F);
  if (gZarnWithZAxis != -1) axes &= ~4;
  int32_t travel[3] = {};
  m.lead = std::abs(v[3]);
  for (int i = 0; i < 3; ++i) {
    if (!(axes & (1 << i))) continue;
    travel[i] = relative ? v[i] : WorkZeroOfAxis(i) + v[i] - position[static_cast<size_t>(i)];
    if (travel[i] == 0) axes &= static_cast<int16_t>(~(1 << i));
  }
  if (m.lead == 0) axes &= ~8;
  if (axes == 0) return false;
  for (int i = 0; i < 3; ++i) {
    if (!(axes & (1 << i))) continue;
    const int64_t end = static_cast<int64_t>(position[static_cast<size_t>(i)]) + travel[i];
    if (end < 0 || end > gZarnAxisTravel[static_cast<size_t>(i)]) {
      result = static_cast<int16_t>(result | (1 << i));
    } else {
      m.negative[i] = travel[i] < 0;
      travel[i] = std::abs(travel[i]);
    }
  }
  if (result) return false;
  // The move exists on the newest generation and on the table generation; a
  // silent success elsewhere would drop the coupling of a thread pass.
  if (!ZarnIsNewest() && !(ZarnHas(kCapIntermediate) && !ZarnHas(kCapFineFeed))) {
    result = kZarnMissingFunction;
    return false;
  }
  for (int i = 0; i < 3; ++i) {
    if (!(axes & (1 << i))) continue;
    m.count[i] = static_cast<int32_t>(
        std::floor(static_cast<float>(travel[i]) / gAxisTravelPerStep[static_cast<size_t>(i)] + 0.5f));
    if (m.count[i] == 0) axes &= static_cast<int16_t>(~(1 << i));
  }
  if (axes == 0) return false;
  for (int i = 0; i < 3; ++i)
    if ((axes & (1 << i)) && m.lead < m.count[i]) {
      result = kZarnLeadBelowCount;
      return false;
    }
  m.withFourth = (axes & 8) != 0;
  m.maskByte = static_cast<int16_t>(axes & 7);
  if (gZarnWithZAxis) m.maskByte = static_cast<int16_t>(m.maskByte | 0x10);
  if (pass20) m.maskByte = static_cast<int16_t>(m.maskByte | 0x20);
  for (int i = 0; i < 3; ++i) {
    if (!(axes & (1 << i))) m.count[i] = 0;
    if ((axes & (1 << i)) && m.negative[i]) m.directionByte = static_cast<int16_t>(m.directionByte | (1 << i));
  }
  return true;
}

bool StopPending() { return gZarnAbortRequested || gZarnUserInterrupt || ZarnStopRequested(); }

void WaitForInput(int16_t input, bool open, bool focus, int16_t& result) {
  result = 0;
  if (input < 1 || input > 5) {
    result = kBadInput;
    return;
  }
  ManualControlView& view = ZarnManualView();
  const size_t n = static_cast<size_t>(input - 1);
  const std::string text = open ? gInputOpenTexts[n] : gInputClosedTexts[n];
  view.SetControlText("lblCNC1", text);
  SendProductionServerStatus(kStatusWait, text);
  if (focus) view.FocusCommandLine();
  static constexpr int16_t kBits[5] = {8, 16, 32, 128, 64};
  for (;;) {
    if (StopPending()) break;
    int16_t value = 0;
    QueryZarnInputPort(value, result);
    // A failed query ends the wait (the link is gone or out of step).
    if (result != 0) break;
    {
      // Input 4 reads inverted: open is a clear bit there.
      bool isOpen = (value & kBits[n]) != 0;
      if (input == 4) isOpen = !isOpen;
      if (isOpen == open) break;
    }
    // An operator may take long: no time-out, only the stop request.
    WaitTicksOrStop(50);
  }
  if (result == kZarnStopped) result = 0;
  if (!StopPending()) view.SetControlText("lblCNC1", LoadResText(texts::kMachineRuns));
  SendProductionServerStatus(kStatusRun, "");
}

}  // namespace

void RunZarnSyncMove(int16_t mask, int16_t relative, int16_t, int32_t x, int32_t y, int32_t z, int32_t u,
                     int16_t& result) {
  const int32_t v[4] = {x, y, z, u};
  SyncMove m;
  if (!PrepareSyncMove(mask, relative, v, gZarnMachinePos, m, result)) return;
  {
    const ZarnCommandHandshake handshake;
    SendZarnByte(ZarnCommand::kSyncMove, result);
    if (result == 0) ExpectZarnByte(kZarnSyn, result);
    if (result == 0 && !ZarnIsNewest()) SendZarnByte(0, result);
    if (result == 0) SendZarnByte(m.maskByte, result);
    if (result == 0) SendZarnByte(m.directionByte, result);
    for (int32_t value : {m.lead, m.count[0], m.count[1], m.count[2]})
      if (result == 0) SendZarnInt24(value, result);
    if (result == 0) ExpectZarnByte(kZarnAck, result);
  }
  // The spindle sets the pace of a synchronised move, which may lie below
  // the start feed: its bound counts the lead at a tenth of that feed.
  if (result == 0)
    WaitZarnCommandDone(result, ZarnMoveDeadlineMs(m.lead, std::max<int32_t>(1, gMoveStartFeed / 10)));
}

void RunZarnSyncMoveSpooled(int16_t mask, int16_t relative, int16_t, int32_t x, int32_t y, int32_t z, int32_t u,
                            int16_t& result) {
  result = 0;
  if (ZarnIsNewest() && gLookAheadActive) {
    FlushZarnLookAhead(result);
    if (result) return;
  }
  const int32_t v[4] = {x, y, z, u};
  SyncMove m;
  if (!PrepareSyncMove(mask, relative, v, gZarnSpoolPos, m, result)) return;
  // The counters move only for a move that is spooled (a refused one leaves
  // them and the spooled position as they were).
  for (size_t i = 0; i < 3; ++i) gZarnStepPos[i] += m.negative[i] ? -m.count[i] : m.count[i];
  if (m.withFourth) gZarnStepPos[3] += m.lead;
  // As the direct move's bound: the spindle paces it, so its lead counts at
  // a tenth of the start feed (steps a tenth of a second).
  NoteZarnSpoolMoveTime(ZarnIsNewest() ? 15 : 16, m.lead, 10.0 * std::max<int32_t>(1, gMoveStartFeed / 10));
  SpoolZarnByte(ZarnByte(ZarnCommand::kSyncMove), result);
  if (result == 0 && !ZarnIsNewest()) SpoolZarnByte(0, result);
  if (result == 0) SpoolZarnByte(m.maskByte, result);
  if (result == 0) SpoolZarnByte(m.directionByte, result);
  for (int32_t value : {m.lead, m.count[0], m.count[1], m.count[2]})
    if (result == 0) SpoolZarnInt24(value, result);
  UpdateZarnStepPositions();
}

void RunZarnWaitForSwitch(int16_t index, int16_t& result) {
  // A record the store cannot bring back is not waited on.
  const ProgramRecord* stored = SeekStoreRecord(gProgramStore, index);
  if (stored == nullptr) {
    result = kCycleBadRecord;
    return;
  }
  const ProgramRecord record = *stored;
  WaitForInput(record.param1, record.axisMask != 0, true, result);
}

void ShowZarnWaitStatus(const ProgramRecord& record, int16_t& result) {
  WaitForInput(record.param1, record.axisMask != 0, false, result);
}

double ZarnHandSetSpindleLeadRate() {
  // The angle per pulse is in hundredths of a degree (4.5: 8000 a turn).
  const double perPulse = gEncoderAnglePerPulse;
  const double pulsesPerTurn = perPulse > 0 ? 36000.0 / perPulse : 8000.0;
  return kZarnHandSetSpindleRpm / 60.0 * pulsesPerTurn;
}
