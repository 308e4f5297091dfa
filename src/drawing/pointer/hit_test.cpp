// The element hit test over the pick table.
#include "drawing/pointer/hit_test.h"

#include "core/stores/store_state.h"
#include "drawing/commands/state.h"
#include "drawing/pointer/hover_candidates.h"
#include "drawing/pointer/pick_scan.h"
#include "drawing/pointer/state.h"
#include "drawing/state.h"

namespace {

// The forward pass after resume, then, unless interrupted, the wrap pass
// over 1 .. resume. Returns the position found or -1.
long TwoPasses(const PickTable& t, int32_t resume, PickScanPoll& poll, const PickContext& c, PickPoint& snap,
               bool& interrupted) {
  // The wrap pass ends with resume itself, so an element that is the only match is found again on
  // each call.
  const size_t split = t.FirstAfter(resume);
  size_t pos = 0;
  auto match = [&](const PickEntry& e, const PickPoint* p) { return MatchHitCandidate(e, p, c, snap); };
  ScanEnd end = ScanPickEntries(t, split, t.Entries().size(), poll, match, pos);
  if (end == ScanEnd::kNone) end = ScanPickEntries(t, 0, split, poll, match, pos);
  interrupted = end == ScanEnd::kInterrupted;
  return end == ScanEnd::kFound ? static_cast<long>(pos) : -1;
}

}  // namespace

int32_t HitTestElementAtPoint(int32_t& x, int32_t& y, int32_t& resume, int32_t& hitX, int32_t& hitY,
                              int16_t& found) {
  found = 0;
  // Cleared ahead of the early returns, so no corner from an earlier call survives a failed one.
  gPickedCornerFirst = 0;
  gPickedCornerSecond = 0;
  if (gPickKind < 13 || gPickKind > 20) return 0;
  PickTable& table = ElementPickTable();
  if (!table.Refresh()) return 0;
  PickContext c = CurrentPickContext(gPickKind, x, y, PickTolerance());
  PickScanPoll poll;
  PickPoint snap{hitX, hitY};
  bool interrupted = false;
  // An index that is no longer below the element count restarts the search from the beginning.
  const int32_t start = resume >= gElementCount ? 0 : resume;
  long pos = TwoPasses(table, start, poll, c, snap, interrupted);
  if (pos < 0) return 0;
  const int32_t first = table.Entries()[static_cast<size_t>(pos)].index;
  resume = first;
  if (gPickKind != 18) {
    hitX = snap.x;
    hitY = snap.y;
    found = -1;
    return first;
  }
  // The corner: a second line on the first one's layer with an end under the pointer.
  gPickedCornerFirst = first;
  // Without skipIndex the first line would match again as its own partner, since the pointer has
  // not moved.
  c.skipIndex = first;
  c.cornerLayer = table.Entries()[static_cast<size_t>(pos)].layer;
  hitX = snap.x;
  hitY = snap.y;
  // The same context and poll serve the second search, which starts after the first line and wraps
  // round.
  pos = TwoPasses(table, first, poll, c, snap, interrupted);
  // resume keeps the first line's index here, so the next call goes on behind it although this one
  // reports nothing.
  if (pos < 0) {
    gPickedCornerFirst = 0;
    gPickedCornerSecond = 0;
    return 0;
  }
  gPickedCornerSecond = table.Entries()[static_cast<size_t>(pos)].index;
  // The next call continues after the second line, not the first.
  resume = gPickedCornerSecond;
  hitX = snap.x;
  hitY = snap.y;
  found = -1;
  return gPickedCornerSecond;
}
