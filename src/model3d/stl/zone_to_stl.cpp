// Plastic zone to STL.
#include "model3d/stl/zone_to_stl.h"

#include <algorithm>
#include <cmath>

#include "cam/geometry/geometry_hooks.h"
#include "core/services/ui_services.h"
#include "core/services/view_hooks.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/delete_command.h"
#include "drawing/commands/state.h"
#include "drawing/display/redraw.h"
#include "files/state.h"
#include "files/stl_file.h"
#include "machine/digitise/point_files.h"
#include "model3d/stl/stl_facet_file.h"
#include "model3d/stl/stl_mesh.h"
#include "model3d/zonepaths/surface_rows.h"

namespace {

const PathSegmentRecord& Seg(const ProfileArray& rows, int32_t r, int32_t i) {
  return rows[static_cast<size_t>(r)][static_cast<size_t>(i)].segment;
}

void Tell(const std::string& prompt) {
  ShowMessageBox(prompt, kMbOk | kMbIconStop, FormatResText1(texts::kNoticeTitle, kProductName));
}

// The busy pointer and the main window's hover search stopped while the
// conversion runs, both back as they were on every end.
class PausedPicking {
 public:
  PausedPicking() {
    View().SetBusyPointer(true);
    GeometryView().SuspendHoverSearch();
  }
  ~PausedPicking() {
    GeometryView().ResumeHoverSearch();
    View().SetBusyPointer(false);
  }
  PausedPicking(const PausedPicking&) = delete;
  PausedPicking& operator=(const PausedPicking&) = delete;
};

}  // namespace

int32_t MeasureZoneSurfaceRows(const ProfileArray& rows, SectionList& sections, int32_t last,
                               ZoneSurfaceExtents& e) {
  const PathSegmentRecord& s0 = Seg(rows, 0, 0);
  // Starts the box at a real point, since zeros would stay in the result when the zone lies away
  // from the origin. The y range comes from the section positions; the profile's own y is the
  // height z.
  e = {s0.endX, s0.endX, sections[0].position, sections[0].position, s0.endY, s0.endY};
  int32_t longest = 0;
  for (int32_t r = 0; r <= last; ++r) {
    SectionProfileRecord& row = sections[static_cast<size_t>(r)];
    row.profileLength = 0;
    for (int32_t i = 0; i <= row.lastSegment; ++i) {
      const PathSegmentRecord& s = Seg(rows, r, i);
      // Counts path length in x, so stretches that run back add up too: a row going 0, 300, 100
      // has length 500, while GetZoneRowXSpan gives 300 for it.
      row.profileLength += std::abs(static_cast<double>(s.endX) - s.startX);
      e.xMin = std::min({e.xMin, s.startX, s.endX}), e.xMax = std::max({e.xMax, s.startX, s.endX});
      e.zMin = std::min({e.zMin, s.startY, s.endY}), e.zMax = std::max({e.zMax, s.startY, s.endY});
    }
    e.yMin = std::min(e.yMin, row.position), e.yMax = std::max(e.yMax, row.position);
    longest = std::max(longest, static_cast<int32_t>(std::nearbyint(row.profileLength)));
  }
  return longest;
}

int32_t GetZoneRowXSpan(const ProfileArray& rows, const SectionList& sections, int32_t row) {
  int32_t lo = Seg(rows, row, 0).startX, hi = lo;
  for (int32_t i = 0; i <= sections[static_cast<size_t>(row)].lastSegment; ++i) {
    const PathSegmentRecord& s = Seg(rows, row, i);
    lo = std::min({lo, s.startX, s.endX}), hi = std::max({hi, s.startX, s.endX});
  }
  return hi - lo;
}

// The share t of the way from p1 to p2 is taken from x; y is used when both points have the same
// x, and p1.z is returned when they coincide in x and y. With x 0 to 200 and z 100 to 300, x = 50
// gives t = 0.25 and z = 150.
int32_t InterpolateSegmentZ(int32_t x, int32_t y, const GridPoint& p1, const GridPoint& p2) {
  double t = 0;
  if (p2.x != p1.x) t = static_cast<double>(x - p1.x) / (p2.x - p1.x);
  else if (p2.y != p1.y) t = static_cast<double>(y - p1.y) / (p2.y - p1.y);
  else return p1.z;
  // floor(v + 0.5) rounds halves upward for negative heights as well: -2.5 becomes -2, where a
  // plain cast of v + 0.5 would turn -2.7 into -2 instead of -3.
  return static_cast<int32_t>(std::floor(t * (p2.z - p1.z) + p1.z + 0.5));
}

void ResampleZoneRowsToGrid(HeightGrid& grid, const ProfileArray& rows, int32_t last, const SectionList& sections,
                            double step, int32_t p) {
  (void)step;
  // Row r takes the entries r * p to r * p + p - 1. One default entry follows the samples, and
  // WriteZoneGridStl sizes its point list the same way.
  grid.assign(static_cast<size_t>((last + 1) * p + 1), GridPoint{});
  for (int32_t r = 0; r <= last; ++r) {
    const SectionProfileRecord& row = sections[static_cast<size_t>(r)];
    const double x0 = Seg(rows, r, 0).startX;
    const int32_t span = GetZoneRowXSpan(rows, sections, r);
    // p samples have p - 1 gaps, so p must be at least 2, which ConvertPlasticZoneToStl checks. A
    // span of 1000 with p = 21 gives steps of 50; shorter rows get the same number of samples at
    // closer spacing.
    const double d = static_cast<double>(span) / (p - 1);
    const double xe = x0 + span;
    double x = x0;
    int32_t i = 0;
    for (int32_t k = 0; k < p; ++k) {
      GridPoint& g = grid[static_cast<size_t>(r * p + k)];
      // x is a running floating point sum and can end slightly past the row's end, so it is held
      // at xe.
      g.x = x > xe ? static_cast<int32_t>(xe) : static_cast<int32_t>(std::nearbyint(x));
      g.y = row.position;
      const PathSegmentRecord& s = Seg(rows, r, i);
      // Both ends get the row's y, so the height follows x alone. On a vertical segment, where the
      // x values are equal too, the result is the start height.
      g.z = InterpolateSegmentZ(g.x, g.y, {s.startX, g.y, s.startY}, {s.endX, g.y, s.endY});
      x += d;
      // Moves on to the segment that holds the next sample, skipping short ones. With ends at 80,
      // 120 and 300 and x = 150, i goes from 0 to 2. A segment that reaches the row's end is not
      // left, so the last sample still has one to lie on.
      if (Seg(rows, r, i).endX <= x && Seg(rows, r, i).endX < xe) {
        do {
          ++i;
        } while (i < row.lastSegment && Seg(rows, r, i).endX < x);
        // The first increment is made without a test and can step past the last segment.
        i = std::min(i, row.lastSegment);
      }
    }
  }
}

bool WriteZoneGridStl(const HeightGrid& grid, int32_t p, int32_t r, const std::string& path, bool text,
                      int16_t& error) {
  (void)text;  // the conversion writes binary; the text form is the file commands'
  // Takes the points in the order of the grid, so the reordering must have been done before this
  // call.
  std::vector<SurfacePointRecord> points(static_cast<size_t>(p * r + 1));
  for (size_t k = 0; k < points.size() && k < grid.size(); ++k) points[k] = {0, grid[k].x, grid[k].y, grid[k].z};
  return WriteSurfaceGridStl(p, r, points, path, error);
}

void ConvertPlasticZoneToStl(int32_t element, int16_t& error) {
  // Held until the function ends, because the import near the end still reads the file by its
  // path.
  ScopedTempFile file;
  PausedPicking paused;
  if (!file.ok()) {
    error = kStlErrDiskFull;
    return;
  }
  const ElementRecord* zone = SeekElement(element, error);
  if (zone == nullptr) return;
  // The row builder below is given no element, so the zone is first copied to the current zone.
  // Its origin and angles are kept in locals because they are needed again after the deletion and
  // the import.
  gCurrentZoneElement = *zone;
  const int32_t x0 = gCurrentZoneElement.x1, y0 = gCurrentZoneElement.y1;
  const float a1 = gCurrentZoneElement.angle1, a2 = gCurrentZoneElement.angle2;
  ProfileArray rows;
  SectionList sections;
  int32_t last = -1, rowStep = 0;
  BuildPlasticZoneSurfaceRows(0, 1.0f, error, rows, sections, last, rowStep);
  // last is the index of the last row, so a value below 1 means fewer than two rows, and no
  // surface can be spanned between them.
  if (last < 1) {
    Tell(FormatResText1(texts::kNeedsTwoSections, LoadResText(texts::kZoneToStlTitle)));
    return;
  }
  const int32_t r = last + 1;
  ZoneSurfaceExtents e;
  const int32_t longest = MeasureZoneSurfaceRows(rows, sections, last, e);
  // One sample per 50 units of the longest row plus the one at its start: 1000 gives 20 + 1 = 21.
  // A longest row of 24 rounds to 0 steps and p = 1, which is refused below; 25 is the shortest
  // that passes.
  const int32_t p = static_cast<int32_t>(std::floor(longest / static_cast<double>(kZoneSampleStep) + 0.5)) + 1;
  // One sample per row would leave no spacing between samples.
  if (p < 2) {
    Tell(LoadResText(texts::kRowsTooShort));
    return;
  }
  HeightGrid grid;
  ResampleZoneRowsToGrid(grid, rows, last, sections, kZoneSampleStep, p);
  // The path follows the side with more points; equal counts take the row form. With p = 21 and r
  // = 5 the rows are reordered.
  if (p < r) ReorderGridColumns(grid, p, r, error);
  else ReorderGridRows(grid, p, r, error);
  if (error != 0) return;
  int16_t runtimeError = 0;
  // The file is written before the zone is deleted, so a failed write leaves the zone in the
  // drawing. A failure that sets no number is reported as a full disk.
  if (!WriteZoneGridStl(grid, p, r, file.path(), false, runtimeError)) {
    error = runtimeError != 0 ? runtimeError : kStlErrDiskFull;
    return;
  }
  SetUndoPoint();
  // The mark set before the deletion is put back after it, so that one undo covers both the
  // deletion and the import.
  const int32_t mark = gUndoMark;
  gSelectedElement = element;
  DeletePickedElement();
  gUndoMark = mark;
  MeasureZoneSurfaceRows(rows, sections, last, e);
  // The offset from the zone's origin to the low corner of the surface is turned by the zone's
  // first angle and added back to the origin, which gives the place for the import. With angle 0,
  // origin 1000 and xMin 1200 the model goes to x = 1200.
  double dx = static_cast<double>(e.xMin) - x0, dy = static_cast<double>(e.yMin) - y0;
  RotateVectorInPlane(a1, dx, dy);
  const int32_t before = gElementCount;
  ImportStlModel(kStlBinary, file.path(), x0 + static_cast<int32_t>(std::floor(dx + 0.5)),
                 y0 + static_cast<int32_t>(std::floor(dy + 0.5)), 0);
  // The import returns nothing that is used here, so a grown element count shows that a model was
  // added. It is then the last element, and it takes over the angles of the zone.
  if (gElementCount > before) {
    if (ElementRecord* model = SeekElement(gElementCount - 1)) {
      model->angle1 = a1;
      model->angle2 = a2;
      gElementStore.MarkCurrentBlockChanged();
    }
  }
  gUndoKind = kUndoDeletedAndAppended;
  RedrawDrawing();
}
