// The hover search: the element under the resting pointer that the active
// command may pick, the pointer snapped onto its construction point, the
// element highlighted and named in the information panel.
#include <chrono>

#include "core/services/status_bar.h"
#include "core/command_ids.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/state.h"
#include "drawing/display/view_host.h"
#include "drawing/mainwindow/neighbours.h"
#include "drawing/pointer/hit_test.h"
#include "drawing/pointer/hover_candidates.h"
#include "drawing/pointer/hover_status.h"
#include "drawing/pointer/pick_scan.h"
#include "drawing/pointer/state.h"
#include "drawing/pointer/tracking.h"
#include "drawing/state.h"
#include "platform/draw_library.h"
#include "platform/temp_blocks.h"

namespace {

// Functions that may not pick a contour's member, and the one that may not
// pick an island's.
bool RefusesContourMember(int32_t fn) {
  return fn == kCmdPathCorrection || fn == kCmdMovePoint || fn == kCmdThin || fn == kCmdRound || fn == kCmdChamfer;
}

// Brings the block that was in memory before the search back in.
void RestoreBlock(int16_t block) {
  if (!gElementStore.IsOpen() || gElementStore.currentBlock == block) return;
  SeekElement(GetGlobalIndex(0, block, gElementStore.blockLength));
}

bool ReadRecord(int32_t index, ElementRecord& out) {
  ElementRecord* r = SeekElement(index);
  if (r == nullptr) return false;
  out = *r;
  return true;
}

}  // namespace

// Finding the element. The candidates are tested on the compact pick table
// (pick_table.h) rather than record by record through the store: the table
// holds each live element's filter fields, the box around its snap points and
// the points themselves, and is rebuilt only when the store's change counter
// has moved. The visiting order is that of the global index: pass 1 from the
// element after the start (the element found last) to the end, pass 2, when
// pass 1 found nothing and nothing interrupted it, from the first element up
// to the start itself, so repeated searches at one spot cycle through every
// candidate. The first candidate with a point in the strict tolerance box
// wins; there is no nearest-point ranking. A pointer move or a click (bits 0
// and 1 of gPickFlags) stops a pass; the flag is looked at every few thousand
// entries and the events run only once the search has taken a few
// milliseconds (pick_scan.h). Pick kinds 13 to 20 go to the element hit test.
int32_t IdentifyElementUnderCursor(int32_t& x, int32_t& y) {
  int32_t start = gSelectedElement;
  HighlightSelectedElement(0);
  Neighbours().SetInfoPanelVisible(true);
  SetStatusInfo(LoadResText(texts::kSearching));
  const int32_t tol = PickTolerance();
  const int16_t heldBlock = gElementStore.currentBlock;
  int32_t result = 0;
  bool found = false;
  PickPoint snap{x, y};
  int16_t lineEnd = gHoverLineEnd;
  // A start beyond the drawing (its element removed meanwhile) searches all.
  if (start >= gElementCount || start < 0) start = 0;

  PickTable& table = ElementPickTable();
  bool readable = true;
  if (gPickKind >= 13 && gPickKind <= 20) {
    int32_t hitX = x, hitY = y;
    int16_t hit = 0;
    result = HitTestElementAtPoint(x, y, start, hitX, hitY, hit);
    found = hit != 0;
    if (found) snap = {hitX, hitY};
  } else if (!table.Refresh()) {
    readable = false;
  } else {
    const PickContext c = CurrentPickContext(gPickKind, x, y, tol);
    PickScanPoll poll;
    auto match = [&](const PickEntry& e, const PickPoint* p) { return MatchHoverCandidate(e, p, c, snap, lineEnd); };
    const size_t split = table.FirstAfter(start);
    size_t pos = 0;
    ScanEnd end = ScanPickEntries(table, split, table.Entries().size(), poll, match, pos);
    if (end == ScanEnd::kNone && start > 0) end = ScanPickEntries(table, 0, split, poll, match, pos);
    if (end == ScanEnd::kFound) {
      result = table.Entries()[pos].index;
      found = true;
      gHoverLineEnd = lineEnd;
    }
  }

  if ((gPickFlags & 3) == 3) {
    Neighbours().SetInfoPanelVisible(false);
    return result;
  }
  gPickFlags = static_cast<int16_t>(gPickFlags | 4);

  ElementRecord record;
  if (found && !ReadRecord(result, record)) readable = false;
  if (!readable) {
    // A store that cannot be read names nothing and picks nothing.
    found = false;
    result = 0;
  }
  if (found && ((RefusesContourMember(gCadFunction) && record.contourId != 0) ||
                (gCadFunction == kCmdTechnology && record.islandOf != 0))) {
    // The command refuses the element: nothing is picked, so the next click
    // cannot act on it.
    found = false;
    result = 0;
  }

  std::string description;
  if (found) {
    gCursorX = snap.x;
    gCursorY = snap.y;
    MillimeterToPixel(gCursorX, gCursorY, gCursorPixelX, gCursorPixelY);
    RefreshCursorAfterSnap();
    DrawingAreaHostInForce().MovePointerToFramePixel(gCursorPixelX, gCursorPixelY);
    gSelectedElement = gPickKind == 18 ? 0 : result;
    HighlightSelectedElement(-1);
    description = DescribeHoverElement(record);
  } else {
    description = LoadResText(texts::kNothing);
  }
  Neighbours().SetInfoPanelVisible(true);
  SetStatusInfo(description);
  RestoreBlock(heldBlock);
  return result;
}
