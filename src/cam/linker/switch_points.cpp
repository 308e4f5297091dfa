// Switching points along lines.
#include "cam/linker/switch_points.h"

#include <utility>

#include "cam/linker/link_io.h"
#include "core/services/error_report.h"
#include "core/stores/store_state.h"
#include "core/techno_state.h"
#include "machine/link/outputs.h"
#include "platform/int_helpers.h"

// Gathers the switching points of a line into gAddTechnoPoints, puts them in travel order and
// completes their flag words. The three functions share that table and gAddTechnoPointCount, which
// is the next free index, with entry 0 unused. Each collected line adds a run at the end, which
// the sort can then order by its first and last index without touching earlier runs. The flags are
// finished over the whole table, since they depend only on the entry itself.
bool CollectLineSwitchPoints(int16_t technoNumber, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t& error) {
  const int32_t xMin = cMinLong(x1, x2), xMax = cMaxLong(x1, x2);
  const int32_t yMin = cMinLong(y1, y2), yMax = cMaxLong(y1, y2);
  // The subtraction is done in 64 bits because the span of two int32_t values can exceed int32_t.
  // A box of equal width and height counts as along x.
  const bool alongX = static_cast<int64_t>(xMax) - xMin >= static_cast<int64_t>(yMax) - yMin;
  bool any = false;
  for (int32_t i = 1; i < gElementCount; ++i) {
    const ElementRecord* e = LinkElement(i, error);
    if (e == nullptr) return any;
    if (e->type != kElAddTechnology || e->deleted != 0) continue;
    if (e->linkX1 < xMin || e->linkX1 > xMax || e->linkY1 < yMin || e->linkY1 > yMax) continue;
    const int32_t ref = e->refIndex;
    if (ref < 0 || static_cast<size_t>(ref) >= gAddTechnoTable.size()) continue;
    const AddTechnoRecord& t = gAddTechnoTable[static_cast<size_t>(ref)];
    if (t.technoNumber != technoNumber) continue;
    if (gAddTechnoPointCount < 1 || static_cast<size_t>(gAddTechnoPointCount) >= gAddTechnoPoints.size()) {
      // The table is full: a point left out would switch nothing, unnoticed.
      gAddTechnoPointsHaveRoom = 0;
      ShowStoreFullMessage();
      error = kLinkErrStoreFull;
      return any;
    }
    AddTechnoPointRecord& p = gAddTechnoPoints[static_cast<size_t>(gAddTechnoPointCount)];
    p = AddTechnoPointRecord{};
    p.flags = t.flags;
    p.relaysAtPosition = EncodeZarnOutputByte(t.relaysAtPosition);
    p.position = alongX ? e->linkX1 : e->linkY1;
    p.relaysAfterWait = EncodeZarnOutputByte(t.relaysAfterWait);
    p.waitTime = t.waitTime;
    ++gAddTechnoPointCount;
    any = true;
  }
  return any;
}

void SortSwitchPointsDescending(int16_t first, int16_t last) {
  if (first >= last) return;
  // After each pass the smallest position of the range stands at bound, so the next pass can stop
  // one entry earlier; a pass without a swap ends the sort.
  for (int16_t bound = last; bound > first; --bound) {
    bool swapped = false;
    for (int16_t k = static_cast<int16_t>(first + 1); k <= bound; ++k) {
      AddTechnoPointRecord& a = gAddTechnoPoints[static_cast<size_t>(k - 1)];
      AddTechnoPointRecord& b = gAddTechnoPoints[static_cast<size_t>(k)];
      if (a.position < b.position) {
        std::swap(a, b);
        swapped = true;
      }
    }
    if (!swapped) return;
  }
}

void FinishSwitchPointFlags() {
  for (int16_t i = 1; i < gAddTechnoPointCount && static_cast<size_t>(i) < gAddTechnoPoints.size(); ++i) {
    AddTechnoPointRecord& p = gAddTechnoPoints[static_cast<size_t>(i)];
    // Bits 2 and 4 survive and the rest is set anew: flags 7 become 15 with a wait time of 5, and
    // 7 with a wait time of 0. A second run gives the same result.
    p.flags = static_cast<int16_t>((p.flags & 6) | (p.waitTime > 0 ? 9 : 1));
  }
}
