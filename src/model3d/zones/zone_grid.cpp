// Display grids of rectangular and circular zones.
#include "model3d/zones/zone_grid.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/geometry/mesh_matrix.h"
#include "core/services/ui_services.h"
#include "core/services/view_hooks.h"
#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "files/state.h"
#include "model3d/zones/surface_projection.h"
#include "model3d/zones/surface_state.h"
#include "model3d/zones/surface_windows.h"
#include "model3d/zones/zone_model.h"

namespace {

// Builds the wireframe of a zone from its section profiles and leaves it in the shared surface
// state. Both builders trace the profiles, cut them into equally many chords and join matching
// points by lines; the rectangular one interpolates along Y between sections, the circular one
// turns a single profile about Z. The raw profiles are then appended as section lines, and
// FinishGrid centres, scales and projects all points. gCurrentZoneElement must be set beforehand,
// and a build that stops early leaves both line lists empty.
constexpr int32_t kTurnSteps = 72;

// The build's frame: busy pointer and the status texts it shows, the
// earlier texts back in every outcome.
class GridBuildScope {
 public:
  GridBuildScope() {
    SurfaceWindows& w = SurfaceWindowsInForce();
    // The old texts must be read before they are replaced, since the destructor puts them back on
    // whichever return is taken.
    title_ = w.StatusText(kPanelTitle);
    prompt_ = w.StatusText(kPanelPrompt);
    View().SetBusyPointer(true);
    w.SetStatusTitleAndPrompt(LoadResText(texts::kCalculatingGrid), LoadResText(texts::kPleaseWait));
  }
  ~GridBuildScope() {
    SurfaceWindowsInForce().SetStatusTitleAndPrompt(title_, prompt_);
    View().SetBusyPointer(false);
  }
  void Beep() { SurfaceWindowsInForce().Beep(); }

 private:
  std::string title_, prompt_;
};

struct Box {
  // The limits start inside out, so the first Widen sets both ends.
  double minX = 2000000000, minY = 2000000000, minZ = 2000000000;
  double maxX = -2000000000, maxY = -2000000000, maxZ = -2000000000;
  void Widen(double x, double y, double z) {
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
    minZ = std::min(minZ, z), maxZ = std::max(maxZ, z);
  }
};

void ClearGrid() {
  // Just the last indices are reset; the points and the vectors' storage stay until the next build
  // overwrites them.
  gSurfaceGridLinesLast = -1;
  gSurfaceSectionLinesLast = -1;
}

// At least 10 chords, otherwise as many whole steps of r as fit: 12345 / 250 gives 49, while 1800
// / 250 gives 7 and is raised to 10. The quotient is capped before the cast so that it fits 32
// bits. r must not be 0.
int32_t ChordCount(double length, int32_t r) {
  return std::max<int32_t>(10, static_cast<int32_t>(std::min(std::floor(length / r), 2.0e9)));
}

// The coarsest resolution whose grid fits: the smallest r' at which
// points(r') stays within the cap.
template <typename Points>
int32_t ResolutionThatFits(int32_t r, Points points) {
  // Halves the range between r and 32000, which works because a larger resolution does not give
  // more points. If even 32000 is too fine, 32000 is returned.
  int64_t lo = r, hi = 32000;
  while (lo < hi) {
    const int64_t mid = (lo + hi) / 2;
    if (points(static_cast<int32_t>(mid)) <= kMaxSurfaceGridPoints) hi = mid;
    else lo = mid + 1;
  }
  return static_cast<int32_t>(lo);
}

void ShowGridTooFine(int32_t resolution) {
  // Resolutions are in hundredths of a millimetre, so 250 is shown as 2.5.
  ShowMessageBox(FormatResText1(texts::kZoneGridTooFine, FormatFixed2(static_cast<float>(resolution) / 100.0f)),
                 kMbIconExclamation, FormatResText1(texts::kNoticeTitle, kProductName));
}

// Traces entry s of the list into rows[s] running towards larger x; false
// for a row without length, which leaves the samples undefined.
bool TraceEntry(int32_t zoneId, SectionProfileRecord& entry, int32_t s, ProfileArray& rows) {
  int32_t lx = 0, ly = 0, rx = 0, ry = 0, le = 0, re = 0;
  FindSectionEndpoints(zoneId, entry.sectionIndex, lx, ly, rx, ry, le, re);
  int16_t error = 0;
  // Preset to -1 so that a trace that finds no segment is recognised below.
  entry.lastSegment = -1;
  TraceSectionProfile(zoneId, entry.sectionIndex, le, lx, ly, s, entry.profileLength, entry.lastSegment, rows, error);
  // Written as !(x > 0) so that a length that is not a number is refused as well as zero.
  if (entry.lastSegment < 0 || !(entry.profileLength > 0)) return false;
  OrientProfileRow(rows[static_cast<size_t>(s)], 0, entry.lastSegment, -1);
  return true;
}

// Q(j): the start of chord j, and for j = n the end of the last chord.
void SamplePoint(const ProfileRow& chords, int32_t n, int32_t j, int32_t& x, int32_t& y) {
  // n chords have n + 1 points, and the last has no chord starting there, so it is read from the
  // end of chord n - 1.
  const PathSegmentRecord& c = chords[static_cast<size_t>(j < n ? j : n - 1)].segment;
  x = j < n ? c.startX : c.endX;
  y = j < n ? c.startY : c.endY;
}

// Centre, diagonal, scale and projection (the finishing steps of both builds).
void FinishGrid(const Box& box) {
  const double cx = (box.maxX + box.minX) / 2, cy = (box.maxY + box.minY) / 2, cz = (box.maxZ + box.minZ) / 2;
  // Moving the box's centre to the origin makes the view turn about the middle of the model.
  // gSurfaceGridLast must already include the profile points, so WriteProfileRows has to run
  // first.
  for (int32_t i = 0; i <= gSurfaceGridLast; ++i) {
    SurfaceGridPointRecord& p = gSurfaceGrid[static_cast<size_t>(i)];
    p.x -= cx;
    p.y -= cy;
    p.z -= cz;
  }
  const double dx = box.maxX - box.minX, dy = box.maxY - box.minY, dz = box.maxZ - box.minZ;
  gSurfaceGridDiagonal = std::sqrt(dx * dx + dy * dy + dz * dz);
  const double side = std::min(gSurfaceViewPictureWidth, gSurfaceViewPictureHeight);
  // Fitting the diagonal to the shorter picture side keeps the model inside the picture however it
  // is turned. With a 323 x 233 picture and a diagonal of 46600 the scale is 233 / 46600 = 0.005.
  gSurfaceViewScale = gSurfaceGridDiagonal > 0 ? side / gSurfaceGridDiagonal : 1;
  ProjectSurfaceGrid();
}

// The traced rows as points and green lines, from point index next on.
void WriteProfileRows(const SectionList& list, int32_t last, const ProfileArray& rows, int32_t& next, Box& box,
                      bool mirrorX) {
  int32_t line = -1;
  for (int32_t s = 0; s <= last; ++s) {
    const SectionProfileRecord& e = list[static_cast<size_t>(s)];
    const ProfileRow& row = rows[static_cast<size_t>(s)];
    const double y = e.position;
    auto put = [&](int32_t x, int32_t z, bool first) {
      SurfaceGridPointRecord& p = gSurfaceGrid[static_cast<size_t>(next)];
      p = SurfaceGridPointRecord{static_cast<double>(x), y, static_cast<double>(z)};
      box.Widen(p.x, p.y, p.z);
      // A turned profile also reaches to -x. Its raw corners can lie outside the resampled chords,
      // so both sides are counted here.
      if (mirrorX) box.Widen(-p.x, p.y, p.z);
      // The first point of a profile gets no line, or it would be joined to the previous section.
      // Three segments thus give 4 points and 3 lines.
      if (!first) gSurfaceSectionLines[static_cast<size_t>(++line)] = {next - 1, next};
      ++next;
    };
    put(row[0].segment.startX, row[0].segment.startY, true);
    for (int32_t k = 0; k <= e.lastSegment; ++k)
      put(row[static_cast<size_t>(k)].segment.endX, row[static_cast<size_t>(k)].segment.endY, false);
  }
  gSurfaceSectionLinesLast = line;
  gSurfaceGridLast = next - 1;
}

}  // namespace

// Cuts a traced profile at equal distances along its length into lastChord + 1 chords. For a
// length of 100 and lastChord 3 the step is 25; with segments of 60 and 40, the cuts at 25 and 50
// fall in the first and the one at 75 in the second, at (75 - 60) / 40 = 0.375 of it.
void ResampleProfileRow(int32_t lastEntry, int32_t entry, int32_t lastChord, double length, const ProfileArray& rows,
                        int32_t lastSegment, ProfileRow& chords, int32_t& chordCount) {
  (void)lastEntry;
  const ProfileRow& row = rows[static_cast<size_t>(entry)];
  const int32_t n = lastChord + 1;
  const double f = length / n;
  chords.assign(static_cast<size_t>(std::max(lastChord, 0)) + 1, ProfileSegmentRecord{});
  auto chordAt = [&](int32_t k) -> ProfileSegmentRecord& { return chords[static_cast<size_t>(k)]; };
  auto close = [&](int32_t k, int32_t x, int32_t y) {
    PathSegmentRecord& c = chordAt(k).segment;
    c.endX = x;
    c.endY = y;
    const double dx = static_cast<double>(x) - c.startX, dy = static_cast<double>(y) - c.startY;
    chordAt(k).length = std::sqrt(dx * dx + dy * dy);
  };
  chordAt(0).segment.kind = 1;
  chordAt(0).segment.startX = row[0].segment.startX;
  chordAt(0).segment.startY = row[0].segment.startY;
  int32_t counter = 0;
  if (lastChord >= 1) {
    // h is the distance of the next cut, g the length up to the start of the current segment.
    double h = f, g = 0;
    for (int32_t k = 0; k <= lastSegment && counter < lastChord; ++k) {
      const ProfileSegmentRecord& seg = row[static_cast<size_t>(k)];
      const PathSegmentRecord& s = seg.segment;
      const double v = g + seg.length;
      // One segment can take several cuts or none. After the loop h lies beyond v, so a segment of
      // length 0 is passed over without dividing by its length.
      while (h <= v && counter < lastChord) {
        const double t = (h - g) / seg.length;
        const auto px = static_cast<int32_t>(s.startX + std::floor((s.endX - static_cast<double>(s.startX)) * t + 0.5));
        const auto py = static_cast<int32_t>(s.startY + std::floor((s.endY - static_cast<double>(s.startY)) * t + 0.5));
        close(counter, px, py);
        ++counter;
        chordAt(counter).segment.kind = 1;
        // The next chord starts at the same rounded point where the last one ended, so the chain
        // has no gaps.
        chordAt(counter).segment.startX = px;
        chordAt(counter).segment.startY = py;
        h += f;
      }
      g = v;
    }
  }
  const PathSegmentRecord& end = row[static_cast<size_t>(lastSegment)].segment;
  // The last chord is closed at the profile's true end instead of a computed cut, so rounding in h
  // cannot shorten the profile.
  close(lastChord, end.endX, end.endY);
  // Despite its name this returns the last index, one less than the number of chords.
  chordCount = lastChord;
}

void CalcRectZoneGrid(int32_t zoneId) {
  GridBuildScope scope;
  const ElementRecord zone = gCurrentZoneElement;
  SectionList list;
  int32_t last = -1;
  CollectZoneSections(0, zoneId, zone.x1, zone.y1, zone.angle1, list, last);
  ClearGrid();
  // The beep ends failed and finished builds alike; the line counts tell them apart.
  if (last < 0) return scope.Beep();
  const int32_t r = std::max<int32_t>(1, gSurfaceGridResolution);
  // One row more than there are sections, so that a single section has a place for its extruded
  // twin in rows[1].
  ProfileArray rows(static_cast<size_t>(last) + 2);
  for (int32_t s = 0; s <= last; ++s)
    if (!TraceEntry(zoneId, list[static_cast<size_t>(s)], s, rows)) return scope.Beep();
  if (last == 0) {
    // One section: extruded to the zone's far edge.
    SectionProfileRecord copy = list[0];
    copy.position = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(zone.y1) + zone.y2, -2147483647, 2147483647));
    if (copy.position == list[0].position) return scope.Beep();
    list.resize(2);
    list[1] = copy;
    rows[1] = rows[0];
    last = 1;
  }
  // The shortest profile sets the chord count for all sections, since point j of one must pair
  // with point j of the next. Profiles of 5000 and 8000 at resolution 250 both get 20 chords, 250
  // and 400 long.
  double shortest = 2000000000;
  for (int32_t s = 0; s <= last; ++s) shortest = std::min(shortest, list[static_cast<size_t>(s)].profileLength);
  const int32_t n = ChordCount(shortest, r);
  const int64_t span = static_cast<int64_t>(list[static_cast<size_t>(last)].position) - list[0].position;
  // Sections that all stand at one place give no station step.
  if (span == 0) return scope.Beep();
  auto stations = [&](int32_t res) {
    return std::max<int64_t>(10, static_cast<int64_t>(std::floor(static_cast<double>(span) / res)));
  };
  const int64_t m = stations(r);
  auto points = [&](int32_t res) { return (static_cast<int64_t>(ChordCount(shortest, res)) + 1) * (stations(res) + 1); };
  if (points(r) > kMaxSurfaceGridPoints) {
    ShowGridTooFine(ResolutionThatFits(r, points));
    return scope.Beep();
  }
  // Rounded down to a thousandth so that m steps do not pass the last section: a span of 10000 in
  // 33 steps gives 303.030, and 33 of these reach 9999.99.
  const double t = std::floor(static_cast<double>(span) / static_cast<double>(m) * 1000.0) / 1000.0;

  std::vector<ProfileRow> chords(static_cast<size_t>(last) + 1);
  int64_t segmentSum = 0;
  for (int32_t s = 0; s <= last; ++s) {
    const SectionProfileRecord& e = list[static_cast<size_t>(s)];
    int32_t count = 0;
    ResampleProfileRow(last, s, n - 1, e.profileLength, rows, e.lastSegment, chords[static_cast<size_t>(s)], count);
    segmentSum += e.lastSegment;
  }

  // A profile adds lastSegment + 2 points, in sum segmentSum + 2 * last + 2; one more is spare.
  gSurfaceGrid.assign(static_cast<size_t>((m + 1) * (n + 1) + 2 * last + 3 + segmentSum), SurfaceGridPointRecord{});
  Box box;
  int32_t next = 0;
  int32_t c = 0;
  for (int32_t j = 0; j <= n; ++j) {
    const int32_t lineStart = next;
    int32_t qx = 0, qz = 0;
    SamplePoint(chords[0], n, j, qx, qz);
    auto put = [&](double x, double y, double z) {
      if (static_cast<size_t>(next) >= gSurfaceGrid.size()) gSurfaceGrid.resize(gSurfaceGrid.size() + 1024);
      gSurfaceGrid[static_cast<size_t>(next++)] = SurfaceGridPointRecord{x, y, z};
      box.Widen(x, y, z);
    };
    put(qx, list[0].position, qz);
    // y runs on across section borders without restarting, so the stations stay evenly spaced over
    // the whole zone.
    double y = list[0].position + t;
    for (int32_t s = 1; s <= last; ++s) {
      const double p0 = list[static_cast<size_t>(s - 1)].position, p1 = list[static_cast<size_t>(s)].position;
      int32_t ax = 0, az = 0, bx = 0, bz = 0;
      SamplePoint(chords[static_cast<size_t>(s - 1)], n, j, ax, az);
      SamplePoint(chords[static_cast<size_t>(s)], n, j, bx, bz);
      // y is already beyond p0 here, so two sections at one place skip the loop and p1 - p0 is not
      // used as a zero divisor.
      while (y <= p1) {
        // Share of the way between the sections: y = 250 between 0 and 1000 gives 0.25, so x from
        // 100 to 300 yields 150.
        const double f = (y - p0) / (p1 - p0);
        put(ax + (bx - ax) * f, y, az + (bz - az) * f);
        y += t;
      }
    }
    // Taken from the points written rather than from m, as repeated adding of t can lose the last
    // station. The indices below rely on rows of exactly c + 1 points.
    c = next - lineStart - 1;
  }
  gSurfaceSectionLines.assign(static_cast<size_t>(last + 2 + segmentSum), SurfaceGridLineRecord{});
  WriteProfileRows(list, last, rows, next, box, false);
  FinishGrid(box);

  // Lines along Y come first, then those across; for n = 2 and c = 3 that is 9 + 8 = 17, plus one
  // spare.
  gSurfaceGridLines.assign(static_cast<size_t>((n + 1) * c + (c + 1) * n + 1), SurfaceGridLineRecord{});
  int32_t line = -1;
  for (int32_t j = 0; j <= n; ++j)
    for (int32_t i = 0; i < c; ++i) gSurfaceGridLines[static_cast<size_t>(++line)] = {j * (c + 1) + i, j * (c + 1) + i + 1};
  for (int32_t i = 0; i <= c; ++i)
    for (int32_t j = 0; j < n; ++j)
      gSurfaceGridLines[static_cast<size_t>(++line)] = {j * (c + 1) + i, (j + 1) * (c + 1) + i};
  gSurfaceGridLinesLast = line;
  scope.Beep();
}

void CalcCircleZoneGrid(int32_t zoneId) {
  GridBuildScope scope;
  const ElementRecord zone = gCurrentZoneElement;
  SectionList list;
  int32_t last = -1;
  CollectCircleZoneSection(0, zoneId, list, last);
  ClearGrid();
  if (last < 0 || zone.layer == 9) return scope.Beep();
  ProfileArray rows(1);
  if (!TraceEntry(zoneId, list[0], 0, rows)) return scope.Beep();
  SectionProfileRecord& e = list[0];
  // The turn below is about X = 0, so the profile is moved to its place relative to that axis
  // first. The shift is made in rows, so the grid and the section lines both follow it.
  const int32_t shift = zone.x1 - zone.x2;
  for (int32_t k = 0; k <= e.lastSegment; ++k) {
    PathSegmentRecord& s = rows[0][static_cast<size_t>(k)].segment;
    s.startX += shift;
    s.centreX += shift;
    s.endX += shift;
  }
  const int32_t r = std::max<int32_t>(1, gSurfaceGridResolution);
  auto points = [&](int32_t res) { return (static_cast<int64_t>(ChordCount(e.profileLength, res)) + 1) * kTurnSteps; };
  if (points(r) > kMaxSurfaceGridPoints) {
    ShowGridTooFine(ResolutionThatFits(r, points));
    return scope.Beep();
  }
  const int32_t n = ChordCount(e.profileLength, r);
  ProfileRow chords;
  int32_t count = 0;
  ResampleProfileRow(0, 0, n - 1, e.profileLength, rows, e.lastSegment, chords, count);

  // 72 * (n + 1) grid points and lastSegment + 2 profile points make up this size exactly.
  gSurfaceGrid.assign(static_cast<size_t>(kTurnSteps * n + e.lastSegment + 74), SurfaceGridPointRecord{});
  Box box;
  int32_t next = 0;
  const double position = e.position;
  for (int32_t k = 0; k < kTurnSteps; ++k) {
    Matrix4x4 m;
    // 72 steps of 5 degrees end at 355, so the start profile is not stored twice.
    SetRotationZMatrix4x4(5.0 * k, m);
    for (int32_t j = 0; j <= n; ++j) {
      int32_t qx = 0, qz = 0;
      SamplePoint(chords, n, j, qx, qz);
      Vector3D q;
      TransformPoint3D(Vector3D{static_cast<double>(qx), 0, static_cast<double>(qz)}, q, m);
      gSurfaceGrid[static_cast<size_t>(next++)] = SurfaceGridPointRecord{q.x, position + q.y, q.z};
      box.Widen(q.x, position + q.y, q.z);
    }
  }
  gSurfaceSectionLines.assign(static_cast<size_t>(e.lastSegment) + 1, SurfaceGridLineRecord{});
  WriteProfileRows(list, 0, rows, next, box, true);
  FinishGrid(box);

  // 72 * n lines along the profiles and 72 * (n + 1) around the rings.
  gSurfaceGridLines.assign(static_cast<size_t>(144 * n + 72), SurfaceGridLineRecord{});
  int32_t line = -1;
  const int32_t stride = n + 1;
  for (int32_t k = 0; k < kTurnSteps; ++k)
    for (int32_t i = 0; i < n; ++i) gSurfaceGridLines[static_cast<size_t>(++line)] = {k * stride + i, k * stride + i + 1};
  for (int32_t i = 0; i <= n; ++i) {
    for (int32_t k = 0; k + 1 < kTurnSteps; ++k)
      gSurfaceGridLines[static_cast<size_t>(++line)] = {k * stride + i, (k + 1) * stride + i};
    // Closes the ring from the 355 degree profile back to the first.
    gSurfaceGridLines[static_cast<size_t>(++line)] = {(kTurnSteps - 1) * stride + i, i};
  }
  gSurfaceGridLinesLast = line;
  scope.Beep();
}

// Any other element type just empties the line lists, so no wireframe of an earlier zone remains.
void CalcCurrentZoneGrid() {
  if (gCurrentZoneElement.type == kElZoneRectangle) CalcRectZoneGrid(gCurrentZoneElement.zoneId);
  else if (gCurrentZoneElement.type == kElZoneCircle) CalcCircleZoneGrid(gCurrentZoneElement.zoneId);
  else ClearGrid();
}
