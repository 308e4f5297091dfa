// Information on polygons, curves, freehand runs and rectangles, with their
// segment and side tables, and on STL zones with their extremes.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/geometry/angles.h"
#include "core/geometry/slot_outline.h"
#include "core/stores/store_state.h"
#include "core/stores/store_walk.h"
#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/info/info_fillers.h"
#include "files/stl_file.h"
#include "platform/int_helpers.h"

namespace {

// What a walk over a run gathers.
struct RunFigures {
  int32_t first = 0, last = 0;
  int64_t length = 0;  // sum of the segments' whole-hundredth lengths
  int32_t startX = 0, startY = 0, endX = 0, endY = 0;
  int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool Closed() const { return startX == endX && startY == endY; }
};

// The run that holds the element, kept inside the store: a sequence number
// that would reach before the first element starts the run at the element
// itself or at index 1.
void RunRange(int32_t index, int32_t& first, int32_t& last) {
  int16_t error = 0;
  first = last = index;
  GetElementRunRange(index, first, last, error);
  if (error != 0) first = last = index;
  first = std::clamp(first, int32_t{1}, index);
  last = std::clamp(last, index, std::max(index, gElementCount - 1));
}

std::string YesNo(bool yes) { return LoadResText(yes ? texts::kInfoYes : texts::kInfoNo); }

// The table's columns for segments and sides.
void SetUpSideTable(InfoPage& page) {
  page.columns = {{LoadResText(texts::kStartPointXy), 1320},
                  {LoadResText(texts::kEndPointXy), 1320},
                  {LoadResText(texts::kLength), 600},
                  {LoadResText(texts::kToolDescAngle), 600}};
}

struct Units {
  std::string mm = " " + LoadResText(texts::kInfoMm);
  std::string degree = " " + LoadResText(texts::kDegree);
};

// One row for the piece from (xs, ys) to (xt, yt): its ends, its length and
// its inclination against the x axis (positive when it rises), "-" for a
// piece of no length.
std::vector<std::string> PieceRow(int32_t xs, int32_t ys, int32_t xt, int32_t yt, const Units& u) {
  const double dx = static_cast<double>(xs) - xt, dy = static_cast<double>(ys) - yt;
  const double length = std::sqrt(dx * dx + dy * dy) / 100.0;
  const double rise = (static_cast<double>(yt) - ys) / 100.0;
  std::string angle = "-";
  if (length != 0) {
    const float q = static_cast<float>(rise / length);
    angle = FormatFixed2(180.0f * ArcSin(q) / kPiSingle) + u.degree;
  }
  return {PointText(xs, ys) + u.mm, PointText(xt, yt) + u.mm, FormatFixed2(static_cast<float>(length)) + u.mm,
          angle};
}

// One walk over the run that holds the element: its figures, and the rows
// of its pieces (a freehand run's last record closes the stroke: it is
// measured but not listed).
RunFigures ListRunSegments(const InfoSource& s, InfoPage& page) {
  SetUpSideTable(page);
  const Units u;
  RunFigures f;
  RunRange(s.index, f.first, f.last);
  const int32_t listLast = s.record.type == kElFreehand ? f.last - 1 : f.last;
  if (listLast >= f.first) page.listRows.reserve(page.listRows.size() + static_cast<size_t>(listLast - f.first + 1));
  bool firstRecord = true;
  WalkPagedRecords(gElementStore, f.first, f.last, [&](ElementRecord& r, int32_t i) {
    if (firstRecord) {
      f.minX = f.maxX = r.x1;
      f.minY = f.maxY = r.y1;
      firstRecord = false;
    }
    f.minX = std::min({f.minX, r.x1, r.x2});
    f.maxX = std::max({f.maxX, r.x1, r.x2});
    f.minY = std::min({f.minY, r.y1, r.y2});
    f.maxY = std::max({f.maxY, r.y1, r.y2});
    f.length += PythagLong(r.x1 - r.x2, r.y1 - r.y2);
    if (i == f.first) {
      f.startX = r.x1;
      f.startY = r.y1;
    }
    if (i == f.last) {
      f.endX = r.x2;
      f.endY = r.y2;
    }
    if (i <= listLast) page.listRows.push_back(PieceRow(r.x1, r.y1, r.x2, r.y2, u));
    return WalkStep::kNext;
  });
  return f;
}

// The curve fillers: count, closed and length in the three-row frame.
void ShowCurveInfo(const InfoSource& s, InfoPage& page, int32_t frameCaption, int32_t closedCaption,
                   int32_t uncounted) {
  SetFrameCaption(page, kInfoFrameTable, 4236);
  SetFrameCaption(page, kInfoFrameThreeRows, frameCaption);
  const RunFigures f = ListRunSegments(s, page);
  AddInfoRow(page, RowOf(kInfoFrameThreeRows, 0), 4241, FormatFixed2Compact(static_cast<float>(f.last - f.first + 1 - uncounted)),
             0);
  AddInfoRow(page, RowOf(kInfoFrameThreeRows, 1), closedCaption, YesNo(f.Closed()), 0);
  AddInfoRow(page, RowOf(kInfoFrameThreeRows, 2), 4238, MmText(f.length), texts::kInfoMm);
}

}  // namespace

void ShowPolygonInfo(const InfoSource& s, InfoPage& page) {
  SetFrameCaption(page, kInfoFrameTable, 4236);
  SetFrameCaption(page, kInfoFrameFourRows, 4244);
  const RunFigures f = ListRunSegments(s, page);
  const int64_t cx = int64_t{f.minX} + f.maxX, cy = int64_t{f.minY} + f.maxY;
  AddInfoRow(page, RowOf(kInfoFrameFourRows, 0), 4241, FormatFixed2Compact(static_cast<float>(f.last - f.first + 1)), 0);
  AddInfoRow(page, RowOf(kInfoFrameFourRows, 1), 4247, YesNo(f.Closed()), 0);
  AddInfoRow(page, RowOf(kInfoFrameFourRows, 2), 4238, MmText(f.length), texts::kInfoMm);
  AddInfoRow(page, RowOf(kInfoFrameFourRows, 3), 4213,
             FormatFixed2(static_cast<float>(static_cast<double>(cx) / 200.0)) + " , " +
                 FormatFixed2(static_cast<float>(static_cast<double>(cy) / 200.0)),
             texts::kInfoMm);
}

void ShowInterpolationInfo(const InfoSource& s, InfoPage& page) { ShowCurveInfo(s, page, 4235, 4237, 0); }
void ShowApproximationInfo(const InfoSource& s, InfoPage& page) { ShowCurveInfo(s, page, 4239, 4242, 0); }
void ShowFreehandInfo(const InfoSource& s, InfoPage& page) { ShowCurveInfo(s, page, 4249, 4251, 1); }

void ShowRectangleInfo(const InfoSource& s, InfoPage& page) {
  const ElementRecord& r = s.record;
  SetFrameCaption(page, kInfoFrameTable, 4253);
  SetFrameCaption(page, kInfoFrameThreeRows, 4252);
  const int64_t perimeter = 2 * (int64_t{r.x2} + r.y2);
  const float area = static_cast<float>(r.x2) * static_cast<float>(r.y2) / 10000.0f;
  AddInfoRow(page, RowOf(kInfoFrameThreeRows, 0), 4215, MmText(perimeter), texts::kInfoMm);
  AddInfoRow(page, RowOf(kInfoFrameThreeRows, 1), 4216, FormatFixed2(area), texts::kInfoSquareMm);
  AddInfoRow(page, RowOf(kInfoFrameThreeRows, 2), 4209, FormatFixed2(180.0f * r.angle1 / kPiSingle), texts::kDegree);
  ListOutlineSides(s, page);
}

void ListOutlineSides(const InfoSource& s, InfoPage& page) {
  SetUpSideTable(page);
  const Units u;
  std::array<int32_t, 4> xs{}, ys{};
  ComputeSlotOutline(s.record, xs, ys);
  for (size_t k = 0; k < 4; ++k) {
    const size_t n = (k + 1) % 4;
    page.listRows.push_back(PieceRow(xs[k], ys[k], xs[n], ys[n], u));
  }
}

void ShowStlZoneInfo(const InfoSource& s, InfoPage& page) {
  const ElementRecord& r = s.record;
  SetFrameCaption(page, kInfoFrameFourRows, 4444);
  SetFrameCaption(page, kInfoFrameTable, 4445);
  // Only the first triangle counts when the range runs backwards; the walk
  // stays inside the triangles the store holds.
  const int32_t first = r.triFirst;
  const int32_t last = std::min(std::max(r.triLast, first), gTriangleCount - 1);
  StlExtents e;
  ComputeRotatedTriangleExtents(first, last, r.stlRotX, r.stlRotY, r.stlRotZ, r.stlScaleX, r.stlScaleY,
                                r.stlScaleZ, e);
  const float lx = e.maxX - e.minX, ly = e.maxY - e.minY, lz = e.maxZ - e.minZ;
  AddInfoRow(page, RowOf(kInfoFrameFourRows, 0), 4443, std::to_string(int64_t{r.triLast} - r.triFirst + 1), 0);
  AddInfoRow(page, RowOf(kInfoFrameFourRows, 1), 4552, FormatFixed2(std::sqrt(lx * lx + lz * lz)), texts::kInfoMm);
  AddInfoRow(page, RowOf(kInfoFrameFourRows, 2), 4512, FormatFixed2(std::sqrt(ly * ly + lz * lz)), texts::kInfoMm);
  AddInfoRow(page, RowOf(kInfoFrameFourRows, 3), 4513, FormatFixed2(std::sqrt(lx * lx + ly * ly)), texts::kInfoMm);
  page.columns = {
      {LoadResText(texts::kMinimum), 1320}, {LoadResText(texts::kMaximum), 1320}, {LoadResText(texts::kLength), 880}};
  const std::string mm = " " + LoadResText(texts::kInfoMm);
  const auto cell = [&](const char* prefix, float v) { return prefix + FormatFixed2(v) + mm; };
  page.listRows.push_back({cell("X: ", e.minX), cell("X:", e.maxX), cell("X:", lx)});
  page.listRows.push_back({cell("Y:", e.minY), cell("Y:", e.maxY), cell("Y:", ly)});
  page.listRows.push_back({cell("Z:", e.minZ), cell("Z:", e.maxZ), cell("Z:", lz)});
}
