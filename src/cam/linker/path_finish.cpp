// Chained-contour finishers. The path's start point comes out of the contour
// libraries, so the path is parked in the scratch area while the records in
// front of it are written.
#include "cam/linker/path_finish.h"

#include "cam/linker/contour_follow.h"
#include "cam/linker/emitters.h"
#include "cam/linker/handler_records.h"
#include "cam/linker/link_io.h"
#include "cam/linker/scratch_area.h"
#include "cam/linker/state.h"
#include "core/records/program_record.h"
#include "machine/state.h"

namespace {

constexpr int16_t kCodePassStart = 324, kCodePassEnd = 398, kCodeEntryStart = 334, kCodeEntryEnd = 338;

// Puts the finished path between its start and end records. The order is fixed: the path moves to
// scratch, the technology change and start record are written, the path returns behind them, and
// the end record and after-part follow.
void Frame(bool closed, int16_t& error) {
  // The index before the move is remembered, because the same run is fetched back from there.
  const int32_t n = GetScratchRecordIndex();
  gScratchRecordIndex = n + 1;
  MoveRunToScratch(error);
  if (error != 0) return;
  AppendTechnologyChangeForPath(gLinkPosX, gLinkPosY, error);
  if (error != 0) return;
  // Open paths ignore gPathEntryWritten, which FinishOpenPathLink does not reset.
  const bool entry = closed && gPathEntryWritten != 0;
  gProgramRecordIndex = gLinkAppendIndex;
  ProgramRecord* rec = HandlerRecordHere(entry ? kCodeEntryStart : kCodePassStart, true, error);
  if (rec == nullptr) return;
  rec->axisMask = closed && gLinkPocketKind <= 0 ? -1 : 0;
  rec->x = gLinkPosX;
  rec->y = gLinkPosY;
  rec->z = gLinkTotalDepth;
  rec->u = gLinkInfeed;
  rec->value44 = gLinkSafeZ;
  MoveRunFromScratch(n, error);
  if (error != 0) return;
  if (NextHandlerRecord(entry ? kCodeEntryEnd : kCodePassEnd, true, error) == nullptr) return;
  AppendTechnologyStart(0, error);
}

}  // namespace

void FinishClosedPathLink(int16_t& error) {
  error = 0;
  gZarnAbortRequested = -1;
  // Cleared before the contours are followed, so that Frame does not see the flag of an earlier
  // path.
  gPathEntryWritten = 0;
  FollowLinkContoursWithToolSide(gLinkPocketKind, gLinkOverlap, gLinkPocketAngle, error);
  if (error != 0) return;
  Frame(true, error);
}

void FinishOpenPathLink(int16_t& error) {
  error = 0;
  gZarnAbortRequested = -1;
  const int16_t pocket = gLinkPocketKind;
  // Switched off only for the follow call and put back before the error test, so a failure does
  // not lose the technology's pocket kind.
  gLinkPocketKind = 0;
  FollowLinkContoursWithToolSide(0, gLinkOverlap, gLinkPocketAngle, error);
  gLinkPocketKind = pocket;
  if (error != 0) return;
  Frame(false, error);
}
