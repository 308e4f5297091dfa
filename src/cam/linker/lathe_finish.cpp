// Finishing a turning chain. The cycle is computed first because the start
// records need its first point; it is parked in the scratch area while they
// are written at its place, then comes back behind the spindle start.
#include "cam/linker/lathe_finish.h"

#include "cam/linker/emitters.h"
#include "cam/linker/handler_records.h"
#include "cam/linker/lathe_contours.h"
#include "cam/linker/lathe_start.h"
#include "cam/linker/link_io.h"
#include "cam/linker/scratch_area.h"
#include "cam/linker/state.h"
#include "cam/ports.h"
#include "core/records/program_record.h"
#include "files/state.h"
#include "machine/state.h"
#include "platform/int_helpers.h"

namespace {

constexpr int16_t kCodeSpindleStop = 102, kCodeSpindleCcw = 104, kCodeLatheNext = 500, kCodeLatheSwitch = 501;

int16_t KindAt(size_t pos) { return pos < gTechnoKindByOrder.size() ? gTechnoKindByOrder[pos] : int16_t{0}; }

// The radial approach, then the axial one, of the inside and face contours.
bool Approach(int32_t z, int16_t& error) {
  ProgramRecord* rec = HandlerRecordHere(kCmdRapid, true, error);
  if (rec == nullptr) return false;
  rec->axisMask = kAxisZ;
  rec->z = z;
  rec = NextHandlerRecord(kCmdRapid, true, error);
  if (rec == nullptr) return false;
  rec->axisMask = kAxisX | kAxisY;
  if ((LinkView().LatheFlags() & 1) != 0) rec->y = gLinkPosX;
  else rec->x = gLinkPosX;
  AdvanceProgramRecordIndex(error);
  return error == 0;
}

}  // namespace

void FinishTurningContour(int16_t& error) {
  error = 0;
  gZarnAbortRequested = -1;
  int16_t correction = gTurningCorrection == 1 ? int16_t{-1} : int16_t{0};
  if (gTurningKind == 0) RoughOuterTurningContour(gLinkSafeZ, gLinkTotalDepth, gLinkInfeed, correction, error);
  else if (gTurningKind == 2) LinkFaceTurningContour(gLinkSafeZ, gLinkTotalDepth, gLinkInfeed, correction, error);
  else LinkInsideTurningContour(gLinkSafeZ, gLinkTotalDepth, gLinkInfeed, correction, error);
  if (error != 0) return;
  // A contour that left nothing to machine gets no start and no end either.
  if (gProgramRecordIndex < gLinkAppendIndex) return;
  const int32_t g = cMaxLong(gLatheRetractX / 10, 10);

  const int32_t scratch = GetScratchRecordIndex();
  gScratchRecordIndex = scratch + 1;
  MoveRunToScratch(error);
  if (error != 0) return;

  AppendLatheTechnologyStart(gTurningKind == 0 ? gLinkPosX : gLatheRetractX, 0, error);
  if (error != 0) return;
  gProgramRecordIndex = gLinkAppendIndex;
  if (gTurningKind == 2 && !Approach(-gLinkPosY, error)) return;
  if (gTurningKind != 0 && gTurningKind != 2 && !Approach(g - gStockInnerRadius, error)) return;

  ProgramRecord* rec = HandlerRecordHere(static_cast<int16_t>(kCodeSpindleCcw - gLinkClockwise), false, error);
  if (rec == nullptr) return;
  rec->axisMask = gTurningSpindleSpeed;
  rec->x = gLinkPosX;
  rec->y = gLinkPosY;
  rec->z = gLinkTotalDepth;
  rec->u = gLinkInfeed;
  rec->value44 = gLinkSafeZ;

  MoveRunFromScratch(scratch, error);
  if (error != 0) return;
  AppendTechnologyStart(0, error);
  if (error != 0) return;

  const size_t upper = gTechnoKindByOrder.empty() ? 0 : gTechnoKindByOrder.size() - 1;
  const size_t pos = static_cast<size_t>(gLinkOrderPos);
  const bool lastTechno = pos >= upper;
  if (lastTechno || KindAt(pos + 1) == 0) {
    rec = NextHandlerRecord(kCodeSpindleStop, true, error);
    if (rec == nullptr) return;
    rec->axisMask = 0;
  }
  if (!lastTechno && KindAt(pos + 1) == 0) {
    for (int16_t code : {kCodeLatheNext, kCodeLatheNext, kCodeLatheSwitch})
      if (NextHandlerRecord(code, true, error) == nullptr) return;
  }
  gLinkAppendIndex = gProgramRecordIndex + 1;
}
