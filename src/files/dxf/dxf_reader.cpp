// DXF group codes and entities. The file is one buffer; a reader remembers a
// byte offset before each pair and seeks back to it when the pair "0" starts
// the next entity. Coordinates go through the transformation of the block
// being expanded, so the top level, a plain INSERT and nested, rotated,
// mirrored and arrayed INSERTs share one road.
#include "files/dxf/dxf_reader.h"
#include "files/dxf/dxf_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_set>

#include "core/geometry/angles.h"
#include "core/geometry/tool_angles.h"
#include "core/records/element_record.h"
#include "core/state.h"
#include "core/stores/record_access.h"
#include "core/stores/record_slots.h"
#include "core/stores/stores.h"
#include "core/services/message_services.h"
#include "core/text/stroke_text.h"
#include "core/text/strings.h"
#include "files/dxf/dxf_layers.h"
#include "files/dxf/state.h"
#include "files/file_hooks.h"
#include "platform/codepage.h"
#include "startup/state.h"

using dxf_detail::IsBlank;
using dxf_detail::kPiF;
using dxf_detail::kTwoPiF;
using dxf_detail::RoundHalfUp;
using dxf_detail::TrimView;

namespace {

constexpr int kMaxInsertDepth = 9;  // the INSERT that opens level 11 expands no further


int32_t LayerColour(int16_t layer) {
  return layer > 0 && layer < static_cast<int16_t>(gLayerColors.size()) ? gLayerColors[static_cast<size_t>(layer)] : 0;
}

int16_t DashOf(int16_t lineType) { return FileHooks().LineDashPattern(lineType); }

// Appends the current element at gElementCount: 0, or the store's failure.
int16_t StoreElement(const ElementRecord& r) {
  return AppendElement(r) ? int16_t{0} : int16_t{-1};
}

ElementRecord Blank(int16_t type, int16_t layer, int16_t pattern) {
  ElementRecord r;
  r.type = type;
  r.layer = layer;
  r.color = LayerColour(layer);
  r.visible = -1;
  r.lineWidth = 1;
  r.linePattern = pattern;
  return r;
}

bool Is(std::string_view code, const char* want) { return code == want; }

void NoteSkipped(DxfReadContext& ctx, std::string_view name) {
  auto it = ctx.skipped.find(name);
  if (it == ctx.skipped.end()) {
    if (ctx.skipped.size() >= kMaxDxfSkippedNames) name = {};
    it = ctx.skipped.emplace(std::string(name), 0).first;
  }
  ++it->second;
}

// Entities that draw nothing themselves: the end of an attribute list, the
// attribute templates of a block, the windows of a layout.
bool DrawsNothing(std::string_view name) { return name == "SEQEND" || name == "ATTDEF" || name == "VIEWPORT"; }

// The transformation for an OCS entity whose extrusion points down: the
// object's x axis is the drawing's -x.
DxfTransform Mirrored(const DxfTransform& t) {
  DxfTransform m;
  m.a = -1;
  return t.Compose(m);
}

// How the pairs of an entity ended.
enum class PairsEnd { kZero, kStopped, kEndOfFile };

// The group-code loop of every entity: reads pairs until the next "0", which
// is left for the caller to read again, or until onPair(code, value) returns
// false. at is where the last pair read began: the "0", the pair that
// stopped the loop, or the end of the file.
template <class OnPair>
PairsEnd ReadPairs(DxfSource& src, size_t& at, OnPair&& onPair) {
  for (;;) {
    at = src.Position();
    std::string_view code, value;
    if (!src.ReadPair(code, value)) return PairsEnd::kEndOfFile;
    if (Is(code, "0")) {
      src.Seek(at);
      return PairsEnd::kZero;
    }
    if (!onPair(code, value)) return PairsEnd::kStopped;
  }
}

// Codes after the counted ones are left alone, but the extrusion direction
// decides where an OCS entity lands: reads on to the next "0" for code 230.
// At the end of the file the entity stays complete.
bool ScanExtrusionDown(DxfSource& src) {
  bool down = false;
  size_t at = 0;
  ReadPairs(src, at, [&](std::string_view code, std::string_view value) {
    if (Is(code, "230")) down = DxfNumber(value) < 0;
    return true;
  });
  return down;
}

// The common scheme of POINT, LINE, CIRCLE and ARC: pairs until "0" (seek
// back) or the required count. onValue returns true for a counted code.
struct Common {
  int16_t layer;
  int16_t lineType = 1;
  int count = 0;
  bool down = false;
};

template <class OnValue>
int16_t ReadCommon(DxfReadContext& ctx, int required, bool ocs, Common& c, OnValue&& onValue) {
  c.layer = gDxfBlockLayerSet == 1 ? gDxfBlockLayer : int16_t{1};
  DxfSource& src = ctx.src;
  size_t at = 0;
  const PairsEnd end = ReadPairs(src, at, [&](std::string_view code, std::string_view value) {
    if (Is(code, "8")) {
      if (gDxfBlockLayerSet == 0) c.layer = MapDxfLayer(value, ctx.charset);
    } else if (Is(code, "6")) {
      c.lineType = MapDxfLineType(value);
      if (c.lineType >= 2) c.layer = 9;
    } else if (Is(code, "230")) {
      c.down = DxfNumber(value) < 0;
    } else if (onValue(code, value)) {
      if (++c.count >= required) return false;
    }
    return true;
  });
  if (end == PairsEnd::kEndOfFile) return kDxfErrEndOfFile;
  const bool sawZero = end == PairsEnd::kZero;
  gDxfProgressPos = static_cast<int64_t>(at) + 1;
  UpdateDxfProgress();
  if (c.count != required) return kDxfErrIncomplete;
  if (!sawZero && ocs && ScanExtrusionDown(src)) c.down = true;
  if (gElementStoreHasRoom == 0) return kDxfErrStoreFull;
  return 0;
}

// ---- Polylines: the parts from the vertices, then lines, arcs or a run.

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
    ElementRecord r;
    r.type = type;
    r.layer = layer_;
    r.color = colour_;
    r.visible = -1;
    r.lineWidth = 1;
    r.linePattern = pattern;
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

// Feeds raw vertices through the transformation into a builder; a mirroring
// transformation turns every bulge the other way.
int16_t BuildPolyline(DxfReadContext& ctx, const DxfTransform& t, int16_t layer, int32_t colour, int16_t pattern,
                      int16_t flags, const std::vector<RawVertex>& vertices) {
  PolylineBuilder b(layer, colour, pattern);
  const double flip = t.Det() < 0 ? -1.0 : 1.0;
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

struct InsertHeader {
  std::string name;
  double x = 0, y = 0, sx = 1, sy = 1, rotation = 0, colSpacing = 0, rowSpacing = 0;
  int32_t cols = 1, rows = 1;
  bool down = false;
};

int16_t ExpandInsert(DxfReadContext& ctx, int16_t& depth, bool innermost);

// One entity of the ENTITIES section or of a block, by its name.
int16_t DispatchEntity(DxfReadContext& ctx, std::string_view name, int16_t& depth, bool nestedInsert,
                       bool innermost) {
  if (name == "LINE") return ReadDxfLine(ctx);
  if (name == "POINT") return ReadDxfPoint(ctx);
  if (name == "CIRCLE") return ReadDxfCircle(ctx);
  if (name == "ARC") return ReadDxfArc(ctx);
  if (name == "TEXT") return ReadDxfText(ctx);
  if (name == "POLYLINE") return ReadDxfPolyline(ctx);
  if (name == "LWPOLYLINE") return ReadDxfLwPolyline(ctx);
  if (name == "SOLID") return ReadDxfSolid(ctx);
  if (name == "INSERT") {
    if (!nestedInsert) return ExpandDxfInsert(ctx, depth);
    if (innermost) {  // level 11 expands no further
      NoteSkipped(ctx, name);
      return 0;
    }
    const int16_t d = depth;
    depth = static_cast<int16_t>(d + 1);
    const int16_t e = ExpandInsert(ctx, depth, d == kMaxInsertDepth);
    depth = d;
    return e;
  }
  if (!DrawsNothing(name)) NoteSkipped(ctx, name);
  return 0;
}

int16_t ExpandInsert(DxfReadContext& ctx, int16_t& depth, bool innermost) {
  DxfSource& src = ctx.src;
  InsertHeader h;
  size_t back = 0;
  const PairsEnd end = ReadPairs(src, back, [&](std::string_view code, std::string_view value) {
    if (Is(code, "8")) {
      if (gDxfBlockLayerSet == 0) {
        gDxfBlockLayer = MapDxfLayer(value, ctx.charset);
        gDxfBlockLayerSet = 1;
      }
    } else if (Is(code, "2")) {
      h.name = std::string(value);
    } else if (Is(code, "10")) {
      h.x = DxfNumber(value);
    } else if (Is(code, "20")) {
      h.y = DxfNumber(value);
    } else if (Is(code, "41")) {
      h.sx = DxfNumber(value);
    } else if (Is(code, "42")) {
      h.sy = DxfNumber(value);
    } else if (Is(code, "50")) {
      h.rotation = DxfNumber(value);
    } else if (Is(code, "70")) {
      h.cols = std::max<int32_t>(1, DxfInteger(value));
    } else if (Is(code, "71")) {
      h.rows = std::max<int32_t>(1, DxfInteger(value));
    } else if (Is(code, "44")) {
      h.colSpacing = DxfNumber(value);
    } else if (Is(code, "45")) {
      h.rowSpacing = DxfNumber(value);
    } else if (Is(code, "230")) {
      h.down = DxfNumber(value) < 0;
    }
    return true;
  });
  if (end == PairsEnd::kEndOfFile) return kDxfErrIncomplete;
  if (ctx.blocks == nullptr) return kDxfErrEndOfFile;
  const auto it = ctx.blocks->find(h.name);
  if (it == ctx.blocks->end()) return kDxfErrEndOfFile;
  const DxfBlockInfo& block = it->second;

  const DxfTransform saved = ctx.transform;
  const double u = ctx.unit;
  const double rad = h.rotation * 3.14159265358979323846 / 180.0;
  const double cs = std::cos(rad), sn = std::sin(rad);
  int16_t error = 0;
  for (int32_t row = 0; row < h.rows && error == 0; ++row) {
    for (int32_t col = 0; col < h.cols && error == 0; ++col) {
      // In the object's own system: turn and scale about the base point,
      // then place at the insertion point plus the array offset.
      const double ox = col * h.colSpacing * u, oy = row * h.rowSpacing * u;
      DxfTransform ins;
      ins.a = cs * h.sx;
      ins.b = -sn * h.sy;
      ins.c = sn * h.sx;
      ins.d = cs * h.sy;
      const double px = h.x * u + cs * ox - sn * oy, py = h.y * u + sn * ox + cs * oy;
      const double bx = block.baseX * u, by = block.baseY * u;
      ins.tx = px - (ins.a * bx + ins.b * by);
      ins.ty = py - (ins.c * bx + ins.d * by);
      if (h.down) {
        DxfTransform m;
        m.a = -1;
        ins = m.Compose(ins);
      }
      ctx.transform = saved.Compose(ins);
      if (!ctx.transform.Finite()) {
        error = kDxfErrDamaged;
        break;
      }
      if (++ctx.insertWork > kMaxDxfInsertWork) {
        error = kDxfErrStoreFull;
        break;
      }
      src.Seek(block.contents);
      // What a placement reads counts by its bytes too, the pairs passed
      // over on the way to the next entity or ENDBLK included.
      auto countRead = [&](size_t from) {
        if (src.Position() > from) ctx.insertWork += static_cast<int64_t>(src.Position() - from) / kDxfInsertWorkBytes;
      };
      for (;;) {
        std::string_view name;
        const size_t from = src.Position();
        const bool found = src.SeekGroup("0", name) == 0;
        countRead(from);
        if (!found) {
          error = kDxfErrEndOfFile;
          break;
        }
        if (name == "ENDBLK") break;
        if (++ctx.insertWork > kMaxDxfInsertWork) {
          error = kDxfErrStoreFull;
          break;
        }
        const size_t at = src.Position();
        error = DispatchEntity(ctx, name, depth, true, innermost);
        countRead(at);
        if (error != 0) break;
      }
    }
  }
  ctx.transform = saved;
  src.Seek(back);
  return error;
}

// A circle (or, for radius 0, a point at the centre) as the CIRCLE reader
// makes it.
int16_t StoreCircle(DxfReadContext& ctx, const DxfTransform& t, const Common& c, double cx, double cy, float r) {
  const double u = ctx.unit;
  ElementRecord rec = Blank(kElCircle, c.layer, DashOf(c.lineType));
  if (r == 0) {
    rec.type = kElPoint;
    rec.linePattern = -1;
    t.Apply(cx * u, cy * u, rec.x1, rec.y1);
    return StoreElement(rec);
  }
  t.Apply(cx * u, cy * u, rec.x2, rec.y2);
  if (t.Plain()) {
    t.Apply((cx + r) * u, cy * u, rec.x1, rec.y1);
  } else {
    const double rr = std::fabs(static_cast<double>(r)) * u * t.LengthFactor();
    rec.x1 = RoundHalfUp(rec.x2 + rr);
    rec.y1 = rec.y2;
  }
  return StoreElement(rec);
}

}  // namespace

// ---- Entities.

int16_t ReadDxfPoint(DxfReadContext& ctx) {
  double x = 0, y = 0;
  Common c;
  const int16_t e = ReadCommon(ctx, 2, false, c, [&](std::string_view code, std::string_view v) {
    if (Is(code, "10")) return x = DxfNumber(v), true;
    if (Is(code, "20")) return y = DxfNumber(v), true;
    return false;
  });
  if (e != 0) return e;
  ElementRecord r = Blank(kElPoint, c.layer, -1);
  ctx.transform.Apply(x * ctx.unit, y * ctx.unit, r.x1, r.y1);
  return StoreElement(r);
}

int16_t ReadDxfLine(DxfReadContext& ctx) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Common c;
  const int16_t e = ReadCommon(ctx, 4, false, c, [&](std::string_view code, std::string_view v) {
    if (Is(code, "10")) return x1 = DxfNumber(v), true;
    if (Is(code, "20")) return y1 = DxfNumber(v), true;
    if (Is(code, "11")) return x2 = DxfNumber(v), true;
    if (Is(code, "21")) return y2 = DxfNumber(v), true;
    return false;
  });
  if (e != 0) return e;
  ElementRecord r = Blank(kElLine, c.layer, DashOf(c.lineType));
  ctx.transform.Apply(x1 * ctx.unit, y1 * ctx.unit, r.x1, r.y1);
  ctx.transform.Apply(x2 * ctx.unit, y2 * ctx.unit, r.x2, r.y2);
  if (r.x1 == r.x2 && r.y1 == r.y2) {
    r.type = kElPoint;
    r.linePattern = -1;
    r.x2 = r.y2 = 0;
  }
  return StoreElement(r);
}

int16_t ReadDxfCircle(DxfReadContext& ctx) {
  double cx = 0, cy = 0, radius = 0;
  Common c;
  const int16_t e = ReadCommon(ctx, 3, true, c, [&](std::string_view code, std::string_view v) {
    if (Is(code, "10")) return cx = DxfNumber(v), true;
    if (Is(code, "20")) return cy = DxfNumber(v), true;
    if (Is(code, "40")) return radius = DxfNumber(v), true;
    return false;
  });
  if (e != 0) return e;
  const DxfTransform t = c.down ? Mirrored(ctx.transform) : ctx.transform;
  return StoreCircle(ctx, t, c, cx, cy, static_cast<float>(radius));
}

int16_t ReadDxfArc(DxfReadContext& ctx) {
  double cx = 0, cy = 0, radius = 0, start = 0, end = 0;
  Common c;
  const int16_t e = ReadCommon(ctx, 5, true, c, [&](std::string_view code, std::string_view v) {
    if (Is(code, "10")) return cx = DxfNumber(v), true;
    if (Is(code, "20")) return cy = DxfNumber(v), true;
    if (Is(code, "40")) return radius = DxfNumber(v), true;
    if (Is(code, "50")) return start = DxfNumber(v), true;
    if (Is(code, "51")) return end = DxfNumber(v), true;
    return false;
  });
  if (e != 0) return e;
  const DxfTransform t = c.down ? Mirrored(ctx.transform) : ctx.transform;
  const double u = ctx.unit;
  const float r = static_cast<float>(radius);
  const float a1 = DxfAngleToRadians(end), a2 = DxfAngleToRadians(start);
  // Whether the arc is a whole turn or nothing is decided from the angles as
  // read: ends that meet in the record's 32 bits after a sweep of nearly a
  // full turn (270 to 269.99999427) are a circle, not a point.
  const double sweep = DxfArcSweepDegrees(start, end);
  if (r != 0 && sweep != 0 && a1 == a2 && sweep > 180) return StoreCircle(ctx, t, c, cx, cy, r);
  ElementRecord rec = Blank(kElArc, c.layer, DashOf(c.lineType));
  if (r == 0 || sweep == 0 || a1 == a2) {
    rec.type = kElPoint;
    rec.linePattern = -1;
    t.Apply(cx * u, cy * u, rec.x1, rec.y1);
    return StoreElement(rec);
  }
  t.Apply(cx * u, cy * u, rec.x2, rec.y2);
  if (t.Plain()) {
    rec.angle1 = a1;
    rec.angle2 = a2;
    t.Apply((cx + r * std::cos(static_cast<double>(a1))) * u, (cy + r * std::sin(static_cast<double>(a1))) * u,
            rec.x1, rec.y1);
  } else {
    // A mirroring transformation turns the sense: the ends change places.
    const bool flip = t.Det() < 0;
    rec.angle1 = flip ? t.Angle(a2) : t.Angle(a1);
    rec.angle2 = flip ? t.Angle(a1) : t.Angle(a2);
    const double rr = std::fabs(static_cast<double>(r)) * u * t.LengthFactor();
    rec.x1 = RoundHalfUp(rec.x2 + rr * std::cos(static_cast<double>(rec.angle1)));
    rec.y1 = RoundHalfUp(rec.y2 + rr * std::sin(static_cast<double>(rec.angle1)));
  }
  return StoreElement(rec);
}

// Where a TEXT's alignment codes put it: 72 horizontal (0 left, 1 centre,
// 2 right, 3 aligned, 4 middle, 5 fit), 73 vertical (0 baseline, 1 bottom,
// 2 middle, 3 top), with the alignment point 11/21 that then holds.
struct TextAlignment {
  int32_t horizontal = 0, vertical = 0;
  double x = 0, y = 0;
  int given = 0;  // 11 and 21 read: 2
  bool down = false;
  bool Take(std::string_view code, std::string_view v) {
    if (Is(code, "72")) horizontal = DxfInteger(v);
    else if (Is(code, "73")) vertical = DxfInteger(v);
    else if (Is(code, "11")) x = DxfNumber(v), given |= 1;
    else if (Is(code, "21")) y = DxfNumber(v), given |= 2;
    else if (Is(code, "230")) down = DxfNumber(v) < 0;
    else return false;
    return true;
  }
  // The left end of the baseline stands elsewhere than the first point.
  bool Moves() const {
    return given == 3 && (horizontal != 0 || vertical != 0) && horizontal != 3 && horizontal != 5;
  }
};

// Reads the rest of an entity up to the next "0" (seeking back to it) for
// the alignment codes that follow the counted ones.
void ScanTextAlignment(DxfSource& src, TextAlignment& a) {
  size_t at = 0;
  ReadPairs(src, at, [&](std::string_view code, std::string_view value) {
    a.Take(code, value);
    return true;
  });
}

// The start of the baseline of a text whose alignment point is (ax, ay):
// back by the whole or half its width along the baseline and down by its
// height or half of it across it.
void PlaceAlignedText(const TextAlignment& a, const std::string& text, ElementRecord& r, int32_t ax, int32_t ay) {
  const double width = GetStrokeTextWidth(Utf8ToOem(GetTextLine(1, text)), r.plane, r.angle2, r.x2, r.textFlags);
  const double height = r.x2;
  double along = 0, across = 0;
  if (a.horizontal == 1 || a.horizontal == 4) along = -width / 2;
  else if (a.horizontal == 2) along = -width;
  if (a.horizontal == 4 || a.vertical == 2) across = -height / 2;
  else if (a.vertical == 3) across = -height;
  const double c = std::cos(static_cast<double>(r.angle1)), s = std::sin(static_cast<double>(r.angle1));
  r.x1 = RoundHalfUp(ax + along * c - across * s);
  r.y1 = RoundHalfUp(ay + along * s + across * c);
}

int16_t ReadDxfText(DxfReadContext& ctx) {
  if (gStrokeFontCount == 0) {
    NoteSkipped(ctx, "TEXT");
    return 0;
  }
  DxfSource& src = ctx.src;
  int16_t layer = 1;
  double height = 0;
  bool hasHeight = false;
  float rotation = 0, slant = 0;
  double x = 0, y = 0;
  std::string text;
  int count = 0;
  TextAlignment align;
  size_t at = 0;
  const PairsEnd end = ReadPairs(src, at, [&](std::string_view code, std::string_view v) {
    if (align.Take(code, v)) return true;
    bool counted = true;
    if (Is(code, "8")) {
      layer = MapDxfLayer(v, ctx.charset);
      counted = false;
    } else if (Is(code, "40")) {
      height = DxfNumber(v);
      hasHeight = true;
    } else if (Is(code, "50")) {
      rotation = DxfAngleToRadians(DxfNumber(v));
    } else if (Is(code, "51")) {
      slant = DxfAngleToRadians(DxfNumber(v));
    } else if (Is(code, "1")) {
      text = DxfTextToUtf8(v, ctx.charset);
    } else if (Is(code, "10")) {
      x = DxfNumber(v);
    } else if (Is(code, "20")) {
      y = DxfNumber(v);
    } else {
      counted = false;
    }
    return !(counted && ++count >= 6);
  });
  if (end == PairsEnd::kEndOfFile) return kDxfErrEndOfFile;
  const bool sawZero = end == PairsEnd::kZero;
  gDxfProgressPos = static_cast<int64_t>(at) + 1;
  UpdateDxfProgress();
  if (count < 4) return kDxfErrIncomplete;
  if (!sawZero) ScanTextAlignment(src, align);
  const bool down = align.down;
  if (text.empty() || gTextTableHasRoom == 0) return 0;
  if (gElementStoreHasRoom == 0) return 0;
  const int16_t slot = AllocTextSlot();
  if (gTextTableHasRoom == 0 || slot <= 0) return 0;
  const DxfTransform t = down ? Mirrored(ctx.transform) : ctx.transform;
  ElementRecord r = Blank(kElStrokeEngraving, layer, -1);
  t.Apply(x * ctx.unit, y * ctx.unit, r.x1, r.y1);
  // Heights: 90 hundredths per millimetre of the file's height (2286 per inch).
  r.x2 = hasHeight ? RoundHalfUp(height * ctx.unit * 0.9 * (t.Plain() ? t.a : t.LengthFactor())) : 352;
  r.angle1 = t.Angle(rotation);
  r.angle2 = slant;
  r.refIndex = slot;
  r.plane = gDefaultStrokeFont;
  r.textFlags = 20;
  gTextTable[static_cast<size_t>(slot)] = ConvertDxfTextCodes(text);
  // A centred, right-aligned or middle text stands at its alignment point,
  // not with its left end there.
  if (align.Moves()) {
    int32_t ax = 0, ay = 0;
    t.Apply(align.x * ctx.unit, align.y * ctx.unit, ax, ay);
    PlaceAlignedText(align, gTextTable[static_cast<size_t>(slot)], r, ax, ay);
  }
  return StoreElement(r);
}

int16_t ReadDxfSolid(DxfReadContext& ctx) {
  DxfSource& src = ctx.src;
  int16_t layer = gDxfBlockLayerSet == 1 ? gDxfBlockLayer : int16_t{1};
  int16_t lineType = 1;
  double v[8] = {};
  static constexpr const char* kCodes[8] = {"10", "20", "11", "21", "12", "22", "13", "23"};
  int count = 0;
  bool down = false;
  size_t at = 0;
  const PairsEnd end = ReadPairs(src, at, [&](std::string_view code, std::string_view value) {
    if (Is(code, "8")) {
      if (gDxfBlockLayerSet == 0) layer = MapDxfLayer(value, ctx.charset);
    } else if (Is(code, "6")) {
      lineType = MapDxfLineType(value);
      if (lineType >= 2) layer = 9;
    } else if (Is(code, "230")) {
      down = DxfNumber(value) < 0;
    } else {
      for (int i = 0; i < 8; ++i) {
        if (code == kCodes[i]) {
          v[i] = DxfNumber(value);
          ++count;
          break;
        }
      }
      if (count >= 8) return false;
    }
    return true;
  });
  if (end == PairsEnd::kEndOfFile) return kDxfErrEndOfFile;
  const bool sawZero = end == PairsEnd::kZero;
  gDxfProgressPos = static_cast<int64_t>(at) + 1;
  UpdateDxfProgress();
  if (count < 8) return kDxfErrIncomplete;
  if (!sawZero && ScanExtrusionDown(src)) down = true;
  if (gElementStoreHasRoom == 0) return kDxfErrStoreFull;
  const DxfTransform t = down ? Mirrored(ctx.transform) : ctx.transform;
  int32_t px[5], py[5];
  // The third and fourth corners are listed crosswise.
  static constexpr int kOrder[5] = {0, 1, 3, 2, 0};
  for (int j = 0; j < 5; ++j) t.Apply(v[kOrder[j] * 2] * ctx.unit, v[kOrder[j] * 2 + 1] * ctx.unit, px[j], py[j]);
  ElementRecord part = Blank(kElPolygon, layer, DashOf(lineType));
  int32_t seq = 0;
  for (int j = 1; j <= 4; ++j) {
    if (px[j] == px[j - 1] && py[j] == py[j - 1]) continue;
    part.x1 = px[j - 1];
    part.y1 = py[j - 1];
    part.x2 = px[j];
    part.y2 = py[j];
    part.runSeq = ++seq;
    if (gElementStoreHasRoom == 0) return kDxfErrStoreFull;
    if (const int16_t e = StoreElement(part); e != 0) return e;
  }
  if (seq == 0) {
    ElementRecord p = Blank(kElPoint, layer, -1);
    p.x1 = px[0];
    p.y1 = py[0];
    return StoreElement(p);
  }
  return 0;
}

int16_t ReadDxfPolyline(DxfReadContext& ctx) {
  DxfSource& src = ctx.src;
  int16_t layer = gDxfBlockLayerSet == 1 ? gDxfBlockLayer : int16_t{1};
  int32_t colour = LayerColour(layer);
  int16_t lineType = 1, flags = 0;
  int32_t allFlags = 0, meshM = 0, meshN = 0;
  bool pending = true, down = false, ended = false;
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
    } else if (Is(code, "230")) {
      down = DxfNumber(value) < 0;
    }
  }
  int16_t e = 0;
  if ((allFlags & (kPolyfaceMesh | kPolygonMesh)) != 0) {
    // Meshes lie in world coordinates: no extrusion applies.
    e = BuildMesh(ctx, ctx.transform, layer, colour, DashOf(lineType), allFlags, meshM, meshN, all);
  } else {
    const DxfTransform t = down ? Mirrored(ctx.transform) : ctx.transform;
    const int16_t pattern = (flags & 4) != 0 ? int16_t{-1} : DashOf(lineType);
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
  bool down = false;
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
    } else if (Is(code, "230")) {
      down = DxfNumber(value) < 0;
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
  const DxfTransform t = down ? Mirrored(ctx.transform) : ctx.transform;
  const int16_t pattern = (flags & 4) != 0 ? int16_t{-1} : DashOf(lineType);
  const int16_t e = BuildPolyline(ctx, t, layer, colour, pattern, flags, vertices);
  gDxfProgressPos = static_cast<int64_t>(src.Position()) + 1;
  UpdateDxfProgress();
  return e == 0 && sawZero ? 0 : kDxfErrEndOfFile;
}

int16_t ExpandDxfInsert(DxfReadContext& ctx, int16_t& depth) { return ExpandInsert(ctx, depth, false); }

int16_t ReadDxfEntities(DxfReadContext& ctx, size_t entitiesPos) {
  gDxfBlockLayer = 1;
  gDxfBlockLayerSet = 0;
  gDxfProgressPos = static_cast<int64_t>(entitiesPos);
  DxfSource& src = ctx.src;
  src.Seek(entitiesPos);
  int16_t error = 0;
  for (;;) {
    std::string_view name;
    if (src.SeekGroup("0", name) != 0) break;
    if (name == "ENDSEC") break;
    if (name == "INSERT") {
      int16_t depth = 0;
      error = ExpandDxfInsert(ctx, depth);
      gDxfBlockLayer = 1;
      gDxfBlockLayerSet = 0;
    } else {
      int16_t depth = 0;
      error = DispatchEntity(ctx, name, depth, false, false);
    }
    gDxfProgressPos = static_cast<int64_t>(src.Position());
    UpdateDxfProgress();
    if (error != 0 || gElementStoreHasRoom == 0) break;
  }
  return error;
}
