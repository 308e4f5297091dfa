// The STL milling passes.
#include "model3d/stl/machining/stl_milling.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cam/linker/state.h"
#include "core/geometry/mesh_matrix.h"
#include "core/services/message_services.h"
#include "core/services/ui_services.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/text/res_text.h"
#include "files/state.h"
#include "model3d/stl/machining/grid_drop.h"
#include "model3d/stl/machining/grid_levels.h"
#include "model3d/stl/stl_facet_file.h"
#include "model3d/stl/stl_mesh.h"

namespace {

// Cuts a triangle model as a height grid, once for each selected pass. RunStlMachiningPasses turns
// the request into one StlMillingPass at a time and carries phase and error from pass to pass.
// RunStlMillingPass takes the model through two temporary facet files into the shared
// gStlHeightGrid and hands that to the level machining. Depths are negative, measured down from
// the model's top at z 0, and each step relies on the position and point order left by the one
// before.
constexpr int32_t kTextPass[4] = {4492, 4493, 4494, 4495};

int32_t HalfUp(double v) { return static_cast<int32_t>(std::floor(v + 0.5)); }

}  // namespace

// Takes first to last inclusive and reads scale and angles from gCurrentZoneElement, which must
// already hold the zone.
void WriteModelFacetFile(int32_t first, int32_t last, const std::string& path, int16_t& error) {
  const ElementRecord& z = gCurrentZoneElement;
  Matrix4x4 m;
  BuildScaleRotateTranslateMatrix({0, 0, 0}, {z.stlScaleX, z.stlScaleY, z.stlScaleZ}, {z.stlRotX, z.stlRotY, z.stlRotZ},
                                  m);
  FacetFileWriter out;
  if (!out.Open(path)) {
    error = kStlErrDiskFull;
    return;
  }
  for (int32_t i = first; i <= last; ++i) {
    const TriangleRecord* stored = SeekStoreRecord(gTriangleStore, i);
    if (stored == nullptr) {
      error = kStlErrStoreFull;
      break;
    }
    // A copy, so the stored triangle keeps its own position and units.
    TriangleRecord t = *stored;
    TransformTriangleVertices(t, m);
    // Brings the record to hundredths of a millimetre: a coordinate of 12.5 becomes 1250.
    TriangleRecord::Fields(t, [](auto& f) {
      if constexpr (std::is_same_v<std::decay_t<decltype(f)>, float>) f *= 100.0f;
    });
    out.Write(VerticesOf(t), t.nx, t.ny, t.nz);
  }
  // Close runs even after a failed read, but its failure does not replace the earlier error.
  if (!out.Close() && error == 0) error = kStlErrDiskFull;
}

// Writes the shifted facets beside the original and renames at the end, so a failure while copying
// leaves the original as it was. The inner block ends the lives of reader and writer before the
// rename.
void TranslateFacetFile(double dx, double dy, double dz, const std::string& path, int16_t& error) {
  const std::string moved = path + ".move";
  {
    FacetFileReader in;
    if (!in.Open(path)) {
      error = 53;
      return;
    }
    FacetFileWriter out;
    if (!out.Open(moved)) {
      error = kStlErrDiskFull;
      return;
    }
    FacetVertices v{};
    double nx = 0, ny = 0, nz = 0;
    while (in.Read(v, nx, ny, nz)) {
      for (int k = 0; k < 3; ++k) v[0][k] += dx, v[1][k] += dy, v[2][k] += dz;
      out.Write(v, nx, ny, nz);
    }
    if (!out.Close()) {
      std::remove(moved.c_str());
      error = kStlErrDiskFull;
      return;
    }
  }
  if (std::rename(moved.c_str(), path.c_str()) != 0) {
    std::remove(moved.c_str());
    error = kStlErrDiskFull;
  }
}

void FilterUpwardFacets(const std::string& source, const std::string& target, float scale, double rx, double ry,
                        double rz, int16_t& error) {
  int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0, z0 = 0, z1 = 0;
  GetFacetFileExtents(source, x0, x1, y0, y1, z0, z1, error);
  if (error != 0) return;
  FacetFileReader in;
  FacetFileWriter out;
  if (!in.Open(source)) {
    error = 53;
    return;
  }
  if (!out.Open(target)) {
    error = kStlErrDiskFull;
    return;
  }
  FacetVertices v{};
  double nx = 0, ny = 0, nz = 0;
  while (in.Read(v, nx, ny, nz)) {
    // The normal turns with the corners, so the upward test below judges the facet in its turned
    // position.
    RotateVectorXYZ(rx, ry, rz, nx, ny, nz);
    for (int k = 0; k < 3; ++k) {
      // Shifting comes before turning and scaling, so both act about the box corner at the top:
      // with scale 2 a point 300 below the top goes to -600.
      double x = v[0][k] - x0, y = v[1][k] - y0, z = v[2][k] - z1;
      RotateVectorXYZ(rx, ry, rz, x, y, z);
      v[0][k] = x, v[1][k] = y, v[2][k] = z;
    }
    if (scale != 1)
      for (auto& c : v)
        for (double& value : c) value *= scale;
    if (IsFacetProjectionUsable(v) && HalfUp(nz) > 0) out.Write(v, nx, ny, nz);
  }
  if (!out.Close()) error = kStlErrDiskFull;
}

void CalcGridSize(int32_t& nx, int32_t& ny, int32_t stepX, int32_t stepY, int32_t minX, int32_t maxX, int32_t minY,
                  int32_t maxY) {
  const int32_t w = maxX - minX, h = maxY - minY;
  // A remainder adds one shorter last step: width 1050 with step 200 gives 7 columns, at 0, 200
  // and so on to 1000, then 1050. Both steps must be above zero.
  nx = w / stepX + 1 + (w % stepX != 0 ? 1 : 0);
  ny = h / stepY + 1 + (h % stepY != 0 ? 1 : 0);
}

void InitHeightGrid(HeightGrid& grid, int32_t nx, int32_t ny, int32_t minX, int32_t maxX, int32_t minY, int32_t maxY,
                    int32_t bottom, int32_t stepX, int32_t stepY) {
  grid.assign(static_cast<size_t>(nx) * static_cast<size_t>(ny), GridPoint{});
  for (int32_t i = 0; i < ny; ++i)
    for (int32_t j = 0; j < nx; ++j) {
      // Points lie row by row, each row left to right; InvertGridHeights counts on this order.
      GridPoint& p = grid[static_cast<size_t>(j + nx * i)];
      // The clamp puts the column after a shortened last step exactly on the model's edge.
      p.x = std::min(minX + j * stepX, maxX);
      p.y = i == ny - 1 ? maxY : std::min(minY + i * stepY, maxY);
      p.z = bottom;
    }
}

void ClampGridHeights(HeightGrid& grid, int32_t lowest, int32_t highest) {
  for (GridPoint& p : grid) p.z = std::min(std::max(p.z, lowest), highest);
}

// Heights are mirrored first, then swapped end for end within each row while x and y stay. With
// bottom -1000, a top at 0 becomes -1000 and the floor becomes 0. It must run before the grid is
// put into serpentine order.
void InvertGridHeights(HeightGrid& grid, int32_t nx, int32_t ny, int32_t bottom) {
  for (GridPoint& p : grid) p.z = bottom - p.z;
  for (int32_t r = 0; r < ny; ++r)
    for (int32_t j = 0; j < nx / 2; ++j)
      std::swap(grid[static_cast<size_t>(r * nx + j)].z, grid[static_cast<size_t>(r * nx + nx - 1 - j)].z);
}

// e must hold the grid's present extents, and it is moved along with the points. The highest point
// ends at z 0.
void ShiftGrid(HeightGrid& grid, int32_t targetX, int32_t targetY, int32_t count, GridExtents& e) {
  const int32_t dx = targetX - e.xMin, dy = targetY - e.yMin, dz = e.zMax;
  for (int32_t k = 0; k < count && static_cast<size_t>(k) < grid.size(); ++k) {
    GridPoint& p = grid[static_cast<size_t>(k)];
    p.x += dx, p.y += dy, p.z -= dz;
  }
  e.xMin += dx, e.xMax += dx, e.yMin += dy, e.yMax += dy, e.zMin -= dz, e.zMax = 0;
}

void RunStlMillingPass(const StlMillingPass& pass, int16_t& phase, int16_t& error) {
  gLinkToolRadius = pass.toolDiameter / 2;
  // Tool diameter 600 with divider 3 gives a step of 100. The lower bound of 1 keeps CalcGridSize
  // from dividing by zero.
  const int32_t stepX = std::max<int32_t>(1, HalfUp(pass.toolDiameter / (2.0 * std::max<int32_t>(1, pass.dividerAlong))));
  const int32_t stepY =
      std::max<int32_t>(1, HalfUp(pass.toolDiameter / (2.0 * std::max<int32_t>(1, pass.dividerAcross))));
  ScopedTempFile a, b;
  if (!a.ok() || !b.ok()) {
    error = kStlErrDiskFull;
    return;
  }
  WriteModelFacetFile(pass.firstTriangle, pass.lastTriangle, a.path(), error);
  if (error != 0) return;
  int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0, z0 = 0, z1 = 0;
  GetFacetFileExtents(a.path(), x0, x1, y0, y1, z0, z1, error);
  TranslateFacetFile(-x0, -y0, -z1, a.path(), error);
  if (error != 0) return;
  // Measured again because the move has put the box at x = y = 0 with its top at z 0.
  GetFacetFileExtents(a.path(), x0, x1, y0, y1, z0, z1, error);
  // A model lower than the total depth is machined down to its own bottom.
  const int32_t depthLimit = z1 - z0 < -pass.depth ? z0 : pass.depth;
  // Kept here because z0 is soon overwritten with the extents of the upward facets alone.
  const int32_t modelBottom = z0;
  FilterUpwardFacets(a.path(), b.path(), pass.scale, 0, 0, 0, error);
  if (error != 0) return;
  GetFacetFileExtents(b.path(), x0, x1, y0, y1, z0, z1, error);
  // An infeed of 0, as finishing passes have, becomes the whole depth: a limit of -1500 gives
  // 1500.
  const int32_t infeed = pass.infeed == 0 ? std::max<int32_t>(1, -depthLimit) : pass.infeed;
  if (pass.borderMarker == 1)
    // The border goes down the model's sides: its height is the whole
    // model's, not that of its upward facets (a box has only its top there).
    EmitBorderContour(x0, x1, y0, y1, modelBottom, z1, pass.toolDiameter, infeed, depthLimit, pass.zoneAngle, error,
                      pass.zoneX, pass.zoneY, pass.feed, pass.safety);
  if (error != 0) return;
  int32_t m = 0;
  if (pass.borderMarker != 0) {
    // Room for the border all round, three tool radii: 900 for a tool of 600. Marker 2 needs it
    // too, though its border is not milled here.
    m = 3 * HalfUp(pass.toolDiameter / 2.0);
    x0 -= m, x1 += m, y0 -= m, y1 += m;
  }
  int32_t nx = 0, ny = 0;
  CalcGridSize(nx, ny, stepX, stepY, x0, x1, y0, y1);
  HeightGrid& grid = gStlHeightGrid;
  InitHeightGrid(grid, nx, ny, x0, x1, y0, y1, z0, stepX, stepY);
  DropFacetsOnGrid(grid, b.path(), nx, ny, x0, x1, y0, y1, stepX, stepY, error);
  if (error != 0) {
    grid.clear();
    return;
  }
  // Raises what lies deeper than the limit, so the grid asks for no cut below it.
  if (z0 < depthLimit) ClampGridHeights(grid, depthLimit, z1);
  // The flip needs the rows still running left to right; the shift that follows brings the highest
  // point back to 0.
  if (pass.negativeForm) InvertGridHeights(grid, nx, ny, z0);
  GridExtents e;
  GetGridExtents(grid, nx, ny, e);
  // With a border the grid's corner lies m outside the facets' corner. For zoneX 5000 and m 900
  // the grid starts at 4100, which puts the facets at 5000.
  if (pass.borderMarker == 0) ShiftGrid(grid, pass.zoneX, pass.zoneY, nx * ny, e);
  else ShiftGrid(grid, pass.zoneX - m, pass.zoneY - m, nx * ny, e);
  // Reordering waits until now because the steps above find points by plain row and column.
  if (pass.alongX) ReorderGridRows(grid, nx, ny, error);
  else ReorderGridColumns(grid, nx, ny, error);
  if (error != 0) {
    grid.clear();
    return;
  }
  GetGridExtents(grid, nx, ny, e);
  GridLevelPass p;
  p.allowance = pass.allowance;
  p.toolDiameter = pass.toolDiameter;
  p.infeed = infeed;
  p.rowsDirection = pass.alongX;
  p.stepX = stepX, p.stepY = stepY;
  p.top = e.zMax;
  p.feed = pass.feed;
  p.dividerAlong = std::max<int32_t>(1, pass.dividerAlong);
  p.dividerAcross = std::max<int32_t>(1, pass.dividerAcross);
  p.zoneX = pass.zoneX, p.zoneY = pass.zoneY;
  p.zoneAngle = pass.zoneAngle;
  p.safety = pass.safety;
  MachineGridLevels(grid, nx, ny, p, nullptr, phase, error);
  grid.clear();
}

void RunStlMachiningPasses(const StlPassRequest& r, int16_t& error) {
  const bool border = r.conditionFlag != 0;
  int16_t phase = border ? 0 : 1;
  bool firstRun = true;
  // Not the order of the bit values: the index decides roughing (below 2) and X direction (even),
  // and kTextPass follows the same order. passBits 9 runs roughing X, then finishing Y.
  const int16_t order[4] = {kStlRoughX, kStlRoughY, kStlFinishX, kStlFinishY};
  for (int i = 0; i < 4 && error == 0; ++i) {
    // Stands before the bit test so that finishing along Y gets phase 2 even when finishing along
    // X is not selected.
    if (i == 2) phase = 2;
    if ((r.passBits & order[i]) == 0) continue;
    const bool rough = i < 2, alongX = i % 2 == 0;
    StlMillingPass p;
    p.feed = rough ? r.feed : r.finishFeed;
    p.toolDiameter = rough ? r.toolDiameter : r.finishTool;
    p.infeed = rough ? r.infeed : 0;
    const int32_t along = rough ? r.roughStepDivider : r.finishStepDivider;
    const int32_t across = rough ? r.roughPathSpacing : r.finishPathSpacing;
    // dividerAlong sets the X step and dividerAcross the Y step, so a pass along Y swaps them.
    // Step divider 4 and path spacing 2 give X 4 and Y 2 along X, but X 2 and Y 4 along Y.
    p.dividerAlong = alongX ? along : across;
    p.dividerAcross = alongX ? across : along;
    p.allowance = rough ? r.skin : 0;
    p.firstTriangle = r.firstTriangle, p.lastTriangle = r.lastTriangle;
    p.depth = r.depth;
    p.negativeForm = r.formFlag != 0;
    p.zoneX = r.zoneX, p.zoneY = r.zoneY;
    // Only the first pass that runs mills the border; later ones get 2 and just keep the margin.
    p.borderMarker = border ? (firstRun ? 1 : 2) : 0;
    p.zoneAngle = r.zoneAngle;
    p.scale = r.factor;
    p.alongX = alongX;
    p.safety = gLinkSafeZ;
    firstRun = false;
    ShowProgressWindow(LoadResText(kTextPass[i]));
    RunStlMillingPass(p, phase, error);
  }
  // Reached after an error as well, since the loop ends instead of returning.
  Ui().HideProgress();
}
