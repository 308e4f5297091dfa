// POLYLINE and LWPOLYLINE: the parts from the vertices as lines, arcs or a
// polygon run, and the two mesh forms of POLYLINE as their face edges.
#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/geometry/angles.h"
#include "core/records/element_record.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "files/dxf/dxf_entity_parts.h"
#include "files/dxf/dxf_reader.h"
#include "files/dxf/state.h"

using dxf_detail::Blank;
using dxf_detail::DashOf;
using dxf_detail::Is;
using dxf_detail::LayerColour;
using dxf_detail::Extrusion;
using dxf_detail::ObjectTransform;
using dxf_detail::TakePaperSpace;
using dxf_detail::PairsEnd;
using dxf_detail::ReadPairs;
using dxf_detail::StoreElement;

namespace {

struct PolyPart {
  ElementRecord r;
  bool arc = false;
};

// Builds the parts of one POLYLINE or LWPOLYLINE from its vertices (already
// in the drawing's units) as the vertex rules say.
class PolylineBuilder {
 public:
  PolylineBuilder(int16_t layer, int32_t colour, int16_t pattern) : layer_(layer), colour_(colour), pattern_(pattern) {}

  // cls 2 plain vertex, 4 vertex with a bulge.
  void Add(int32_t x, int32_t y, double bulge, int16_t cls) {
    if (cls != 2 && cls != 4) return;
    if (!used_) {
      used_ = true;
      sx_ = px_ = x;
      sy_ = py_ = y;
      TakeKind(bulge, cls);
      return;
    }
    if (x == px_ && y == py_ && cls == 2) return;
    MakePart(x, y);
    px_ = x;
    py_ = y;
    TakeKind(bulge, cls);
  }
  void Close() {
    if (used_ && (px_ != sx_ || py_ != sy_)) MakePart(sx_, sy_);
  }
  // Stores the result: a point, one line or arc, loose lines and arcs when
  // any vertex had a bulge, or a polygon run. 0, or the store's failure.
  int16_t Store() {
    if (!used_) return 0;
    if (parts_.empty()) {
      ElementRecord p = Base(kElPoint, -1);
      p.x1 = sx_;
      p.y1 = sy_;
      return StoreOne(p);
    }
    const bool loose = parts_.size() == 1 || hasArc_;
    int32_t seq = 0;
    for (PolyPart& part : parts_) {
      ElementRecord& r = part.r;
      if (loose) {
        r.type = part.arc ? kElArc : kElLine;
        r.runSeq = 0;
      } else {
        r.runSeq = ++seq;
      }
      if (const int16_t e = StoreOne(r); e != 0) return e;
    }
    return 0;
  }
  bool used() const { return used_; }

 private:
  ElementRecord Base(int16_t type, int16_t pattern) const {
    ElementRecord r = Blank(type, layer_, pattern);
    r.color = colour_;
    return r;
  }
  static int16_t StoreOne(const ElementRecord& r) {
    if (gElementStoreHasRoom == 0) return kDxfErrStoreFull;
    return StoreElement(r);
  }
  void TakeKind(double bulge, int16_t cls) {
    if (cls == 4) {
      hasArc_ = true;
      kind_ = bulge >= 0 ? 3 : 2;
      bulge_ = std::fabs(bulge);
    } else {
      kind_ = 1;
    }
  }
  // The radius vector from the centre, when it fits the angle routine.
  static bool Radius(int32_t x, int32_t y, int32_t cx, int32_t cy, int32_t& dx, int32_t& dy) {
    const int64_t wx = int64_t{x} - cx, wy = int64_t{y} - cy;
    if (wx < INT32_MIN || wx > INT32_MAX || wy < INT32_MIN || wy > INT32_MAX) return false;
    dx = static_cast<int32_t>(wx);
    dy = static_cast<int32_t>(wy);
    return true;
  }
  void MakePart(int32_t x, int32_t y) {
    PolyPart part;
    part.r = Base(kElPolygon, pattern_);
    int32_t ax = px_, ay = py_, bx = x, by = y;
    if (kind_ == 2) std::swap(ax, bx), std::swap(ay, by);
    int32_t cx = 0, cy = 0, rbx = 0, rby = 0, rax = 0, ray = 0;
    // A bulge whose centre lies beyond the coordinate range (tens of
    // kilometres away) is as straight as its chord.
    const bool arc = kind_ != 1 && CalcBulgeArcCentre(bulge_, ax, ay, bx, by, cx, cy) &&
                     Radius(bx, by, cx, cy, rbx, rby) && Radius(ax, ay, cx, cy, rax, ray);
    if (!arc) {
      if (x == px_ && y == py_) return;
      part.r.x1 = px_;
      part.r.y1 = py_;
      part.r.x2 = x;
      part.r.y2 = y;
    } else {
      part.r.x1 = bx;
      part.r.y1 = by;
      part.r.x2 = cx;
      part.r.y2 = cy;
      part.r.angle1 = CalcVectorAngle(rbx, rby);
      part.r.angle2 = CalcVectorAngle(rax, ray);
      part.arc = true;
    }
    parts_.push_back(part);
  }

  int16_t layer_;
  int32_t colour_;
  int16_t pattern_;
  bool used_ = false, hasArc_ = false;
  int kind_ = 1;
  double bulge_ = 0;
  int32_t sx_ = 0, sy_ = 0, px_ = 0, py_ = 0;
  std::vector<PolyPart> parts_;
};

struct RawVertex {
  double x = 0, y = 0, bulge = 0;
  int16_t cls = 0;
  int32_t flags = 0;              // group code 70
  int32_t face[4] = {0, 0, 0, 0};  // polyface face record: 1-based vertex numbers, negative before a hidden edge
};

// A VERTEX entity's pairs up to the next "0" (seek back).
int16_t ReadDxfVertex(DxfSource& src, RawVertex& v) {
  int count = 0;
  bool frame = false;
  size_t at = 0;
  const PairsEnd end = ReadPairs(src, at, [&](std::string_view code, std::string_view value) {
    if (Is(code, "10")) {
      v.x = DxfNumber(value);
      ++count;
    } else if (Is(code, "20")) {
      v.y = DxfNumber(value);
      ++count;
    } else if (Is(code, "42")) {
      v.bulge = DxfNumber(value);
      if (v.bulge != 0) ++count;
    } else if (Is(code, "70")) {
      v.flags = DxfInteger(value);
      frame = (v.flags & 16) != 0;
    } else if (code.size() == 2 && code[0] == '7' && code[1] >= '1' && code[1] <= '4') {
      v.face[code[1] - '1'] = DxfInteger(value);
    }
    gDxfProgressPos = static_cast<int64_t>(src.Position()) + 1;
    UpdateDxfProgress();
    return true;
  });
  if (end == PairsEnd::kEndOfFile) return kDxfErrEndOfFile;
  v.cls = static_cast<int16_t>((frame ? 1 : 0) + (count == 2 ? 2 : count == 3 ? 4 : 0));
  return 0;
}

// The vertices with every bulge arc of the polyline (closed: the last vertex's
// too) whose image is visibly elliptic as chords within the chord tolerance
// of it: an unequal scale makes the arcs elliptic, which no bulge holds. An
// arc whose ellipse stays within the tolerance of a circle keeps its bulge.
std::vector<RawVertex> ChordedBulges(const DxfReadContext& ctx, const DxfTransform& t, bool closed,
                                     const std::vector<RawVertex>& vertices) {
  std::vector<RawVertex> out;
  const size_t n = vertices.size();
  const double grow = ctx.unit * t.LargestFactor();
  for (size_t i = 0; i < n; ++i) {
    RawVertex v = vertices[i];
    const bool last = i + 1 == n;
    const double bulge = v.bulge;
    v.bulge = 0;
    if (v.cls == 4) v.cls = 2;
    out.push_back(v);
    if (bulge == 0 || (last && !closed)) continue;
    const RawVertex& w = vertices[last ? 0 : i + 1];
    const double dx = w.x - v.x, dy = w.y - v.y, chord = std::hypot(dx, dy);
    if (chord == 0) continue;
    // Included angle 4 atan(bulge), counter-clockwise for a positive bulge;
    // the centre lies left of the chord by half of it over tan(angle / 2).
    const double theta = 4 * std::atan(bulge);
    const double off = chord / 2 / std::tan(theta / 2);
    const double cx = (v.x + w.x) / 2 - dy / chord * off, cy = (v.y + w.y) / 2 + dx / chord * off;
    const double r = std::hypot(v.x - cx, v.y - cy), from = std::atan2(v.y - cy, v.x - cx);
    if (t.KeepsRound(r * ctx.unit)) {
      // An ellipse no drawing can tell from the circle: the bulge stays.
      out.back().bulge = bulge;
      out.back().cls = vertices[i].cls;
      continue;
    }
    const int32_t parts = DxfChordCount(r * grow, theta);
    for (int32_t k = 1; k < parts; ++k) {
      RawVertex p;
      p.cls = 2;
      const double phi = from + theta * k / parts;
      p.x = cx + r * std::cos(phi);
      p.y = cy + r * std::sin(phi);
      out.push_back(p);
    }
  }
  return out;
}

// Feeds raw vertices through the transformation into a builder; a mirroring
// transformation turns every bulge the other way.
int16_t BuildPolyline(DxfReadContext& ctx, const DxfTransform& t, int16_t layer, int32_t colour, int16_t pattern,
                      int16_t flags, const std::vector<RawVertex>& given) {
  PolylineBuilder b(layer, colour, pattern);
  const double flip = t.Det() < 0 ? -1.0 : 1.0;
  const bool round = t.Plain() || t.Spread() == 0;
  const bool arcs = !round && std::any_of(given.begin(), given.end(), [](const RawVertex& v) { return v.bulge != 0; });
  const std::vector<RawVertex> chorded = arcs ? ChordedBulges(ctx, t, (flags & 1) != 0, given) : std::vector<RawVertex>{};
  const std::vector<RawVertex>& vertices = chorded.empty() ? given : chorded;
  for (const RawVertex& v : vertices) {
    int32_t x = 0, y = 0;
    t.Apply(v.x * ctx.unit, v.y * ctx.unit, x, y);
    b.Add(x, y, v.bulge * flip, v.cls);
  }
  if ((flags & 1) != 0) b.Close();
  return b.Store();
}

// POLYLINE flags of the two mesh forms and of their vertices.
constexpr int32_t kPolylineClosedM = 1;
constexpr int32_t kPolygonMesh = 16;
constexpr int32_t kPolylineClosedN = 32;
constexpr int32_t kPolyfaceMesh = 64;
constexpr int32_t kMeshVertex = 64;
constexpr int32_t kPolyfaceVertex = 128;

// A mesh is no polyline: its face edges, each once as the drawing sees it
// (seen from above, so edges that coincide there are one line), as lines.
// Vertical edges, which are points from above, and hidden edges of a
// polyface face are left out.
class MeshEdges {
 public:
  MeshEdges(const DxfReadContext& ctx, const DxfTransform& t, int16_t layer, int32_t colour, int16_t pattern)
      : ctx_(ctx), t_(t), layer_(layer), colour_(colour), pattern_(pattern) {}

  // Vertex a to vertex b (indices into the mesh's coordinate vertices).
  void Add(const std::vector<RawVertex>& v, size_t a, size_t b) {
    if (a >= v.size() || b >= v.size()) return;
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    t_.Apply(v[a].x * ctx_.unit, v[a].y * ctx_.unit, x1, y1);
    t_.Apply(v[b].x * ctx_.unit, v[b].y * ctx_.unit, x2, y2);
    if (x1 == x2 && y1 == y2) return;
    if (std::make_pair(x2, y2) < std::make_pair(x1, y1)) std::swap(x1, x2), std::swap(y1, y2);
    if (!seen_.insert({x1, y1, x2, y2}).second) return;
    ElementRecord r = Blank(kElLine, layer_, pattern_);
    r.color = colour_;
    r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
    lines_.push_back(r);
  }
  int16_t Store() {
    for (const ElementRecord& r : lines_) {
      if (gElementStoreHasRoom == 0) return kDxfErrStoreFull;
      if (const int16_t e = StoreElement(r); e != 0) return e;
    }
    return 0;
  }

 private:
  struct Edge {
    int32_t x1, y1, x2, y2;
    bool operator==(const Edge&) const = default;
  };
  struct EdgeHash {
    size_t operator()(const Edge& e) const {
      uint64_t h = 1469598103934665603ull;
      for (const int32_t v : {e.x1, e.y1, e.x2, e.y2}) h = (h ^ static_cast<uint32_t>(v)) * 1099511628211ull;
      return static_cast<size_t>(h);
    }
  };
  const DxfReadContext& ctx_;
  const DxfTransform& t_;
  int16_t layer_;
  int32_t colour_;
  int16_t pattern_;
  std::unordered_set<Edge, EdgeHash> seen_;
  std::vector<ElementRecord> lines_;
};

// The edges of a polyface mesh (coordinate vertices, then face records of up
// to four vertex numbers) or of an M x N polygon mesh (its vertices row by
// row, closed in either direction by the flags).
int16_t BuildMesh(DxfReadContext& ctx, const DxfTransform& t, int16_t layer, int32_t colour, int16_t pattern,
                  int32_t flags, int32_t m, int32_t n, const std::vector<RawVertex>& all) {
  MeshEdges edges(ctx, t, layer, colour, pattern);
  std::vector<RawVertex> points;
  for (const RawVertex& v : all)
    if ((v.flags & kMeshVertex) != 0) points.push_back(v);
  if ((flags & kPolyfaceMesh) != 0) {
    for (const RawVertex& f : all) {
      if ((f.flags & kPolyfaceVertex) == 0 || (f.flags & kMeshVertex) != 0) continue;
      int32_t idx[4];
      int count = 0;
      for (const int32_t i : f.face)
        if (i != 0) idx[count++] = i;
      for (int k = 0; k < count && count >= 2; ++k) {
        const int32_t a = idx[k], b = idx[(k + 1) % count];
        if (a < 0 || (count == 2 && k == 1)) continue;  // hidden edge; a two-vertex face is one edge
        edges.Add(points, static_cast<size_t>(a) - 1, static_cast<size_t>(b < 0 ? -static_cast<int64_t>(b) : b) - 1);
      }
    }
  } else if (m > 0 && n > 0) {
    const size_t cols = static_cast<size_t>(n), rows = std::min<size_t>(static_cast<size_t>(m), points.size() / cols);
    for (size_t i = 0; i < rows; ++i) {
      for (size_t j = 0; j < cols; ++j) {
        const size_t here = i * cols + j;
        if (j + 1 < cols) edges.Add(points, here, here + 1);
        else if ((flags & kPolylineClosedN) != 0 && cols > 2) edges.Add(points, here, i * cols);
        if (i + 1 < rows) edges.Add(points, here, here + cols);
        else if ((flags & kPolylineClosedM) != 0 && rows > 2) edges.Add(points, here, j);
      }
    }
  }
  return edges.Store();
}

}  // namespace

int16_t ReadDxfPolyline(DxfReadContext& ctx) {
  DxfSource& src = ctx.src;
  int16_t layer = gDxfBlockLayerSet == 1 ? gDxfBlockLayer : int16_t{1};
  int32_t colour = LayerColour(layer);
  int16_t lineType = 1, flags = 0;
  int32_t allFlags = 0, meshM = 0, meshN = 0;
  bool pending = true, ended = false;
  Extrusion extrusion;
  std::vector<RawVertex> vertices, all;
  for (;;) {
    std::string_view code, value;
    if (!src.ReadPair(code, value)) break;
    if (Is(code, "0")) {
      if (value == "SEQEND") {
        ended = true;
        break;
      }
      if (value == "VERTEX") {
        RawVertex v;
        if (ReadDxfVertex(src, v) != 0) return kDxfErrEndOfFile;
        if ((allFlags & (kPolyfaceMesh | kPolygonMesh)) != 0) {
          all.push_back(v);
          pending = false;
        } else if (v.cls == 2 || v.cls == 4) {
          vertices.push_back(v);
          pending = false;
        }
      }
      continue;
    }
    if (!pending) continue;
    if (Is(code, "8")) {
      if (gDxfBlockLayerSet == 0) {
        layer = MapDxfLayer(value, ctx.charset);
        colour = LayerColour(layer);
      }
    } else if (Is(code, "6")) {
      lineType = MapDxfLineType(value);
      if (lineType >= 2) layer = 9;
    } else if (Is(code, "70")) {
      allFlags = DxfInteger(value);
      flags = static_cast<int16_t>(allFlags & 5);
    } else if (Is(code, "71")) {
      meshM = DxfInteger(value);
    } else if (Is(code, "72")) {
      meshN = DxfInteger(value);
    } else if (Is(code, "67")) {
      TakePaperSpace(ctx, value);
    } else {
      extrusion.Take(code, value);
    }
  }
  int16_t e = 0;
  if ((allFlags & (kPolyfaceMesh | kPolygonMesh)) != 0) {
    // Meshes lie in world coordinates: no extrusion applies.
    e = BuildMesh(ctx, ctx.transform, layer, colour, DashOf(lineType), allFlags, meshM, meshN, all);
  } else {
    DxfTransform t;
    const int16_t pattern = (flags & 4) != 0 ? int16_t{-1} : DashOf(lineType);
    if (ObjectTransform(ctx, extrusion, "POLYLINE", t))
      e = BuildPolyline(ctx, t, layer, colour, pattern, ended ? flags : int16_t(flags & ~1), vertices);
  }
  gDxfProgressPos = static_cast<int64_t>(src.Position()) + 1;
  UpdateDxfProgress();
  // A full store ends the polyline as an unfinished one.
  return e == 0 && ended ? 0 : kDxfErrEndOfFile;
}

int16_t ReadDxfLwPolyline(DxfReadContext& ctx) {
  DxfSource& src = ctx.src;
  int16_t layer = gDxfBlockLayerSet == 1 ? gDxfBlockLayer : int16_t{1};
  int32_t colour = LayerColour(layer);
  int16_t lineType = 1, flags = 0;
  Extrusion extrusion;
  std::vector<RawVertex> vertices;
  double x = 0;
  size_t at = 0;
  const PairsEnd end = ReadPairs(src, at, [&](std::string_view code, std::string_view value) {
    const bool pending = vertices.empty();
    if (Is(code, "10")) {
      x = DxfNumber(value);
    } else if (Is(code, "20")) {
      RawVertex v;
      v.x = x;
      v.y = DxfNumber(value);
      v.cls = 2;
      vertices.push_back(v);
    } else if (Is(code, "42")) {
      // The bulge of the vertex just read, as in the POLYLINE reader.
      if (!vertices.empty()) {
        RawVertex& v = vertices.back();
        v.bulge = DxfNumber(value);
        v.cls = v.bulge != 0 ? 4 : 2;
      }
    } else if (extrusion.Take(code, value)) {
    } else if (Is(code, "67")) {
      TakePaperSpace(ctx, value);
    } else if (pending && Is(code, "8")) {
      if (gDxfBlockLayerSet == 0) {
        layer = MapDxfLayer(value, ctx.charset);
        colour = LayerColour(layer);
      }
    } else if (pending && Is(code, "6")) {
      lineType = MapDxfLineType(value);
      if (lineType >= 2) layer = 9;
    } else if (pending && Is(code, "70")) {
      flags = static_cast<int16_t>(DxfInteger(value) & 5);
    }
    return true;
  });
  const bool sawZero = end == PairsEnd::kZero;
  DxfTransform t;
  const int16_t pattern = (flags & 4) != 0 ? int16_t{-1} : DashOf(lineType);
  const int16_t e =
      ObjectTransform(ctx, extrusion, "LWPOLYLINE", t) ? BuildPolyline(ctx, t, layer, colour, pattern, flags, vertices) : 0;
  gDxfProgressPos = static_cast<int64_t>(src.Position()) + 1;
  UpdateDxfProgress();
  return e == 0 && sawZero ? 0 : kDxfErrEndOfFile;
}
