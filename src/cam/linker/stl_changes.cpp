// STL technology and tool changes.
#include "cam/linker/stl_changes.h"

#include "cam/linker/emitters.h"
#include "cam/linker/link_io.h"
#include "cam/linker/state.h"
#include "core/mode_state.h"

namespace {

// Appends the run of records that leads from one STL pass to the next, for a new technology and
// for the second tool of the same one. Both entry points go through StlChange, which differs by a
// single flag: where the tool number comes from, which bit of gLinkFirstPartFlags asks for the
// retract block, and whether a Z zero shift is written. Records go out in the order the machine
// runs them, and a failed append ends the run at once, leaving the earlier records in the list.
constexpr int16_t kCodeSpindleOff = 105, kCodeToolChange = 106, kCodePause = 130;
constexpr int16_t kCodeDepthControlOff = 170, kCodeDepthControlOn = 171;
constexpr int16_t kCodeSpindleRelay = 410, kCodeLatheStart = 424;

const TechnoRecord& CurrentTechno() { return LinkedTechnoRecord(); }

// Keeps the low 16 bits only, read as signed: a radius of 4000 stays 4000, while 40000 becomes
// -25536.
int16_t ToolWord() { return static_cast<int16_t>(gLinkToolRadius & 0xFFFF); }

// A record at gLinkAppendIndex, with the room check when asked.
ProgramRecord* Append(int16_t code, bool check, int16_t& error) { return AppendLinkRecord(code, error, check); }

// The mask names the axes that move, so the coordinates passed as 0 for the other axes are
// placeholders and no targets.
bool Rapid(int32_t mask, int32_t x, int32_t y, int32_t z, int32_t u, bool check, int16_t& error) {
  ProgramRecord* rec = Append(kCmdRapid, check, error);
  if (rec == nullptr) return false;
  rec->axisMask = mask;
  rec->x = x;
  rec->y = y;
  rec->z = z;
  rec->u = u;
  rec->param5 = ToolWord();
  return true;
}

bool ZeroPoint(bool check, int16_t& error) {
  ProgramRecord* rec = Append(kCmdZeroPoint, check, error);
  if (rec == nullptr) return false;
  rec->z = -gLinkZShift;
  return true;
}

void StlChange(int32_t x, int32_t y, bool technologyChange, int16_t& error) {
  error = 0;
  const TechnoRecord& t = CurrentTechno();
  if (gToolChangerOn == -1) {
    // The first technology gets no change here, nor does a position whose change is already noted
    // in gLastToolChangePosition; this keeps a second call at the same position from writing it
    // twice.
    const bool due = technologyChange ? gLinkOrderPos > 1 && gLinkOrderPos != gLastToolChangePosition
                                      : t.stlFinishToolNumber != t.toolNumber;
    if (due) {
      ProgramRecord* rec = Append(kCodeToolChange, true, error);
      if (rec == nullptr) return;
      rec->axisMask = technologyChange ? t.toolNumber : t.stlFinishToolNumber;
      rec->param5 = ToolWord();
      gLastToolChangePosition = gLinkOrderPos;
    }
  }
  if (!Rapid(kAxisX | kAxisY, x, y, 0, 0, true, error)) return;
  if (gLatheMode == 0 && gLinkUAxisPositioning != 0 && !Rapid(kAxisU, 0, 0, 0, t.uStartPosition, false, error))
    return;
  const int16_t retractBit = technologyChange ? 1 : 2;
  if ((gLinkFirstPartFlags & retractBit) != 0) {
    if (Append(kCodeSpindleOff, true, error) == nullptr) return;
    if (Append(kCmdAbsolute, false, error) == nullptr) return;
    // Only a positive shift is written before the retract. A negative one waits for the test after
    // this block, which also takes a positive shift when the block was skipped, so a shift of 500
    // or -500 is written exactly once.
    if (technologyChange && gLinkZShift > 0 && !ZeroPoint(false, error)) return;
    if (!Rapid(kAxisZ, 0, 0, -gLinkSafeZ, 0, false, error)) return;
    if (!Rapid(kAxisX | kAxisY, x, y, 0, 0, false, error)) return;
  }
  if (technologyChange && (gLinkZShift < 0 || (gLinkZShift > 0 && (gLinkFirstPartFlags & 1) == 0)) &&
      !ZeroPoint(true, error))
    return;
  if (gLowPortFlag != 0) {
    if (gLatheMode != 0) {
      if (gLinkLatheStartPending != 0) {
        ProgramRecord* rec = Append(kCodeLatheStart, true, error);
        if (rec == nullptr) return;
        rec->axisMask = gLinkLatheStartMask;
        rec->param1 = gLinkFeedCode;
        rec->feed = gLinkFeed;
        rec->x = gLinkLatheStartU;
        rec->y = gLinkLatheStartV;
        // The lathe start is followed by a pause and the spindle relay record, then by a second
        // move to the pass start.
        if ((rec = Append(kCodePause, true, error)) == nullptr) return;
        rec->axisMask = 2;
        if ((rec = Append(kCodeSpindleRelay, true, error)) == nullptr) return;
        rec->axisMask = -1;
        if (!Rapid(kAxisX | kAxisY, x, y, 0, 0, true, error)) return;
      }
    } else if (gDepthControlMounted != 0) {
      if (gLinkDepthControlOn != 0) gListRunModesAllowed = 0;
      if (Append(gLinkDepthControlOn != 0 ? kCodeDepthControlOn : kCodeDepthControlOff, true, error) == nullptr)
        return;
    }
  }
  if (gLinkStartActions != 0 || gLinkStartExtra != 0) {
    AppendTechnologyStart(-1, error);
    if (error != 0) return;
  }
  // Reached only when the whole run succeeded; after an early return the index still names the
  // record from before the call.
  gProgramRecordIndex = gLinkAppendIndex - 1;
}

}  // namespace

void AppendStlTechnologyChange(int32_t x, int32_t y, int16_t& error) { StlChange(x, y, true, error); }

void AppendStlToolChange(int32_t x, int32_t y, int16_t& error) { StlChange(x, y, false, error); }
