// The end-point index of the chain-element search.
#include "cam/linker/chain_index.h"

#include <algorithm>

#include "cam/linker/chain_geometry.h"
#include "cam/linker/link_io.h"
#include "cam/linker/state.h"
#include "core/state.h"

namespace {

constexpr int kCellShift = 3;  // 8 units: a window of 5 units spans at most 2 cells per axis

uint64_t CellKey(int32_t cx, int32_t cy) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cy);
}

void Add(LinkPoint p, int32_t index) {
  auto& cell = gChainEndIndex.cells[CellKey(p.x >> kCellShift, p.y >> kCellShift)];
  if (cell.empty() || cell.back() != index) cell.push_back(index);
}

bool IsRunType(int16_t t) {
  return t == kElPolygon || t == kElCurveInterpolation || t == kElCurveApproximation || t == kElFreehand ||
         t == kEl3DPolygon || t == kEl3DInterpolation;
}

}  // namespace

void BuildChainEndIndex() {
  ClearChainEndIndex();
  int32_t runHead = 0;
  int16_t runType = 0;
  LinkPoint runEnd{};
  auto closeRun = [&] {
    if (runHead != 0) Add(runEnd, runHead);
    runHead = 0;
  };
  for (int32_t i = 1; i < gElementCount; ++i) {
    int16_t error = 0;
    const ElementRecord* e = LinkElement(i, error);
    if (e == nullptr) {
      ClearChainEndIndex();
      return;
    }
    const int16_t t = e->type;
    if (runHead != 0 && (t != runType || e->runSeq <= 1)) closeRun();
    const LinkPoint p = LinkFirst(*e);
    switch (t) {
      case kElLine: Add(p, i); Add(LinkSecond(*e), i); break;
      case kElArc: case kElTrueTypeOnArc: case kElStrokeOnArc: Add(p, i); Add(LinkArcEndPoint(*e), i); break;
      case kElRectangle: {
        LinkPoint q{};
        RectangleOppositeCorner(*e, q.x, q.y);
        Add(p, i);
        Add(q, i);
        break;
      }
      case kElEllipse: Add({e->linkX1, e->linkY2}, i); Add({e->linkX2, e->linkY1}, i); break;
      case kElCircle: case kElRichEngraving: case kElPoint: case kElSlot:
      case kElStrokeEngraving: case kElStrokeEngravingMulti: Add(p, i); break;
      default:
        if (!IsRunType(t)) break;
        if (e->runSeq == 1) {
          Add(p, i);
          runHead = i;
          runType = t;
        }
        if (runHead != 0) runEnd = LinkSecond(*e);
        break;
    }
  }
  closeRun();
  gChainEndIndex.built = true;
}

void ClearChainEndIndex() {
  gChainEndIndex.cells.clear();
  gChainEndIndex.built = false;
}

void ChainEndCandidates(int32_t x, int32_t y, std::vector<int32_t>& out) {
  out.clear();
  for (int32_t cx = (x - 2) >> kCellShift; cx <= (x + 2) >> kCellShift; ++cx)
    for (int32_t cy = (y - 2) >> kCellShift; cy <= (y + 2) >> kCellShift; ++cy) {
      const auto it = gChainEndIndex.cells.find(CellKey(cx, cy));
      if (it != gChainEndIndex.cells.end()) out.insert(out.end(), it->second.begin(), it->second.end());
    }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}
