// The contour pocket step.
#include "cam/linker/contour_pocket.h"

#include "cam/linker/emitters.h"
#include "cam/linker/link_io.h"
#include "cam/linker/link_paint.h"
#include "cam/linker/scratch_area.h"
#include "cam/linker/state.h"
#include "cam/ports.h"
#include "core/stores/store_state.h"
#include "machine/state.h"

namespace {

// The entry variants are used as a pair when the path begins with an entry record.
constexpr int16_t kCodePocketStart = 324, kCodePocketStartEntry = 334;
constexpr int16_t kCodePocketEnd = 398, kCodePocketEndEntry = 338;

int16_t Low16(int32_t v) { return static_cast<int16_t>(v & 0xFFFF); }

// The elements of the contour and its islands are machined with it.
void MarkContourLinked(int32_t element, int16_t& error) {
  const ElementRecord* e = LinkElement(element, error);
  if (e == nullptr) return;
  const int32_t contour = e->contourId;
  // Id 0 means no contour; going on would match every element that belongs to none.
  if (contour == 0) return;
  for (int32_t i = 1; i < gElementCount && error == 0; ++i) {
    ElementRecord* r = LinkElement(i, error);
    if (r == nullptr) return;
    // Only live elements in states 1 to 254 are touched.
    if (r->deleted != 0 || r->state < 1 || r->state > 254) continue;
    if (r->contourId != contour && r->islandOf != contour) continue;
    SetLinkState(*r, kLinkStateDone);
    PaintElementLinkState(i, kPaintLinked, error);
  }
}

}  // namespace

// The clearing has to run first, because the start point and the choice of record codes depend on
// its result. Its records are then parked, the records in front are written, and the run is put
// back behind them.
void AppendContourPocket(int32_t element, int16_t& error) {
  error = 0;
  gZarnAbortRequested = -1;
  // Cleared beforehand, so a value left by an earlier path can't select the entry codes below.
  gPathEntryWritten = 0;
  LinkMachiningInForce().ClearKonturPockets(element, gLinkPocketKind, gLinkOverlap, gLinkPocketAngle, error);
  if (error != 0) return;
  // The old scratch position marks where this run begins, and MoveRunFromScratch brings back the
  // run from there.
  const int32_t n = GetScratchRecordIndex();
  gScratchRecordIndex = n + 1;
  MoveRunToScratch(error);
  if (error != 0) return;
  AppendTechnologyChangeForPath(gLinkPosX, gLinkPosY, error);
  if (error != 0) return;
  gProgramRecordIndex = gLinkAppendIndex;
  ProgramRecord* rec = WriteLinkRecordAt(gProgramRecordIndex, gPathEntryWritten != 0 ? kCodePocketStartEntry
                                                                                     : kCodePocketStart, error);
  if (rec == nullptr) return;
  // The closed flag, as in other pass starts: -1 for a pocket kind of 0 or less, 0 for a real
  // pocket kind.
  rec->axisMask = gLinkPocketKind <= 0 ? -1 : 0;
  rec->param1 = gLinkFeedCode;
  rec->param5 = Low16(gLinkToolRadius);
  rec->x = gLinkPosX;
  rec->y = gLinkPosY;
  rec->z = gLinkTotalDepth;
  rec->u = gLinkInfeed;
  rec->value44 = gLinkSafeZ;
  rec->feed = gLinkFeed;
  MoveRunFromScratch(n, error);
  if (error != 0) return;
  // Steps past the last record brought back, which the end record would otherwise overwrite.
  AdvanceProgramRecordIndex(error);
  if (error != 0) return;
  rec = WriteLinkRecordAt(gProgramRecordIndex, gPathEntryWritten != 0 ? kCodePocketEndEntry : kCodePocketEnd, error);
  if (rec == nullptr) return;
  rec->param1 = gLinkFeedCode;
  rec->param5 = Low16(gLinkToolRadius);
  rec->feed = gLinkFeed;
  AppendTechnologyStart(0, error);
  // Marked last, so after an error above the elements are not marked as machined.
  if (error == 0) MarkContourLinked(element, error);
}
