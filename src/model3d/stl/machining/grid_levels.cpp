// Level machining of the height grid.
#include "model3d/stl/machining/grid_levels.h"

#include <algorithm>
#include <cmath>

#include "cam/linker/stl_changes.h"
#include "core/services/message_services.h"
#include "core/services/user_abort.h"
#include "model3d/stl/machining/stl_records.h"
#include "model3d/zonepaths/surface_rows.h"

namespace {

int32_t Index(int32_t a, int32_t b, int32_t nx, int32_t ny, bool rows) {
  return rows ? SerpentineIndexRows(a, b, nx) : SerpentineIndexColumns(a, b, ny);
}

// RotatePoint turns the degrees back with the same shortened pi, so the shortening cancels out.
double AngleDegrees(double radians) { return radians * 180.0 / 3.141593; }

// Point (a, b) at the level: the highest starting height under the tool.
int16_t CalcLevelPoint(HeightGrid& grid, const std::vector<int32_t>& start,
                       const std::vector<std::vector<int16_t>>* mask, int32_t a, int32_t b, int32_t nx, int32_t ny,
                       int32_t level, const GridLevelPass& p) {
  const bool rows = p.rowsDirection;
  // With dividers of at least 1 these two border points are outside the machined inner part, so
  // their x and y are still the original ones.
  const int32_t largestX = grid[static_cast<size_t>(Index(nx - 1, 0, nx, ny, rows))].x;
  const int32_t largestY = grid[static_cast<size_t>(Index(0, ny - 1, nx, ny, rows))].y;
  const int32_t k = Index(a, b, nx, ny, rows);
  // Heights come from the untouched copy in start, because neighbours handled earlier in this pass
  // already hold their new z in grid.
  int32_t u = start[static_cast<size_t>(k)];
  for (int32_t i = -p.dividerAcross; i <= p.dividerAcross; ++i) {
    const int32_t row = b + i;
    if (row < 0 || row >= ny) continue;
    for (int32_t j = -p.dividerAlong; j <= p.dividerAlong; ++j) {
      const int32_t column = a + j;
      if (column < 0 || column >= nx) continue;
      // Without a mask the whole rectangle of neighbours counts; with one, only those flagged -1
      // inside the tool circle.
      if (mask != nullptr &&
          (*mask)[static_cast<size_t>(i + p.dividerAcross)][static_cast<size_t>(j + p.dividerAlong)] != -1)
        continue;
      u = std::max(u, start[static_cast<size_t>(Index(column, row, nx, ny, rows))]);
    }
  }
  GridPoint& pt = grid[static_cast<size_t>(k)];
  // The allowance is added only where the surface decides. At level 500 with allowance 50, a
  // highest start of 480 gives 500 and returns -1 (cut at the level), while 620 gives 670 and
  // returns 0.
  pt.z = u < level ? level : u + p.allowance;
  // Holds the point back from the far border by the divider's distance, which matters when the
  // last column or row is spaced more narrowly than a full step.
  pt.x = std::min(pt.x, largestX - p.dividerAlong * p.stepX);
  pt.y = std::min(pt.y, largestY - p.dividerAcross * p.stepY);
  return u < level ? int16_t{-1} : int16_t{0};
}

// Nothing is appended once error is set, so callers can issue several moves in a row without
// testing in between. The mask goes with the coordinates given: 3 for x and y, 4 for z alone, 7
// for all three.
void Rapid(int32_t x, int32_t y, int32_t z, int32_t mask, int32_t param, int16_t& error) {
  if (error == 0) AppendProgramRecord(x, y, z, 0, kStlCmdRapid, mask, param, error);
}
void Feed(int32_t x, int32_t y, int32_t z, int32_t mask, int32_t param, int16_t& error) {
  if (error == 0) AppendProgramRecord(x, y, z, 0, kStlCmdFeed, mask, param, error);
}

// One level's inner grid, read from its text, as feed moves.
void EmitGridLevel(GridText& level, const GridLevelPass& p, bool& firstOutput, int16_t& phase, int16_t& error) {
  const double angle = AngleDegrees(p.zoneAngle);
  int32_t nx = 0, ny = 0;
  int16_t rowMode = 0;
  GridExtents e;
  // Reads into the global gStlHeightGrid and replaces what it held; MachineGridLevels restores its
  // own grid from text afterwards.
  ReadGridFile(gStlHeightGrid, level, nx, ny, error, rowMode, e);
  const int32_t n = nx * ny;
  if (n <= 0) return;
  const HeightGrid& g = gStlHeightGrid;
  auto at = [&](int32_t k, int32_t& x, int32_t& y) {
    x = g[static_cast<size_t>(k)].x, y = g[static_cast<size_t>(k)].y;
    RotatePoint(x, y, angle, p.zoneX, p.zoneY);
  };
  int32_t fx = 0, fy = 0;
  at(0, fx, fy);
  // p.emit governs only the change records, not the moves below. phase belongs to the caller, so
  // clearing it also keeps a later run from writing the change again.
  if (p.emit && firstOutput) {
    if (phase == 1) {
      AppendStlTechnologyChange(fx, fy, error);
      AppendStlChangeMarker(error);
    } else if (phase == 2) {
      AppendStlToolChange(fx, fy, error);
      AppendStlChangeMarker(error);
    }
    phase = 0;
    firstOutput = false;
  }
  Feed(fx, fy, 0, 3, p.feed, error);
  // Record z runs opposite to grid z: a height of 300 goes out as -300. The tool first moves over
  // the point in x and y, then down.
  Feed(fx, fy, -g[0].z, 7, p.feed, error);
  int32_t x = 0, y = 0;
  for (int32_t k = 1; k <= n - 2 && error == 0; ++k) {
    // Moves k itself to the end of a straight stretch, so one feed move covers it. If k reaches
    // the last point, the loop ends, because that point is written after it.
    SkipCollinearGridPoints(g, k, n - 1, p.rowsDirection);
    if (k >= n - 1) break;
    at(k, x, y);
    Feed(x, y, -g[static_cast<size_t>(k)].z, 7, p.feed, error);
  }
  if (n > 1) {
    at(n - 1, x, y);
    Feed(x, y, -g[static_cast<size_t>(n - 1)].z, 7, p.feed, error);
  }
  // Lifts to the safety height before going back to the first point, so the return does not run
  // through the model and the next level can start there.
  Rapid(0, 0, -p.safety, 4, p.feed, error);
  Rapid(fx, fy, 0, 3, p.feed, error);
}

}  // namespace

void RotatePoint(int32_t& x, int32_t& y, double angle, int32_t cx, int32_t cy) {
  // No turn leaves the point exactly where it is.
  if (angle == 0) return;
  const double dx = static_cast<double>(x) - cx, dy = static_cast<double>(y) - cy;
  const double d = SqrtOfLong(dx, dy, 0);
  // A point on the centre has no direction, and dx / d would divide by zero.
  if (!(d > 0)) {
    x = cx, y = cy;
    return;
  }
  // The arc cosine covers only the upper half turn, so a point below the centre takes the angle
  // from the full circle: (0, -100) gets three quarters of a turn, not one quarter.
  double a0 = ArcCosClamped(dx / d);
  if (dy < 0) a0 = 6.283186 - a0;
  const double a = angle * 3.141593 / 180.0 + a0;
  x = static_cast<int32_t>(std::floor(d * std::cos(a) + cx + 0.5));
  y = static_cast<int32_t>(std::floor(d * std::sin(a) + cy + 0.5));
}

double SqrtOfLong(double a, double b, double c) { return std::sqrt(a * a + b * b + c * c); }

std::vector<std::vector<int16_t>> BuildToolFootprintMask(int32_t stepX, int32_t stepY, int32_t dividerAlong,
                                                         int32_t dividerAcross, int32_t toolRadius) {
  // The tool stands at the middle entry [dividerAcross][dividerAlong], so offsets of either sign
  // can be looked up by adding the divider.
  std::vector<std::vector<int16_t>> m(static_cast<size_t>(2 * dividerAcross + 1),
                                      std::vector<int16_t>(static_cast<size_t>(2 * dividerAlong + 1), 0));
  // The + 1 lets a neighbour exactly on the radius count. With steps of 100 and radius 200, two
  // columns away is 200 < 201 and in; two columns and one row away is about 223.6 and out.
  for (int32_t i = 0; i <= 2 * dividerAcross; ++i)
    for (int32_t j = 0; j <= 2 * dividerAlong; ++j)
      if (SqrtOfLong(static_cast<double>(stepX) * (j - dividerAlong), static_cast<double>(stepY) * (i - dividerAcross),
                     0) < toolRadius + 1)
        m[static_cast<size_t>(i)][static_cast<size_t>(j)] = -1;
  return m;
}

void CalcLevelHeights(HeightGrid& grid, const std::vector<int32_t>& start, int32_t level, const GridLevelPass& p,
                      int32_t nx, int32_t ny, int16_t& cuts, int16_t& progressBase, int16_t increment,
                      int16_t& error) {
  cuts = 0;
  const int32_t r = static_cast<int32_t>(std::floor(p.toolDiameter / 2.0 + 0.5));
  const auto mask = BuildToolFootprintMask(p.stepX, p.stepY, p.dividerAlong, p.dividerAcross, r);
  // With fewer than four grid steps in either direction the circle is not used and the full
  // rectangle under the tool is searched.
  const bool square = p.dividerAlong < 4 || p.dividerAcross < 4;
  // Border points closer than the divider are left alone: with 20 rows and a divider of 3, rows 3
  // to 16 are calculated.
  const int32_t lastRow = ny - p.dividerAcross - 1;
  int16_t shown = progressBase;
  for (int32_t b = p.dividerAcross; b <= lastRow; ++b) {
    for (int32_t a = p.dividerAlong; a <= nx - p.dividerAlong - 1; ++a) {
      PollUserAbort(error);
      // Leaves the grid half calculated; MachineGridLevels releases it on 126.
      if (error == 126) return;
      if (CalcLevelPoint(grid, start, square ? nullptr : &mask, a, b, nx, ny, level, p) == -1) cuts = -1;
    }
    if (lastRow > 0) {
      // The last row lands exactly on progressBase + increment, from where the next level
      // continues. From 30 with increment 7 the level ends at 37.
      shown = static_cast<int16_t>(b * increment / lastRow + progressBase);
      SetProgressPercent(shown);
    }
  }
  progressBase = shown;
}

void SkipCollinearGridPoints(const HeightGrid& g, int32_t& k, int32_t last, bool rows) {
  auto along = [&](int32_t i) { return rows ? g[static_cast<size_t>(i)].x : g[static_cast<size_t>(i)].y; };
  auto across = [&](int32_t i) { return rows ? g[static_cast<size_t>(i)].y : g[static_cast<size_t>(i)].x; };
  // k must be at least 1, since point k - 1 is read. The first condition also keeps the slope's
  // division from hitting zero.
  while (k < last && along(k) != along(k - 1) && across(k - 1) == across(k) && across(k) == across(k + 1)) {
    const double slope = static_cast<double>(g[static_cast<size_t>(k)].z - g[static_cast<size_t>(k - 1)].z) /
                         (along(k) - along(k - 1));
    // Extends the line from k - 1 through k to the next point. For z = 0, 10, 20, 35 at x = 0,
    // 100, 200, 300 and k = 1, 20 is met and k becomes 2; then 30 differs from 35 and k stays at
    // 2.
    const double z = g[static_cast<size_t>(k)].z + slope * (along(k + 1) - along(k));
    if (static_cast<int32_t>(std::floor(z + 0.5)) != g[static_cast<size_t>(k + 1)].z) break;
    ++k;
  }
}

void MachineGridLevels(HeightGrid& grid, int32_t nx, int32_t ny, const GridLevelPass& p, GridText* ncText,
                       int16_t& phase, int16_t& error) {
  GridExtents e;
  GetGridExtents(grid, nx, ny, e);
  const int32_t infeed = std::max<int32_t>(1, p.infeed);
  // One level more than fits, so the last lies below zMin, cuts nowhere and follows the surface.
  // With top 1000, zMin 0 and infeed 300 there are 4 levels, the last at -200.
  const int32_t levels = (p.top - e.zMin) / infeed + 1;
  std::vector<int32_t> start(grid.size());
  for (size_t k = 0; k < grid.size(); ++k) start[k] = grid[k].z;
  int16_t base = 30;
  // Shares the remaining 70 percent among the levels; four levels get 17 each, and above 70 levels
  // the share is 0.
  const int16_t increment = static_cast<int16_t>(static_cast<uint8_t>(70 / std::max(1, levels)));
  if (ncText != nullptr) WriteNcTextStart(*ncText, p.feed, e.xMin, e.yMin, p.safety, false);
  MemoryGridText full, level;
  bool firstOutput = true;
  for (int32_t i = 1; i <= levels; ++i) {
    PollUserAbort(error);
    if (error == 126) {
      grid.clear();
      return;
    }
    // Saves the whole grid, because taking out the inner part below overwrites it. The count
    // leaves out the spare points ReadGridFile adds at the end.
    WriteGridFile(grid, full, nx * ny, true);
    int16_t cuts = 0;
    CalcLevelHeights(grid, start, p.top - i * infeed, p, nx, ny, cuts, base, increment, error);
    if (error != 0) {
      if (error == 126) grid.clear();
      return;
    }
    // Comes out row by row whatever the serpentine direction, which is the order both reorder
    // routines expect.
    WriteGridInterior(grid, level, p.dividerAlong, p.dividerAcross, nx - p.dividerAlong - 1, ny - p.dividerAcross - 1,
                      nx, ny, p.rowsDirection, true);
    // The inner part back into serpentine order.
    int32_t inx = nx - 2 * p.dividerAlong, iny = ny - 2 * p.dividerAcross;
    if (inx > 0 && iny > 0) {
      int16_t rowMode = 0;
      GridExtents ie;
      ReadGridFile(grid, level, inx, iny, error, rowMode, ie);
      // ReadGridFile works out its own counts from the points, so the ones known from the dividers
      // are put back.
      inx = nx - 2 * p.dividerAlong, iny = ny - 2 * p.dividerAcross;
      if (p.rowsDirection) ReorderGridRows(grid, inx, iny, error);
      else ReorderGridColumns(grid, inx, iny, error);
      if (error != 0) {
        if (error == 126) grid.clear();
        return;
      }
      WriteGridFile(grid, level, inx * iny, true);
      EmitGridLevel(level, p, firstOutput, phase, error);
    }
    int32_t fnx = nx, fny = ny;
    int16_t rowMode = 0;
    // Brings back the full grid and its extents for the next level, which again starts from the
    // original heights.
    ReadGridFile(grid, full, fnx, fny, error, rowMode, e);
    if (error != 0) return;
    // A level that cuts nowhere follows the surface: it is the last one.
    if (cuts == 0) break;
  }
  if (ncText != nullptr) WriteNcTextEnd(*ncText, e.xMin, e.yMin, p.safety);
}

void EmitBorderContour(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY, int32_t minZ, int32_t maxZ,
                       int32_t toolDiameter, int32_t infeed, int32_t depthLimit, double zoneAngle, int16_t& error,
                       int32_t zoneX, int32_t zoneY, int32_t feed, int32_t safety) {
  const double angle = AngleDegrees(zoneAngle);
  // depthLimit is negative. A model 2000 high with a limit of -3000 is milled only to -2000.
  if (maxZ - minZ < -depthLimit) depthLimit = -(maxZ - minZ);
  const int32_t r = static_cast<int32_t>(std::floor(toolDiameter / 2.0 + 0.5));
  const int32_t depth = std::abs(depthLimit);
  infeed = std::max<int32_t>(1, infeed);
  // Rounds the number of levels up: depth 1000 with infeed 300 gives 4, depth 900 gives 3.
  int32_t levels = depth / infeed + 1;
  if (depth % infeed == 0) --levels;
  Rapid(0, 0, -safety, 4, feed, error);
  int32_t sx = minX - r + zoneX, sy = minY - r + zoneY;
  RotatePoint(sx, sy, angle, zoneX, zoneY);
  Rapid(sx, sy, 0, 3, feed, error);
  if (error != 0) return;
  AppendStlTechnologyChange(sx, sy, error);
  AppendStlChangeMarker(error);
  std::vector<GridPoint> pts;
  for (int32_t k = 1; k <= levels; ++k) {
    // The last level stops at the limit: from maxZ 0 with infeed 300 and limit -1000 the heights
    // are -300, -600, -900 and -1000.
    const int32_t z = std::max(maxZ - k * infeed, depthLimit);
    // Each rectangle repeats its first corner to close the path, the one nearer the model coming
    // first.
    for (int32_t grow : {r, 2 * r}) {
      pts.push_back({minX - grow, minY - grow, z});
      pts.push_back({minX - grow, maxY + grow, z});
      pts.push_back({maxX + grow, maxY + grow, z});
      pts.push_back({maxX + grow, minY - grow, z});
      pts.push_back({minX - grow, minY - grow, z});
    }
  }
  if (angle != 0)
    for (GridPoint& q : pts) RotatePoint(q.x, q.y, angle, minX, minY);
  for (const GridPoint& q : pts) Feed(q.x + zoneX, q.y + zoneY, -q.z, 7, feed, error);
  Rapid(0, 0, -safety, 4, feed, error);
}
