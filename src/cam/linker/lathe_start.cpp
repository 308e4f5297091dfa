// The lathe's technology start.
#include "cam/linker/lathe_start.h"

#include "cam/linker/emitters.h"
#include "cam/linker/link_io.h"
#include "cam/linker/state.h"
#include "cam/ports.h"
#include "core/mode_state.h"
#include "core/techno_state.h"

namespace {

// Builds the records that lead into a technology, with an order that depends on the first-part
// flags, the machine type and the neighbouring technology kinds. Each helper appends one record
// and returns false on failure, which ends the sequence. gLastToolChangePosition carries over
// between calls.
constexpr int16_t kCodeSpindleOff = 105, kCodeToolChange = 106;

int16_t ToolWord() { return static_cast<int16_t>(gLinkToolRadius & 0xFFFF); }

int16_t KindAt(int16_t pos) {
  return pos >= 0 && static_cast<size_t>(pos) < gTechnoKindByOrder.size() ? gTechnoKindByOrder[static_cast<size_t>(pos)]
                                                                           : int16_t{0};
}

int16_t CurrentToolNumber() {
  // The order table gives the technology index, which then selects the tool; index 0 or one
  // outside the table yields tool 0.
  const size_t pos = static_cast<size_t>(gLinkOrderPos);
  const int16_t index = pos < gTechnoOrder.size() ? gTechnoOrder[pos] : 0;
  return index > 0 && static_cast<size_t>(index) < gTechnoTable.size() ? gTechnoTable[static_cast<size_t>(index)].toolNumber
                                                                       : int16_t{0};
}

bool Approach(int32_t p, int16_t& error) {
  ProgramRecord* rec = AppendLinkRecord(kCmdRapid, error);
  if (rec == nullptr) return false;
  // The mask names both axes, but only the coordinate along the turning axis is set here.
  rec->axisMask = kAxisX | kAxisY;
  if ((LinkView().LatheFlags() & 1) != 0) rec->y = p;
  else rec->x = p;
  rec->param5 = ToolWord();
  return true;
}

bool Retract(int16_t& error) {
  ProgramRecord* rec = AppendLinkRecord(kCmdRapid, error);
  if (rec == nullptr) return false;
  rec->axisMask = kAxisZ;
  rec->z = -gLinkSafeZ;
  rec->param5 = ToolWord();
  return true;
}

bool ZeroShift(int16_t& error) {
  ProgramRecord* rec = AppendLinkRecord(kCmdZeroPoint, error);
  if (rec == nullptr) return false;
  rec->z = -gLinkZShift;
  return true;
}

}  // namespace

void AppendLatheTechnologyStart(int32_t p, int32_t second, int16_t& error) {
  (void)second;
  error = 0;
  // Remembering the position lets further contours of the same technology start without another
  // tool change.
  if (gToolChangerOn == -1 && gLinkOrderPos > 1 && gLinkOrderPos != gLastToolChangePosition) {
    ProgramRecord* rec = AppendLinkRecord(kCodeToolChange, error);
    if (rec == nullptr) return;
    rec->axisMask = CurrentToolNumber();
    rec->param5 = ToolWord();
    gLastToolChangePosition = gLinkOrderPos;
  }
  // On a lathe with first-part flags the block below supplies the approach.
  if ((gLinkFirstPartFlags == 0 || gMachineIsLathe == 0) && !Approach(p, error)) return;
  if (gLinkFirstPartFlags != 0) {
    // True means approach before retract: a previous kind 0 and a current kind 200 qualify, a
    // previous kind 300 does not.
    const bool order = gLinkOrderPos > 1 ? KindAt(static_cast<int16_t>(gLinkOrderPos - 1)) < 256 &&
                                               KindAt(gLinkOrderPos) > 128
                                         : KindAt(0) > 128;
    if (AppendLinkRecord(kCodeSpindleOff, error) == nullptr) return;
    if (AppendLinkRecord(kCmdAbsolute, error) == nullptr) return;
    if (gLinkZShift > 0 && !ZeroShift(error)) return;
    if (!order) {
      if (!Retract(error) || !Approach(p, error)) return;
    } else {
      if (!Approach(p, error) || !Retract(error)) return;
    }
  }
  // The block above has already written a positive shift when the flags are set, so each non-zero
  // shift is written once.
  if (gLinkZShift != 0 && (gLinkZShift < 0 || (gLinkFirstPartFlags == 0 && gLinkZShift > 0)) && !ZeroShift(error))
    return;
  if (gLinkStartActions != 0 || gLinkIntervalTiming != 0 || gLinkDosing != 0 || gLinkStartExtra != 0) {
    AppendTechnologyStart(-1, error);
    if (error != 0) return;
  }
  // The handlers continue from gProgramRecordIndex, so it must name the last record appended here.
  gProgramRecordIndex = gLinkAppendIndex - 1;
}
