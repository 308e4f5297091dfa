// Nearest start of the next part.
//
// The search acts as a scan of the element store would: every candidate of
// the layer is set back to link state 2 (a run of one record to done), and
// of the tested starts the nearest by the sum of the axis distances wins,
// ties going to the lower element index and then to the point tested first.
// While a link has built the end-point index, the marking touches only the
// elements the chain marking put in state 1 since the last search and the
// runs of one record (the link's other steps leave an element done or a
// candidate, and a run's records in one state), and the nearest start comes
// from a grid of the tested starts searched in rings around the position.
#include "cam/linker/next_part.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "cam/linker/chain_geometry.h"
#include "cam/linker/chain_index.h"
#include "cam/linker/link_io.h"
#include "cam/linker/state.h"
#include "core/mode_state.h"
#include "core/services/user_abort.h"
#include "core/stores/store_state.h"

namespace {

constexpr int64_t kFarthest = 2000000000;

struct Best {
  int64_t distance = kFarthest;
  LinkPoint from;
  int16_t none = -1;

  // A candidate point replaces the best only when strictly nearer.
  void Test(const NearestStart& s) {
    const int64_t d = AxisDistance({s.x, s.y}, from);
    if (d >= distance) return;
    distance = d;
    gLinkPosX = s.startX;
    gLinkPosY = s.startY;
    none = 0;
  }
};

bool IsRunType(int16_t t) {
  return t == kElPolygon || t == kElCurveInterpolation || t == kElCurveApproximation || t == kElFreehand ||
         t == kEl3DPolygon || t == kEl3DInterpolation;
}

// Types the search passes over in lathe mode of the first technology.
bool LatheSkips(int16_t t) { return t != kElLine && t != kElArc && !IsRunType(t); }

bool IsCandidate(const ElementRecord& rec, int32_t i, int16_t layer) {
  return rec.state >= 1 && rec.state <= 254 && (layer == 0 || rec.layer == layer) &&
         !(gLinkPocketKind == 0 && rec.contourId != 0) && !IsSetAside(i);
}

// The marking of one candidate run met at i; false on an error.
bool MarkRun(int32_t i, int32_t& first, int32_t& last, int16_t& error) {
  first = last = i;
  GetElementRunRange(i, first, last, error);
  if (error != 0) return false;
  if (first == last) {
    ElementRecord* r = LinkElement(i, error);
    if (r == nullptr) return false;
    SetLinkState(*r, kLinkStateDone);
    return true;
  }
  for (int32_t j = first; j <= last; ++j) {
    ElementRecord* r = LinkElement(j, error);
    if (r == nullptr) return false;
    SetLinkState(*r, kLinkStateCandidate);
    PollUserAbort(error);
    if (error != 0) return false;
  }
  return true;
}

void ScanNearestLinkStart(int16_t layer, int16_t mode, Best& best, int16_t& error) {
  const bool lathe = gLatheMode != 0 && gLinkTechnoNumber <= 1;
  const int modeClass = NearestModeClass(mode);
  std::vector<NearestStart> starts;
  for (int32_t i = 1; i < gElementCount; ++i) {
    ElementRecord* rec = LinkElement(i, error);
    if (rec == nullptr) return;
    PollUserAbort(error);
    if (error != 0) return;
    if (!IsCandidate(*rec, i, layer)) continue;
    const ElementRecord e = *rec;
    if (IsRunType(e.type)) {
      int32_t first = i, last = i;
      if (!MarkRun(i, first, last, error)) return;
      if (first == last) continue;
      ElementRecord* head = LinkElement(first, error);
      if (head == nullptr) return;
      const LinkPoint p = LinkFirst(*head);
      ElementRecord* tail = LinkElement(last, error);
      if (tail == nullptr) return;
      const LinkPoint q = LinkSecond(*tail);
      best.Test({p.x, p.y, p.x, p.y, i, 0, e.type});
      best.Test({q.x, q.y, q.x, q.y, i, 1, e.type});
      if (last > i) i = last;
      continue;
    }
    SetLinkState(*rec, kLinkStateCandidate);
    if (lathe && LatheSkips(e.type)) continue;
    starts.clear();
    NearestStartsOf(e, i, modeClass, starts);
    for (const NearestStart& s : starts) best.Test(s);
  }
}

// The marking with the index: the elements put in state 1 since the last
// search and the runs of one record, in element order.
bool MarkIndexed(int16_t layer, int16_t& error) {
  std::vector<int32_t> touched = std::move(gChainEndIndex.chained);
  gChainEndIndex.chained.clear();
  for (const auto& [runLayer, heads] : gChainEndIndex.singleRuns)
    if (layer == 0 || runLayer == layer) touched.insert(touched.end(), heads.begin(), heads.end());
  std::sort(touched.begin(), touched.end());
  touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
  std::vector<int32_t> finished;
  int32_t markedTo = 0;  // the last record of the run marked last
  for (int32_t i : touched) {
    if (i <= markedTo) continue;
    ElementRecord* rec = LinkElement(i, error);
    if (rec == nullptr) return false;
    PollUserAbort(error);
    if (error != 0) return false;
    if (!IsCandidate(*rec, i, layer)) {
      if (rec->state == kLinkStateDone || rec->state == kLinkStateNotInvolved) finished.push_back(i);
      continue;
    }
    if (IsRunType(rec->type)) {
      int32_t first = i, last = i;
      if (!MarkRun(i, first, last, error)) return false;
      if (first == last) finished.push_back(i);
      markedTo = last;
      continue;
    }
    SetLinkState(*rec, kLinkStateCandidate);
  }
  for (auto& [runLayer, heads] : gChainEndIndex.singleRuns)
    if (layer == 0 || runLayer == layer) DropFinishedElements(heads, finished);
  return true;
}

// The winner among the grid's starts: the lowest (distance, element, point)
// of the candidates, searched ring by ring until no nearer start can follow.
void SearchGrid(NearestStartGrid& g, LinkPoint from, int16_t layer, bool lathe, Best& best, int16_t& error) {
  if (g.entries.empty()) return;
  const int64_t cell = g.cell;
  auto cellIndex = [cell](int64_t v, int64_t origin) {
    const int64_t d = v - origin;
    return d >= 0 ? d / cell : -((-d + cell - 1) / cell);
  };
  const int64_t qx = cellIndex(from.x, g.originX), qy = cellIndex(from.y, g.originY);
  const int64_t cols = g.columns, rows = g.rows;
  // The first ring that meets the grid, and the one that holds all of it.
  const int64_t dx0 = qx < 0 ? -qx : (qx >= cols ? qx - cols + 1 : 0);
  const int64_t dy0 = qy < 0 ? -qy : (qy >= rows ? qy - rows + 1 : 0);
  const int64_t firstRing = std::max(dx0, dy0);
  const int64_t lastRing = std::max({qx, cols - 1 - qx, qy, rows - 1 - qy, firstRing});
  int64_t bestDistance = kFarthest;
  // A copy: the entries move within their cells as finished ones leave.
  NearestStart winnerStart;
  const NearestStart* winner = nullptr;
  std::vector<std::pair<int32_t, int8_t>> seen;  // element -> candidate or not, within this search
  std::vector<uint8_t>& finished = gChainEndIndex.finished;
  if (finished.size() < static_cast<size_t>(std::max<int32_t>(gElementCount, 1)))
    finished.resize(static_cast<size_t>(std::max<int32_t>(gElementCount, 1)), 0);
  auto candidate = [&](int32_t element) -> int {
    if (element >= 0 && static_cast<size_t>(element) < finished.size() && finished[static_cast<size_t>(element)] != 0)
      return 0;
    for (const auto& s : seen)
      if (s.first == element) return s.second;
    ElementRecord* rec = LinkElement(element, error);
    if (rec == nullptr) return -1;
    PollUserAbort(error);
    if (error != 0) return -1;
    if ((rec->state == kLinkStateDone || rec->state == kLinkStateNotInvolved) && element >= 0 &&
        static_cast<size_t>(element) < finished.size()) {
      finished[static_cast<size_t>(element)] = 1;
      return 0;
    }
    const int8_t ok = IsCandidate(*rec, element, layer) ? 1 : 0;
    if (seen.size() > 64) seen.erase(seen.begin());
    seen.push_back({element, ok});
    return ok;
  };
  auto visit = [&](int64_t cx, int64_t cy) {
    if (cx < 0 || cy < 0 || cx >= cols || cy >= rows) return true;
    const size_t c = static_cast<size_t>(cy * cols + cx);
    for (uint32_t k = g.cellFirst[c]; k < g.cellEnd[c];) {
      const NearestStart& s = g.entries[k];
      if (s.element >= 0 && static_cast<size_t>(s.element) < finished.size() &&
          finished[static_cast<size_t>(s.element)] != 0) {
        // Never a candidate again: out of the cell's live entries.
        std::swap(g.entries[k], g.entries[--g.cellEnd[c]]);
        continue;
      }
      ++k;
      const int64_t d = AxisDistance({s.x, s.y}, from);
      if (d >= kFarthest || d > bestDistance) continue;
      if (winner != nullptr && d == bestDistance &&
          (s.element > winner->element || (s.element == winner->element && s.sub > winner->sub)))
        continue;
      if (lathe && LatheSkips(s.type)) continue;
      if (layer != 0 && s.layer != layer) continue;  // never a candidate of this search
      const int ok = candidate(s.element);
      if (ok < 0) return false;
      if (ok == 0) continue;
      bestDistance = d;
      winnerStart = s;
      winner = &winnerStart;
    }
    return true;
  };
  for (int64_t r = firstRing; r <= lastRing; ++r) {
    // Starts in ring r + 1 and beyond lie more than r cells away.
    if (winner != nullptr && r > firstRing && bestDistance <= (r - 1) * cell) break;
    const int64_t x0 = std::max<int64_t>(qx - r, 0), x1 = std::min<int64_t>(qx + r, cols - 1);
    const int64_t y0 = std::max<int64_t>(qy - r, 0), y1 = std::min<int64_t>(qy + r, rows - 1);
    if (r == 0) {
      if (!visit(qx, qy)) return;
      continue;
    }
    if (qy - r >= 0)
      for (int64_t cx = x0; cx <= x1; ++cx)
        if (!visit(cx, qy - r)) return;
    if (qy + r < rows)
      for (int64_t cx = x0; cx <= x1; ++cx)
        if (!visit(cx, qy + r)) return;
    for (int64_t cy = std::max(y0, qy - r + 1); cy <= std::min(y1, qy + r - 1); ++cy) {
      if (qx - r >= 0 && !visit(qx - r, cy)) return;
      if (qx + r < cols && !visit(qx + r, cy)) return;
    }
  }
  if (winner != nullptr) {
    gLinkPosX = winner->startX;
    gLinkPosY = winner->startY;
    best.none = 0;
  }
}

}  // namespace

void FindNearestLinkStart(int32_t x, int32_t y, int16_t layer, int16_t mode, int16_t& none, int16_t& error) {
  error = 0;
  Best best;
  best.from = {x, y};
  none = -1;
  NearestStartGrid* grid = NearestStartsFor(mode, layer);
  if (grid == nullptr) {
    ScanNearestLinkStart(layer, mode, best, error);
    none = best.none;
    return;
  }
  PollUserAbort(error);
  if (error != 0) return;
  if (!MarkIndexed(layer, error)) return;
  const bool lathe = gLatheMode != 0 && gLinkTechnoNumber <= 1;
  SearchGrid(*grid, {x, y}, layer, lathe, best, error);
  if (error != 0) return;
  none = best.none;
}
