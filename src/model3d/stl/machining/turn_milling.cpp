// Turn-milling of STL zones.
#include "model3d/stl/machining/turn_milling.h"

#include <algorithm>
#include <cmath>

#include "cam/linker/emitters.h"
#include "cam/linker/link_io.h"
#include "cam/linker/stl_changes.h"
#include "core/lathe_flags.h"
#include "core/services/message_services.h"
#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "files/state.h"
#include "model3d/stl/machining/height_strips.h"
#include "model3d/stl/machining/turn_helix.h"
#include "model3d/stl/machining/turn_layers.h"
#include "model3d/zonepaths/surface_rows.h"

namespace {

// Turns the current technology and zone element into turn-milling records. LinkStlZonePaths
// derives the values of a roughing and an optional finishing pass and hands them to
// RunTurnMillPass. A pass checks its values, places the model on the axis and computes the grooves
// and either a helix or strip layers in memory. Only then does it write the change record and the
// moves, so an error while computing ends the pass before its first record.
constexpr int16_t kErrNotTurnable = 43;

int32_t HalfUp(double v) { return static_cast<int32_t>(std::floor(v + 0.5)); }

void Refuse(int32_t text, int16_t& error) {
  ShowMessageBox(LoadResText(text), kMbOk | kMbIconExclamation, FormatResText1(texts::kNoticeTitle, kProductName));
  error = kErrNotTurnable;
}

StlPathPoint Point(int32_t along, int16_t orientation, int32_t z, int32_t u, int16_t command, int16_t mask) {
  StlPathPoint p;
  (orientation == kTurnAlongX ? p.x : p.y) = along;
  p.z = z, p.u = u, p.command = command, p.axisMask = mask;
  return p;
}

}  // namespace

// Takes the angle from cos = 1 - d*d / (2*r*r) and converts radians to axis units. With revolution
// 36000, diameter 10000 and distance 5000 the cosine is 0.5, the angle 60 degrees and the result
// 6000. A radius of 0 gives 0, which RunTurnMillPass refuses.
int32_t CalcTurnAngleStep(int32_t revolution, int32_t diameter, int32_t distance) {
  const int32_t r = HalfUp(diameter / 2.0);
  if (r <= 0) return 0;
  const double d = distance;
  const double angle = ArcCosClamped(1 - d * d / (2.0 * r * r));
  return HalfUp(angle * revolution / (2 * 3.14159265358979));
}

// The tool centre runs from s + r to s + w - r in steps of the tool radius, the last step
// shortened to land on the end. With s 0, w 1000 and tool 400 the positions are 200, 400, 600 and
// 800; depth 500 with infeed 200 gives rounds at -200, -400 and -500.
StlPath BuildFaceGroovePath(int32_t s, int16_t orientation, int32_t w, int32_t d, int32_t tool, int32_t f,
                            int32_t n, int32_t h) {
  StlPath path;
  const int32_t r = HalfUp(tool / 2.0);
  path.push_back(Point(s + r, orientation, 0, 0, 0, 11));
  // At least 1, as is the infeed below, so that both loops end.
  const int32_t step = std::max<int32_t>(1, r);
  f = std::max<int32_t>(1, f);
  int32_t z = 0;
  do {
    z = std::max(z - f, -d);
    const int32_t last = s + w - r;
    for (int32_t p = s + r;; p = std::min(p + step, last)) {
      path.push_back(Point(p, orientation, 0, 0, 1, 3));
      path.push_back(Point(p, orientation, z, 0, 1, 4));
      path.push_back(Point(p, orientation, z, n, 1, 8));
      // Turning back to 0 lets the next position start its full turn from the same angle.
      path.push_back(Point(p, orientation, z, 0, 0, 8));
      if (p >= last) break;
    }
  } while (z > -d);
  path.push_back(Point(s + w - r, orientation, h, 0, 0, 4));
  // The moves along the axis keep the depth reached and the other coordinate 0.
  for (size_t i = 1; i + 1 < path.size(); ++i)
    if (path[i].axisMask == 3) path[i].z = path[i - 1].z;
  return path;
}

void RunTurnMillPass(const TurnMillPass& p, int16_t passFlags, int16_t& error) {
  const ElementRecord zone = gCurrentZoneElement;
  const int32_t stockRadius = gStockOuterRadius;
  const bool finishing = (passFlags & 4) != 0;
  // A kind 0 band, so points along the cylinder length are raised to the cylinder's height: with
  // stock radius 5000 and cylinder radius 2000 that is -3000. With a chuck groove the band starts
  // one tool diameter below 0.
  std::vector<HeightBand> bands{{(p.kind & 1) != 0 ? -p.toolDiameter : 0, p.cylinderLength,
                                 p.cylinderRadius - stockRadius, 0}};
  // Refusals that would otherwise end silently or never: before any record.
  if (p.angularStep <= 0 || p.revolution % p.angularStep != 0) return Refuse(texts::kStepDoesNotDivide, error);
  if (p.strategy == 3 && p.orientation != kTurnAlongX) return Refuse(texts::kHelixAlongY, error);
  if (p.infeed <= 0) return Refuse(texts::kNoInfeed, error);
  FacetArray a;
  LoadTriangleRangeToArray(a, zone.triFirst, zone.triLast, error);
  if (error != 0) return;
  float angleX = zone.stlRotX;
  // Half a turn is added or taken off so that an angle within 0 to 360 stays there: 90 becomes 270
  // and 270 becomes 90.
  if (p.orientation == kTurnAlongY && gUAxisMode == 5) angleX = angleX > 180 ? angleX - 180 : angleX + 180;
  const float s = zone.stlScaleX;
  TransformFacetArray(a, 0, 0, 0, angleX, zone.stlRotY, zone.stlRotZ, s, s, s);
  FacetExtents e;
  GetFacetArrayExtents(a, e);
  PlaceFacetArrayOnAxis(a, p.orientation, p.stockDiameter, e);
  // Measured again for the placed model; lo, hi and the sampling below use these extents.
  GetFacetArrayExtents(a, e);
  const double lo = p.orientation == kTurnAlongX ? e.minX : e.minY;
  const double hi = p.orientation == kTurnAlongX ? e.maxX : e.maxY;
  StlPath chuck, tail, helix;
  if (!finishing) {
    // The grooves are one tool wide, so BuildFaceGroovePath has one position per round.
    if ((p.kind & 1) != 0)
      chuck = BuildFaceGroovePath(static_cast<int32_t>(std::nearbyint(lo - p.toolDiameter)), p.orientation,
                                  p.toolDiameter, p.chuckDepth, p.toolDiameter, p.infeed, p.revolution, 0);
    if ((p.kind & 2) != 0)
      tail = BuildFaceGroovePath(static_cast<int32_t>(std::nearbyint(hi)), p.orientation, p.toolDiameter,
                                 p.tailDepth, p.toolDiameter, p.infeed, p.revolution, 0);
  }
  const int32_t radius = HalfUp(p.stockDiameter / 2.0);
  const int32_t width = p.toolDiameter + 2 * p.allowance;
  std::vector<HeightStrip> strips;
  if (p.strategy == 3) {
    HelixPass h;
    h.stockDiameter = p.stockDiameter, h.infeed = p.infeed, h.revolution = p.revolution;
    h.allowance = p.allowance, h.orientation = p.orientation, h.stepAlong = p.stepAlong;
    h.accuracy = p.accuracy, h.angularStep = p.angularStep, h.toolDiameter = p.toolDiameter;
    h.kind = p.kind, h.axisLevel = -radius;
    RunHelicalTurnMillPass(a, h, e, bands, helix, error);
    if (error != 0) return;
  } else {
    const int32_t length = HalfUp(hi - lo);
    TurnLayerPass lp;
    lp.stepAlong = p.stepAlong, lp.infeed = p.infeed, lp.allowance = p.allowance, lp.width = width;
    lp.orientation = p.orientation;
    lp.start = 0, lp.length = length;
    // Layer centres stay half a width inside the range. With width 1000 and length 5000, kind 0
    // runs from 500 to 4500 and kind 1 from -500 to 4500.
    if (p.kind == 1) lp.start = -width, lp.length = length + width;
    else if (p.kind == 2) lp.length = length + width;
    else if (p.kind == 3) lp.start = -width, lp.length = length + 2 * width;
    StripCoordinates c;
    BuildStripCoordinates(c, lp.start, width, p.accuracy, lp.length);
    const int32_t count = p.revolution / p.angularStep;
    strips.resize(static_cast<size_t>(count));
    ShowProgressWindow(LoadResText(texts::kCalculatingHeightGrid));
    for (int32_t i = 0; i < count && error == 0; ++i) {
      strips[static_cast<size_t>(i)].angle = i * p.angularStep;
      SampleHeightStrip(a, c, e, strips[static_cast<size_t>(i)], p.orientation, -radius, error);
      SetProgressPercent(static_cast<int16_t>(count > 1 ? std::min(100, (i + 1) * 100 / (count - 1)) : 100));
      // The model is turned in place, so strip i must be sampled before the turn to the next
      // angle.
      if (error == 0)
        TurnFacetArrayOnAxis(a, p.angularStep * 360.0 / p.revolution, p.orientation, p.stockDiameter, e);
    }
    a.clear();
    Ui().HideProgress();
    if (error != 0) return;
    // The bands must change the strips before the layers are computed from them.
    ApplyHeightBandsToStrips(strips, c, bands);
    if (!chuck.empty()) ApplyHeightBandsToPath(chuck, bands, p.orientation);
    if (!tail.empty()) ApplyHeightBandsToPath(tail, bands, p.orientation);
    ShowProgressWindow(LoadResText(finishing ? texts::kComputingFinishing : texts::kComputingRoughing));
    BuildTurnMillLayers(strips, lp, c, e);
    Ui().HideProgress();
  }
  if (finishing) AppendStlToolChange(0, 0, error);
  else AppendStlTechnologyChange(0, 0, error);
  if (error != 0) return;
  const int32_t dx = p.orientation == kTurnAlongX ? zone.x1 : 0;
  const int32_t dy = p.orientation == kTurnAlongY ? zone.y1 : 0;
  for (StlPath* path : {&chuck, &tail}) {
    // Heights below the stock top become heights above the axis, and EmitPathPoints then negates
    // them: -300 with radius 2000 gives 1700 and Z -1700, as in EmitLayer.
    OffsetPathPoints(*path, dx, dy, radius);
    EmitPathPoints(*path, p.feed, p.orientation, error);
  }
  if (p.strategy == 3) {
    OffsetPathPoints(helix, dx, dy, radius);
    EmitPathPoints(helix, p.feed, p.orientation, error);
  } else {
    EmitTurnMillLayers(strips, p.strategy, p.orientation, p.feed, zone.x1, zone.y1, radius, error);
  }
  if (error < 1) AppendTechnologyStart(0, error);
}

void LinkStlZonePaths(int16_t& error) {
  error = 0;
  const TechnoRecord t = LinkedTechnoRecord();
  const int32_t n = RevolutionUnits();
  const int32_t stockDiameter = 2 * gStockOuterRadius;
  const int16_t orientation = (gLatheFlags & 1) != 0 ? kTurnAlongY : kTurnAlongX;
  auto values = [&](bool rough) {
    TurnMillPass p;
    p.feed = HalfUp(rough ? t.feed : t.stlFinishFeed);
    p.toolDiameter = rough ? t.toolDiameter : t.stlFinishToolDiameter;
    const int32_t divider = std::max<int32_t>(1, rough ? t.stlRoughStepDivider : t.stlFinishStepDivider);
    // Half the tool diameter over the divider: 1000 with divider 2 gives 250.
    p.stepAlong = std::max<int32_t>(1, HalfUp(p.toolDiameter / (2.0 * divider)));
    p.angularStep = CalcTurnAngleStep(n, stockDiameter, rough ? t.stlRoughPathSpacing : t.stlFinishPathSpacing);
    // The finishing infeed is twice the depth to the axis, so the helix needs a single level.
    p.infeed = rough ? t.partialInfeed : stockDiameter;
    p.allowance = rough ? t.stlSkin : 0;
    p.strategy = rough ? t.stlRoughStrategy : t.stlFinishStrategy;
    p.kind = t.stlFormFlags;
    p.accuracy = t.pocketEdge;
    p.cylinderRadius = HalfUp(t.stlCylinderDiameter / 2.0);
    p.cylinderLength = t.firstStepDepth;
    p.chuckDepth = t.totalDepth;
    p.tailDepth = t.stlFinishTotalDepth;
    p.orientation = orientation;
    p.stockDiameter = stockDiameter;
    p.revolution = n;
    return p;
  };
  // Value 2 asks for a finishing pass, which runs only after an error-free roughing pass; adding 4
  // sets the bit RunTurnMillPass tests for finishing.
  int16_t flags = t.stlFinishToolDiameter > 0 ? 3 : 1;
  RunTurnMillPass(values(true), flags, error);
  if (error == 0 && (flags & 2) != 0) {
    flags = static_cast<int16_t>(flags + 4);
    RunTurnMillPass(values(false), flags, error);
  }
  Ui().HideProgress();
}
