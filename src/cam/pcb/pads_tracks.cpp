// Pads and tracks: every point on a board layer (2..8) becomes an octagon
// across the layer's pad diameter, every line and polygon run its two side
// lines at half the track width, mitred where the run turns. The outlines are
// plain lines on layer 1, clockwise round the copper (the copper on their
// right); the outline merge joins them into contours afterwards.
#include <cmath>
#include <vector>

#include "cam/pcb/pcb_commands.h"
#include "cam/pcb/pcb_lines.h"
#include "cam/ports.h"
#include "core/drawing_state.h"
#include "core/geometry/angles.h"
#include "core/services/error_report.h"
#include "core/stores/store_state.h"
#include "core/stores/store_walk.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "files/state.h"

namespace {

int32_t RoundEven(float v) { return static_cast<int32_t>(std::nearbyint(v)); }

// What the generation needs of a source element.
struct Source {
  int32_t index = 0;
  int16_t type = 0, layer = 0, deleted = 0;
  int32_t runSeq = 0;
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct Side {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The segment (x1, y1) -> (x2, y2) moved to its left by h.
Side Offset(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float h) {
  const float a = AddAnglesRad(CalcVectorAngle(x2 - x1, y2 - y1), kHalfPiSingle);
  const int32_t dx = RoundEven(std::cos(a) * h), dy = RoundEven(std::sin(a) * h);
  return {x1 + dx, y1 + dy, x2 + dx, y2 + dy};
}

void AppendSide(const Side& s, int16_t& error) {
  if (error != 0 || (s.x1 == s.x2 && s.y1 == s.y2)) return;
  AppendPcbElement(NewPcbElement(kElLine, 1, s.x1, s.y1, s.x2, s.y2), error);
}

// One side of a run: the offsets of its segments in the order given, each
// corner cut where neighbouring offsets cross; parallel neighbours stay as
// they are.
void AppendRunSide(const std::vector<Side>& offsets, int16_t& error) {
  Side a = offsets.front();
  for (size_t k = 1; k < offsets.size() && error == 0; ++k) {
    Side b = offsets[k];
    int32_t x = 0, y = 0;
    int16_t found = 0;
    IntersectLinesRounded(x, y, a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, found);
    if (found != 0) {
      a.x2 = b.x1 = x;
      a.y2 = b.y1 = y;
    }
    AppendSide(a, error);
    a = b;
  }
  AppendSide(a, error);
}

// The run's segments: its first record and the type-4 records of sequence 2
// and more right behind it, whatever their layer or deleted flag.
void GenerateRunOutline(const std::vector<Source>& sources, size_t first, int16_t layer, float t,
                        int16_t& error) {
  size_t last = first;
  while (last + 1 < sources.size() && sources[last + 1].index == sources[last].index + 1 &&
         sources[last + 1].type == kElPolygon && sources[last + 1].runSeq >= 2)
    ++last;
  const Source& s0 = sources[first];
  if (last == first) {
    GenerateTrackOutline(s0.x1, s0.y1, s0.x2, s0.y2, layer, t, error);
    return;
  }
  const float h = static_cast<float>(gPcbLayerOptions[static_cast<size_t>(layer)].value2 / 2) * t;
  std::vector<Side> left, right;
  for (size_t k = first; k <= last; ++k) left.push_back(Offset(sources[k].x1, sources[k].y1, sources[k].x2, sources[k].y2, h));
  for (size_t k = last + 1; k-- > first;)
    right.push_back(Offset(sources[k].x2, sources[k].y2, sources[k].x1, sources[k].y1, h));
  AppendRunSide(left, error);
  if (error == 0) AppendRunSide(right, error);
}

}  // namespace

float PcbScaleFactor(float drawingScale) {
  return std::floor(1.0f / drawingScale + 0.5f);
}

void GenerateOctagonPad(int32_t x, int32_t y, int16_t layer, float t, int16_t& error) {
  const int32_t d = gPcbLayerOptions[static_cast<size_t>(layer)].value1;
  const int32_t s = static_cast<int32_t>(std::floor(static_cast<float>(d) / (1.0f + 1.414214f) + 0.5f));
  const int32_t e = RoundEven(static_cast<float>(d / 2) * t), f = RoundEven(static_cast<float>(s / 2) * t);
  const int32_t corners[9][2] = {{x - f, y + e}, {x + f, y + e}, {x + e, y + f}, {x + e, y - f}, {x + f, y - e},
                                 {x - f, y - e}, {x - e, y - f}, {x - e, y + f}, {x - f, y + e}};
  for (int k = 0; k < 8 && error == 0; ++k)
    AppendPcbElement(NewPcbElement(kElLine, 1, corners[k][0], corners[k][1], corners[k + 1][0], corners[k + 1][1]),
                     error);
}

void GenerateTrackOutline(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t layer, float t, int16_t& error) {
  const int32_t w = gPcbLayerOptions[static_cast<size_t>(layer)].value2 / 2;
  const float a = AddAnglesRad(CalcVectorAngle(x2 - x1, y2 - y1), kHalfPiSingle);
  const float wt = static_cast<float>(w) * t;
  const int32_t dx = RoundEven(wt * std::cos(a)), dy = RoundEven(wt * std::sin(a));
  AppendPcbElement(NewPcbElement(kElLine, 1, x1 + dx, y1 + dy, x2 + dx, y2 + dy), error);
  if (error == 0) AppendPcbElement(NewPcbElement(kElLine, 1, x2 - dx, y2 - dy, x1 - dx, y1 - dy), error);
}

void GeneratePadsAndTracks(int16_t& error) {
  error = 0;
  // Above 2:1 the factor is 0: pads shrink to eight lines of no length at
  // their point and both sides of a track lie on the track.
  const float t = PcbScaleFactor(GeometryView().DrawingScale());
  SetUndoPoint();
  const int32_t n = gElementCount - 1;
  std::vector<Source> sources;
  const WalkResult walk = WalkPagedRecords(gElementStore, 1, n, [&](ElementRecord& r, int32_t i) {
    if (r.type == kElLine || r.type == kElPolygon || r.type == kElPoint)
      sources.push_back({i, r.type, r.layer, r.deleted, r.runSeq, r.x1, r.y1, r.x2, r.y2});
    return WalkStep::kNext;
  });
  if (walk.failed) {
    error = -1;
    return;
  }
  GeometryView().BeginCopyPaint();
  for (size_t k = 0; k < sources.size() && error == 0; ++k) {
    const Source& s = sources[k];
    if (s.deleted != 0 || s.layer < 2 || s.layer > 8 || (gLayerFlags[static_cast<size_t>(s.layer)] & 1) == 0)
      continue;
    if (s.type == kElLine)
      GenerateTrackOutline(s.x1, s.y1, s.x2, s.y2, s.layer, t, error);
    else if (s.type == kElPolygon && s.runSeq == 1)
      GenerateRunOutline(sources, k, s.layer, t, error);
    else if (s.type == kElPoint)
      GenerateOctagonPad(s.x1, s.y1, s.layer, t, error);
  }
  GeometryView().EndCopyPaint();
}
