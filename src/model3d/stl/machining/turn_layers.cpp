// Turn-milling layers.
#include "model3d/stl/machining/turn_layers.h"

#include <algorithm>
#include <cmath>

#include "core/services/message_services.h"
#include "model3d/stl/machining/stl_records.h"

namespace {

using Layer = std::vector<std::array<int32_t, 2>>;

// Shared by the points of one emission: the zone origin, and the radius that turns heights below
// the stock top into program Z. With radius 2000, height -300 gives Z -1700.
struct LayerOut {
  int16_t orientation;
  int32_t feed, zoneX, zoneY, radius;
};

// Thins the layer in place before writing it; forward false reads the points from last to first.
void EmitLayer(Layer& layer, const LayerOut& o, bool forward, int16_t& error) {
  RemoveCollinearLayerPoints(layer);
  const size_t n = layer.size();
  for (size_t i = 0; i < n && error == 0; ++i) {
    const auto& p = layer[forward ? i : n - 1 - i];
    const int32_t x = o.orientation == kTurnAlongX ? o.zoneX + p[0] : o.zoneX;
    const int32_t y = o.orientation == kTurnAlongX ? o.zoneY : o.zoneY + p[0];
    AppendProgramRecord(x, MirrorYForUAxisMode(y, o.orientation), -o.radius - p[1], 0, kStlCmdFeed, 7, o.feed, error);
  }
}

void Rapid(int32_t x, int32_t y, int32_t z, int32_t mask, int32_t param, int16_t& error) {
  if (error == 0) AppendProgramRecord(x, y, z, 0, kStlCmdRapid, mask, param, error);
}

}  // namespace

// Lowers the strip's depth by one infeed and records the path at that depth, or on the surface
// plus allowance where that is not lower. The strip counts as done unless some point was still
// stopped by the depth. With depth -300, a top of -250 gives -250, while a top of -500 gives -300
// and keeps the strip open.
void AppendStripLayer(HeightStrip& s, const TurnLayerPass& p, const StripCoordinates& c, const FacetExtents& e) {
  s.layers.emplace_back();
  Layer& layer = s.layers.back();
  const std::vector<GridPoint> points = FlattenHeightStrip(c, s, p.orientation);
  const int32_t r = static_cast<int32_t>(std::floor(p.width / 2.0 + 0.5));
  s.depth -= p.infeed;
  s.done = 1;
  const int32_t end = p.length + p.start - r;
  auto add = [&](int32_t at) {
    const int32_t top = (p.orientation == kTurnAlongX ? GetFootprintTop(points, at, 0, e, p.width)
                                                      : GetFootprintTop(points, 0, at, e, p.width)) +
                        p.allowance;
    if (top < s.depth) {
      layer.push_back({at, s.depth});
      s.done = 0;
    } else {
      layer.push_back({at, top});
    }
  };
  for (int32_t at = p.start + r; at < end; at += std::max<int32_t>(1, p.stepAlong)) add(at);
  // The end is added on its own, so it is reached whatever the step. As the loop stops short of
  // it, positions strictly rise, which the slope divisions in RemoveCollinearLayerPoints rely on.
  add(end);
}

void BuildTurnMillLayers(std::vector<HeightStrip>& strips, const TurnLayerPass& p, const StripCoordinates& c,
                         const FacetExtents& e) {
  const size_t n = strips.size();
  // Needs a positive infeed, which RunTurnMillPass checks: otherwise the depth never falls to the
  // surface and the rounds do not end. Finished strips are skipped, so strips can hold different
  // numbers of layers.
  for (bool open = true; open;) {
    open = false;
    for (size_t i = 0; i < n; ++i) {
      if (strips[i].done != 0) continue;
      AppendStripLayer(strips[i], p, c, e);
      SetProgressPercent(static_cast<int16_t>(n > 1 ? std::min<size_t>(100, (i + 1) * 100 / (n - 1)) : 100));
      if (strips[i].done == 0) open = true;
    }
  }
}

void RemoveCollinearLayerPoints(Layer& layer) {
  if (layer.size() < 3) return;
  Layer kept{layer.front()};
  for (size_t i = 1; i + 1 < layer.size(); ++i) {
    // Slopes use the original neighbours, not the kept points. For heights -300, -300, -300, -100
    // at 0, 100, 200, 300 only the point at 100 is dropped.
    const double after = static_cast<double>(layer[i + 1][1] - layer[i][1]) / (layer[i + 1][0] - layer[i][0]);
    const double before = static_cast<double>(layer[i][1] - layer[i - 1][1]) / (layer[i][0] - layer[i - 1][0]);
    if (after != before) kept.push_back(layer[i]);
  }
  kept.push_back(layer.back());
  layer = kept;
}

// Round i cuts layer i on the strips that have one, so the whole circumference goes down together.
// sx, sy and ex, ey come from the two ends of the first layer; strategy 1 returns to the first
// after a strip, strategy 2 to the second.
void EmitTurnMillLayers(std::vector<HeightStrip>& strips, int16_t strategy, int16_t orientation, int32_t feed,
                        int32_t zoneX, int32_t zoneY, int32_t stockRadius, int16_t& error) {
  if (strips.empty() || strips[0].layers.empty() || strips[0].layers[0].empty()) return;
  const LayerOut o{orientation, feed, zoneX, zoneY, stockRadius};
  const Layer& first = strips[0].layers[0];
  int32_t sx = 0, sy = 0, ex = 0, ey = 0;
  if (orientation == kTurnAlongX) {
    sx = zoneX + first.front()[0], ex = zoneX + first.back()[0];
    sy = ey = MirrorYForUAxisMode(0, orientation);
  } else {
    sy = MirrorYForUAxisMode(zoneY + first.front()[0], orientation);
    ey = MirrorYForUAxisMode(zoneY + first.back()[0], orientation);
  }
  const int32_t safe = -stockRadius;
  Rapid(0, 0, safe, 4, feed, error);
  Rapid(sx, sy, 0, 3, feed, error);
  if (strategy == 2) {
    Rapid(0, 0, safe, 4, 100, error);
    Rapid(ex, ey, 0, 3, 100, error);
  }
  for (size_t i = 0; error == 0; ++i) {
    bool more = false;
    bool forward = true;
    for (HeightStrip& s : strips) {
      AppendUAxisPosition(s.angle, error);
      if (error != 0) return;
      if (i >= s.layers.size()) continue;
      if (i + 1 < s.layers.size()) more = true;
      Layer& layer = s.layers[i];
      if (strategy == 0) {
        EmitLayer(layer, o, forward, error);
        // The direction flips only after a strip that was cut, so skipped strips do not break the
        // alternation.
        forward = !forward;
      } else if (strategy == 1) {
        Rapid(0, 0, safe, 4, 100, error);
        EmitLayer(layer, o, true, error);
        Rapid(0, 0, safe, 4, 100, error);
        Rapid(sx, sy, 0, 3, 100, error);
      } else {
        Rapid(0, 0, safe, 4, 100, error);
        EmitLayer(layer, o, false, error);
        Rapid(0, 0, safe, 4, 100, error);
        Rapid(ex, ey, 0, 3, 100, error);
      }
    }
    if (strategy == 0) {
      Rapid(0, 0, safe, 4, feed, error);
      Rapid(sx, sy, 0, 3, feed, error);
    }
    if (!more) break;
  }
}
