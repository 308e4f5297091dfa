// DXF group codes and entities. The file is one buffer; a reader remembers a
// byte offset before each pair and seeks back to it when the pair "0" starts
// the next entity. Coordinates go through the transformation of the block
// being expanded, so the top level, a plain INSERT and nested, rotated,
// mirrored and arrayed INSERTs share one road.
#include "files/dxf/dxf_reader.h"
#include "files/dxf/dxf_entity_parts.h"
#include "files/dxf/dxf_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>
#include <unordered_set>

#include "core/geometry/angles.h"
#include "core/geometry/stroke_font_state.h"
#include "core/geometry/tool_angles.h"
#include "core/records/element_record.h"
#include "core/services/message_services.h"
#include "core/stores/record_access.h"
#include "core/stores/record_slots.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/text/strings.h"
#include "core/text/stroke_text.h"
#include "files/dxf/dxf_layers.h"
#include "files/dxf/state.h"
#include "files/file_hooks.h"
#include "platform/codepage.h"
#include "startup/state.h"

using dxf_detail::Blank;
using dxf_detail::Common;
using dxf_detail::DxfCode;
using dxf_detail::ReadCommon;
using dxf_detail::DashOf;
using dxf_detail::Is;
using dxf_detail::LayerColour;
using dxf_detail::PairsEnd;
using dxf_detail::ReadPairs;
using dxf_detail::RoundHalfUp;
using dxf_detail::StoreElement;

namespace dxf_detail {

int32_t LayerColour(int16_t layer) {
  return layer > 0 && layer < static_cast<int16_t>(gLayerColors.size()) ? gLayerColors[static_cast<size_t>(layer)] : 0;
}

int16_t DashOf(int16_t lineType) { return FileHooks().LineDashPattern(lineType); }

int16_t StoreElement(const ElementRecord& r) {
  if (gDxfPaperEntity) return 0;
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

}  // namespace dxf_detail

namespace {

constexpr int kMaxInsertDepth = 9;  // the INSERT that opens level 11 expands no further

void NoteSkippedIn(std::map<std::string, int64_t, std::less<>>& names, std::string_view name) {
  auto it = names.find(name);
  if (it == names.end()) {
    if (names.size() >= kMaxDxfSkippedNames) name = {};
    it = names.emplace(std::string(name), 0).first;
  }
  ++it->second;
}

void NoteSkipped(DxfReadContext& ctx, std::string_view name) {
  if (!gDxfPaperEntity) NoteSkippedIn(ctx.skipped, name);
}

// Entities that draw nothing themselves: the end of an attribute list, the
// attribute templates of a block, the windows of a layout.
bool DrawsNothing(std::string_view name) { return name == "SEQEND" || name == "ATTDEF" || name == "VIEWPORT"; }

// Codes after the counted ones are left alone, but the extrusion direction
// decides where an OCS entity lands: reads on to the next "0" for codes 210
// to 230. At the end of the file the entity stays complete.
void ScanExtrusion(DxfSource& src, dxf_detail::Extrusion& e) {
  size_t at = 0;
  ReadPairs(src, at, [&](std::string_view code, std::string_view value) {
    e.Take(code, value);
    return true;
  });
}

}  // namespace

namespace dxf_detail {

bool ObjectTransform(DxfReadContext& ctx, const Extrusion& e, std::string_view name, DxfTransform& t) {
  // The two planes nearly every file writes: the drawing's own, and the
  // same seen from below (x turned round).
  if (e.x == 0 && e.y == 0 && e.z != 0) {
    if (e.z > 0) {
      t = ctx.transform;
    } else {
      DxfTransform m;
      m.a = -1;
      t = ctx.transform.Compose(m);
    }
    return true;
  }
  DxfTransform plane;
  if (!DxfObjectPlane(e.x, e.y, e.z, plane)) {
    if (!gDxfPaperEntity) NoteSkippedIn(ctx.tilted, name);
    return false;
  }
  t = ctx.transform.Compose(plane);
  return true;
}

void TakePaperSpace(const DxfReadContext& ctx, std::string_view value) {
  if (!ctx.inBlock && DxfInteger(value) == 1) gDxfPaperEntity = true;
}

int16_t ReadCommon(DxfReadContext& ctx, std::span<const DxfCode> required, std::span<const DxfCode> optional, bool ocs,
                   Common& c) {
  const uint32_t allOptional = optional.empty() ? 0 : ~uint32_t{0} >> (32 - optional.size());
  const auto done = [&] { return c.count >= static_cast<int>(required.size()) && c.given == allOptional; };
  c.layer = gDxfBlockLayerSet == 1 ? gDxfBlockLayer : int16_t{1};
  DxfSource& src = ctx.src;
  size_t at = 0;
  const PairsEnd end = ReadPairs(src, at, [&](std::string_view code, std::string_view value) {
    if (Is(code, "8")) {
      if (gDxfBlockLayerSet == 0) c.layer = MapDxfLayer(value, ctx.charset);
      return true;
    }
    if (Is(code, "6")) {
      c.lineType = MapDxfLineType(value);
      if (c.lineType >= 2) c.layer = 9;
      return true;
    }
    for (const DxfCode& r : required) {
      if (code != r.code) continue;
      *r.value = DxfNumber(value);
      ++c.count;
      return !done();
    }
    for (size_t i = 0; i < optional.size(); ++i) {
      if (code != optional[i].code) continue;
      *optional[i].value = DxfNumber(value);
      c.given |= uint32_t{1} << i;
      return !done();
    }
    // After the counted codes, which most pairs are.
    if (!c.extrusion.Take(code, value) && Is(code, "67")) TakePaperSpace(ctx, value);
    return true;
  });
  if (end == PairsEnd::kEndOfFile) return kDxfErrEndOfFile;
  const bool sawZero = end == PairsEnd::kZero;
  gDxfProgressPos = static_cast<int64_t>(at) + 1;
  UpdateDxfProgress();
  if (c.count < static_cast<int>(required.size())) return kDxfErrIncomplete;
  if (!sawZero && ocs) ScanExtrusion(src, c.extrusion);
  if (gElementStoreHasRoom == 0) return kDxfErrStoreFull;
  return 0;
}

}  // namespace dxf_detail

namespace {

struct InsertHeader {
  std::string name;
  double x = 0, y = 0, sx = 1, sy = 1, rotation = 0, colSpacing = 0, rowSpacing = 0;
  int32_t cols = 1, rows = 1;
  dxf_detail::Extrusion extrusion;
};

int16_t ExpandInsert(DxfReadContext& ctx, int16_t& depth, bool innermost);

// The entities read into elements, by name; an INSERT expands its block.
struct EntityReader {
  std::string_view name;
  int16_t (*read)(DxfReadContext&);
};
constexpr EntityReader kEntityReaders[] = {
    {"LINE", ReadDxfLine},         {"POINT", ReadDxfPoint},       {"CIRCLE", ReadDxfCircle},
    {"ARC", ReadDxfArc},           {"TEXT", ReadDxfText},         {"POLYLINE", ReadDxfPolyline},
    {"LWPOLYLINE", ReadDxfLwPolyline}, {"SOLID", ReadDxfSolid},
};

// One entity of the ENTITIES section or of a block, by its name.
int16_t DispatchEntity(DxfReadContext& ctx, std::string_view name, int16_t& depth, bool nestedInsert,
                       bool innermost) {
  for (const EntityReader& reader : kEntityReaders)
    if (name == reader.name) return reader.read(ctx);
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
  if (DrawsNothing(name)) return 0;
  // A kind the import does not read counts with the layout when it belongs
  // to one: group 67 stands among the codes every entity has, before the
  // first subclass of its own.
  if (!nestedInsert) {
    size_t at = 0;
    ReadPairs(ctx.src, at, [&](std::string_view code, std::string_view value) {
      if (Is(code, "67")) {
        dxf_detail::TakePaperSpace(ctx, value);
        return false;
      }
      return !(Is(code, "100") && value != "AcDbEntity");
    });
    ctx.src.Seek(at);
  }
  NoteSkipped(ctx, name);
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
    } else if (Is(code, "67")) {
      dxf_detail::TakePaperSpace(ctx, value);
    } else {
      h.extrusion.Take(code, value);
    }
    return true;
  });
  if (end == PairsEnd::kEndOfFile) return kDxfErrIncomplete;
  // A layout's block is not expanded: nothing of it is stored.
  if (gDxfPaperEntity) return 0;
  DxfTransform outer;
  if (!dxf_detail::ObjectTransform(ctx, h.extrusion, "INSERT", outer)) return 0;
  if (ctx.blocks == nullptr) return kDxfErrEndOfFile;
  const auto it = ctx.blocks->find(h.name);
  if (it == ctx.blocks->end()) return kDxfErrEndOfFile;
  const DxfBlockInfo& block = it->second;

  const DxfTransform saved = ctx.transform;
  const bool savedInBlock = ctx.inBlock;
  ctx.inBlock = true;
  // From the first placement of a block inside its own contents on, every
  // step counts heavier (kDxfSelfInsertWorkWeight).
  const int64_t savedWeight = ctx.insertWorkWeight;
  if (std::find(ctx.insertChain.begin(), ctx.insertChain.end(), &block) != ctx.insertChain.end())
    ctx.insertWorkWeight = kDxfSelfInsertWorkWeight;
  ctx.insertChain.push_back(&block);
  const int64_t weight = ctx.insertWorkWeight;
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
      ctx.transform = outer.Compose(ins);
      if (!ctx.transform.Finite()) {
        error = kDxfErrDamaged;
        break;
      }
      ctx.insertWork += weight;
      if (ctx.insertWork > kMaxDxfInsertWork) {
        error = kDxfErrInsertWork;
        break;
      }
      src.Seek(block.contents);
      // What a placement reads counts by its bytes too, the pairs passed
      // over on the way to the next entity or ENDBLK included.
      auto countRead = [&](size_t from) {
        if (src.Position() > from) ctx.insertWork += weight * (static_cast<int64_t>(src.Position() - from) / kDxfInsertWorkBytes);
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
        ctx.insertWork += weight;
        if (ctx.insertWork > kMaxDxfInsertWork) {
          error = kDxfErrInsertWork;
          break;
        }
        const size_t at = src.Position();
        error = DispatchEntity(ctx, name, depth, true, innermost);
        countRead(at);
        if (error != 0) break;
      }
    }
  }
  ctx.insertChain.pop_back();
  ctx.insertWorkWeight = savedWeight;
  ctx.transform = saved;
  ctx.inBlock = savedInBlock;
  src.Seek(back);
  return error;
}

// The arc of radius r about (cx, cy) in the block's units from angle `from`
// over `sweep` radians (counter-clockwise), through a transformation that
// does not keep circles round: the ellipse it becomes, as a run of polygon
// sides within the chord tolerance.
int16_t StoreEllipticArc(DxfReadContext& ctx, const DxfTransform& t, const Common& c, double cx, double cy,
                         double r, double from, double sweep) {
  const double u = ctx.unit;
  const int32_t n = DxfChordCount(std::fabs(r) * u * t.LargestFactor(), sweep);
  std::vector<int32_t> px(static_cast<size_t>(n) + 1), py(static_cast<size_t>(n) + 1);
  for (int32_t k = 0; k <= n; ++k) {
    const double phi = from + sweep * k / n;
    t.Apply((cx + r * std::cos(phi)) * u, (cy + r * std::sin(phi)) * u, px[static_cast<size_t>(k)],
            py[static_cast<size_t>(k)]);
  }
  return dxf_detail::StoreOutline(c.layer, DashOf(c.lineType), px.data(), py.data(), n);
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
  if (!t.KeepsRound(std::fabs(static_cast<double>(r)) * u))
    return StoreEllipticArc(ctx, t, c, cx, cy, r, 0, 2 * 3.14159265358979323846);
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
  const DxfCode codes[] = {{"10", &x}, {"20", &y}};
  Common c;
  const int16_t e = ReadCommon(ctx, codes, {}, false, c);
  if (e != 0) return e;
  ElementRecord r = Blank(kElPoint, c.layer, -1);
  ctx.transform.Apply(x * ctx.unit, y * ctx.unit, r.x1, r.y1);
  return StoreElement(r);
}

int16_t ReadDxfLine(DxfReadContext& ctx) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  const DxfCode codes[] = {{"10", &x1}, {"20", &y1}, {"11", &x2}, {"21", &y2}};
  Common c;
  const int16_t e = ReadCommon(ctx, codes, {}, false, c);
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
  const DxfCode codes[] = {{"10", &cx}, {"20", &cy}, {"40", &radius}};
  Common c;
  const int16_t e = ReadCommon(ctx, codes, {}, true, c);
  if (e != 0) return e;
  DxfTransform t;
  if (!ObjectTransform(ctx, c.extrusion, "CIRCLE", t)) return 0;
  return StoreCircle(ctx, t, c, cx, cy, static_cast<float>(radius));
}

int16_t ReadDxfArc(DxfReadContext& ctx) {
  double cx = 0, cy = 0, radius = 0, start = 0, end = 0;
  const DxfCode codes[] = {{"10", &cx}, {"20", &cy}, {"40", &radius}, {"50", &start}, {"51", &end}};
  Common c;
  const int16_t e = ReadCommon(ctx, codes, {}, true, c);
  if (e != 0) return e;
  DxfTransform t;
  if (!ObjectTransform(ctx, c.extrusion, "ARC", t)) return 0;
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
  if (!t.KeepsRound(std::fabs(static_cast<double>(r)) * u)) {
    constexpr double kDegree = 3.14159265358979323846 / 180;
    return StoreEllipticArc(ctx, t, c, cx, cy, r, start * kDegree, sweep * kDegree);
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
  dxf_detail::Extrusion extrusion;
  bool Take(std::string_view code, std::string_view v) {
    if (Is(code, "72")) horizontal = DxfInteger(v);
    else if (Is(code, "73")) vertical = DxfInteger(v);
    else if (Is(code, "11")) x = DxfNumber(v), given |= 1;
    else if (Is(code, "21")) y = DxfNumber(v), given |= 2;
    else if (extrusion.Take(code, v)) {}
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
    } else if (Is(code, "67")) {
      dxf_detail::TakePaperSpace(ctx, v);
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
  if (gDxfPaperEntity) return 0;
  DxfTransform t;
  if (!ObjectTransform(ctx, align.extrusion, "TEXT", t)) return 0;
  if (text.empty() || gTextTableHasRoom == 0) return 0;
  if (gElementStoreHasRoom == 0) return 0;
  const int16_t slot = AllocTextSlot();
  if (gTextTableHasRoom == 0 || slot <= 0) return 0;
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

namespace dxf_detail {

// Every entity drawn as its outline stores it here.
int16_t StoreOutline(int16_t layer, int16_t pattern, const int32_t* px, const int32_t* py, int n) {
  ElementRecord part = Blank(kElPolygon, layer, pattern);
  int32_t seq = 0;
  for (int j = 1; j <= n; ++j) {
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

}  // namespace dxf_detail

int16_t ReadDxfSolid(DxfReadContext& ctx) {
  double v[8] = {};
  const DxfCode corners[] = {{"10", &v[0]}, {"20", &v[1]}, {"11", &v[2]}, {"21", &v[3]},
                             {"12", &v[4]}, {"22", &v[5]}, {"13", &v[6]}, {"23", &v[7]}};
  Common c;
  if (const int16_t e = ReadCommon(ctx, corners, {}, true, c); e != 0) return e;
  DxfTransform t;
  if (!ObjectTransform(ctx, c.extrusion, "SOLID", t)) return 0;
  int32_t px[5], py[5];
  // The third and fourth corners are listed crosswise.
  static constexpr int kOrder[5] = {0, 1, 3, 2, 0};
  for (int j = 0; j < 5; ++j) t.Apply(v[kOrder[j] * 2] * ctx.unit, v[kOrder[j] * 2 + 1] * ctx.unit, px[j], py[j]);
  return dxf_detail::StoreOutline(c.layer, DashOf(c.lineType), px, py, 4);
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
    gDxfPaperEntity = false;
    if (name == "INSERT") {
      int16_t depth = 0;
      error = ExpandDxfInsert(ctx, depth);
      gDxfBlockLayer = 1;
      gDxfBlockLayerSet = 0;
    } else {
      int16_t depth = 0;
      error = DispatchEntity(ctx, name, depth, false, false);
    }
    if (gDxfPaperEntity) ++ctx.paperSpace;
    gDxfPaperEntity = false;
    gDxfProgressPos = static_cast<int64_t>(src.Position());
    UpdateDxfProgress();
    if (error != 0 || gElementStoreHasRoom == 0) break;
  }
  return error;
}
