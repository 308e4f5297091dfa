// The dissolve and properties engine. The marked records are read from a copy
// of their block, so the appends never disturb what is being read.
#include "cam/geometry/dissolve.h"

#include <array>
#include <cmath>
#include <string>

#include "cam/geometry/chord_elements.h"
#include "cam/geometry/element_edit.h"
#include "cam/geometry/geometry_hooks.h"
#include "cam/geometry/state.h"
#include "core/drawing_state.h"
#include "core/geometry/curve_points.h"
#include "core/geometry/slot_outline.h"
#include "core/services/error_report.h"
#include "core/services/view_hooks.h"
#include "core/stores/store_state.h"
#include "core/stores/store_walk.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "files/state.h"
#include "platform/int_helpers.h"
#include "platform/temp_blocks.h"
#include "startup/state.h"

namespace {

// Largest run, in records, that the two curve dissolvers turn into segments; a run of exactly
// 32000 still passes their test.
constexpr int32_t kMaxRunRecords = 32000;
constexpr int16_t kLayer9 = 9;

// Types whose element can span several consecutive records, numbered by runSeq from 1. Marking has
// to take such a run as a whole.
bool IsDissolveRunType(int16_t t) {
  return t == kElPolygon || t == kElCurveInterpolation || t == kElCurveApproximation || t == kElFreehand ||
         t == kElEdgeContour || t == kEl3DPolygon || t == kEl3DInterpolation;
}

bool IsZoneType(int16_t t) { return t == kElZoneRectangle || t == kElZoneCircle; }

const char* ZoneRoutineOf(int16_t t) {
  return t == kElZoneRectangle ? "DissolvePlasticZone" : "DissolveZoneSectionElements";
}

// Changes the record in memory and the deletion count, but does not tell the store that the block
// differs. Callers do that themselves, by returning WalkStep::kChanged from a walk or by calling
// MarkCurrentBlockChanged.
void Mark(ElementRecord& r) {
  r.state = -1;
  r.deleted = kElementDeletedUndoable;
  ++gDeletedElementCount;
}

// Writes c at gElementCount and commits it; a refusal rolls the command back.
bool Commit(const ElementRecord& c, int16_t& error) {
  if (AppendCommandCopy(c, error)) return true;
  return false;
}

// The records of the run starting at first, up to bound (exclusive).
int32_t RunEnd(int32_t first, int16_t type, int32_t bound) {
  // Starts at first, so a run of one record returns first itself. With runSeq 1, 2, 3 at indices
  // 10 to 12 and a new runSeq 1 at 13, the walk stops at 13 and the result is 12.
  int32_t last = first;
  WalkPagedRecords(gElementStore, first + 1, bound - 1, [&](ElementRecord& r, int32_t i) {
    if (r.type != type || r.runSeq < 2) return WalkStep::kStop;
    last = i;
    return WalkStep::kNext;
  });
  return last;
}

// Reads the run holding index (up to last): its first and last records and
// their points. False on a store error.
bool ReadRun(int32_t& index, int32_t last, std::vector<ElementRecord>& members, int16_t& error) {
  const ElementRecord* r = SeekElement(index, error);
  if (r == nullptr) return false;
  const int16_t type = r->type;
  // runSeq counts from 1, so index 12 with runSeq 3 gives 12 - 3 + 1 = 10 as the first record.
  const int32_t first = index - r->runSeq + 1;
  members.clear();
  const WalkResult walk = WalkPagedRecords(gElementStore, first, last, [&](ElementRecord& o, int32_t i) {
    if (i > first && (o.type != type || o.runSeq < 2)) return WalkStep::kStop;
    members.push_back(o);
    // The caller's index follows the walk, so it ends on the run's last record.
    // ApplyPropsToMarkedElements relies on this to step over members that have already been
    // replaced.
    index = i;
    return WalkStep::kNext;
  });
  if (walk.failed) {
    error = -1;
    return false;
  }
  return true;
}

// Appends a copy of tmpl from a to b; sequence numbers for polygon templates.
bool AppendSegment(ElementRecord& tmpl, int32_t& seq, Point3D a, Point3D b, bool polygon, int16_t& error) {
  ElementRecord c = tmpl;
  // seq belongs to the caller and advances for polygon segments alone. Lines are independent
  // elements and carry 0.
  c.runSeq = polygon ? ++seq : 0;
  c.x1 = a.x, c.y1 = a.y, c.z1 = a.z;
  c.x2 = b.x, c.y2 = b.y, c.z2 = b.z;
  return Commit(c, error);
}

struct EngineOptions {
  bool layer = false, colour = false, width = false, lineType = false;
  int16_t pattern = -1;
  int16_t convert = 0;
  int16_t pictureOrder = 0;
};

// Turns the user's choices into what the engine applies, with layer 9 as a special case. There a
// layer change also brings the layer's colour, and the line type stays optional. On the other
// layers the pattern of line type 1 is imposed, whatever ChangeLineType says.
EngineOptions AdjustedOptions() {
  const CadPropsOptions& o = gCadPropsOptions;
  EngineOptions e;
  e.layer = o.ChangeLayer == 1;
  e.colour = o.ChangeColor == 1;
  e.width = o.ChangeLineWidth == 1;
  e.lineType = o.ChangeLineType == 1;
  e.convert = o.ConvertMode;
  e.pictureOrder = o.PictureOrder;
  if (gCurrentLayer == kLayer9) {
    if (e.layer) e.colour = true;
    e.pattern = GeometryView().LineDashPattern(gCurrentLineType);
  } else {
    e.lineType = true;
    e.pattern = GeometryView().LineDashPattern(1);
  }
  return e;
}

int16_t TextTypeOnLayer(int16_t type, int16_t layer) {
  // Label and engraving twins: the label form on layer 9, the engraving form below it.
  static constexpr std::array<std::array<int16_t, 2>, 3> kTwins{{{kElRichLabel, kElRichEngraving},
                                                                 {kElStrokeLabel, kElStrokeEngraving},
                                                                 {kElStrokeLabelMulti, kElStrokeEngravingMulti}}};
  for (const auto& [label, engraving] : kTwins) {
    // A label becomes an engraving below layer 9, and an engraving becomes a label exactly on
    // layer 9. A kElRichLabel on layer 3 therefore turns into kElRichEngraving, while on layer 12
    // it stays as it is.
    if (type == label && layer < kLayer9) return engraving;
    if (type == engraving && layer == kLayer9) return label;
  }
  return type;
}

// The changed copy (or its replacement) of marked record r at index i; i may
// move to a run's last record.
bool ApplyToRecord(const ElementRecord& r, int32_t& i, int32_t bound, const EngineOptions& o, int16_t& error) {
  ElementRecord c = r;
  // The copy inherits the mark of its source, so deletion and selection are cleared before
  // anything is appended.
  c.deleted = kElementPresent;
  c.state = 0;
  c.visible = -1;
  if (o.layer) c.layer = gCurrentLayer;
  // The range test guards the table lookup; with a layer outside gLayerColors the element keeps
  // its own colour.
  if (o.colour && gCurrentLayer >= 0 && gCurrentLayer < static_cast<int16_t>(gLayerColors.size()))
    c.color = gLayerColors[static_cast<size_t>(gCurrentLayer)];
  // Width and pattern are applied on request by the cases below, because not every type takes
  // both: freehand and curve runs take the width alone, texts neither.
  auto width = [&] {
    if (o.width) c.lineWidth = gCurrentLineWidth;
  };
  auto pattern = [&] {
    if (o.lineType) c.linePattern = o.pattern;
  };
  switch (r.type) {
    case kElLine:
    case kElSlot:
    case kElPolygon:
      width(), pattern();
      // Polygon members are converted one by one. Clearing runSeq detaches them from their run, so
      // each becomes a line of its own.
      if (r.type == kElPolygon && o.convert == 2) c.type = kElLine, c.runSeq = 0;
      return Commit(c, error);
    case kElCircle:
    case kElArc:
    case kElEllipse: {
      width(), pattern();
      if (o.convert != 1 && o.convert != 2) return Commit(c, error);
      const int32_t inc = o.convert == 1 ? 1 : 0;
      c.type = o.convert == 1 ? kElPolygon : kElLine;
      if (r.type == kElCircle) CircleToChordElements(c, inc, error);
      else if (r.type == kElArc) ArcToChordElements(c, inc, error);
      else EllipseToChordElements(c, inc, error);
      // Errors from the chord writers are rolled back here, whereas a failed Commit has already
      // rolled back inside AppendCommandCopy.
      if (error != 0) {
        RollBackToUndoPoint();
        return false;
      }
      // The writers leave their last chord for the caller to commit.
      CommitNewElement();
      return true;
    }
    case kElRectangle: {
      width(), pattern();
      if (o.convert != 1 && o.convert != 2) return Commit(c, error);
      std::array<int32_t, 4> xs{}, ys{};
      // The outline is taken from the four corners of the copy, and each edge joins corner k to
      // the next. The modulo closes the shape: edge 3 runs from corner 3 back to corner 0. As
      // polygon edges they are numbered 1 to 4.
      ComputeSlotOutline(c, xs, ys);
      for (size_t k = 0; k < 4; ++k) {
        ElementRecord edge = c;
        edge.type = o.convert == 1 ? kElPolygon : kElLine;
        edge.runSeq = o.convert == 1 ? static_cast<int32_t>(k + 1) : 0;
        edge.x1 = xs[k], edge.y1 = ys[k];
        edge.x2 = xs[(k + 1) % 4], edge.y2 = ys[(k + 1) % 4];
        if (!Commit(edge, error)) return false;
      }
      return true;
    }
    case kElFreehand:
      width();
      // A polygon made from a freehand run keeps the runSeq values, so its records still form one
      // run; lines lose them.
      if (o.convert == 1) c.type = kElPolygon;
      else if (o.convert == 2) c.type = kElLine, c.runSeq = 0;
      return Commit(c, error);
    case kElCurveInterpolation:
    case kElCurveApproximation:
      width();
      // The whole run is replaced when its first record comes up, and i then moves to the last
      // member. Without that move the remaining members would also be appended as plain copies.
      if ((o.convert == 1 || o.convert == 2) && r.runSeq == 1) {
        c.type = o.convert == 1 ? kElPolygon : kElLine;
        int32_t last = bound - 1;
        DissolveCurveToLines(i, last, c, error);
        return error == 0;
      }
      return Commit(c, error);
    case kEl3DInterpolation:
      width();
      // A 3D curve is converted in mode 1 alone; with mode 2 its records are copied and remain a
      // 3D curve.
      if (o.convert == 1 && r.runSeq == 1) {
        c.type = kEl3DPolygon;
        int32_t last = bound - 1;
        Dissolve3DCurveToPolygon(i, last, c, error);
        return error == 0;
      }
      return Commit(c, error);
    case kElRichLabel:
    case kElRichEngraving:
    case kElStrokeLabel:
    case kElStrokeEngraving:
    case kElStrokeLabelMulti:
    case kElStrokeEngravingMulti:
      // Uses the layer of the copy, which may just have changed, so the text form matches the
      // layer it ends up on.
      c.type = TextTypeOnLayer(c.type, c.layer);
      return Commit(c, error);
    case kElZoneRectangle:
    case kElZoneCircle: {
      // The zone's own copy is appended first, then the zone routine adds its elements using the
      // colour and layer of that copy.
      if (!Commit(c, error)) return false;
      int32_t appended = 0;
      if (r.type == kElZoneRectangle) Zones().DissolvePlasticZone(c.zoneId, c.color, c.layer, appended, error);
      else Zones().DissolveZoneSectionElements(c.zoneId, c.zoneSection, c.color, c.layer, appended, error);
      if (error != 0) {
        RollBackToUndoPoint();
        return false;
      }
      return true;
    }
    // Counts as handled without appending anything; neither the pick nor the window marks a zone
    // section.
    case kElZoneSection:
      return true;
    case kElPicture:
      // Starts again from the source record, which drops the layer and colour set above. A picture
      // changes its plane and nothing else: order 1 gives plane 0, order 2 gives plane 1.
      c = r;
      c.deleted = kElementPresent;
      c.state = 0;
      c.visible = -1;
      if (o.pictureOrder == 1) c.plane = 0;
      else if (o.pictureOrder == 2) c.plane = 1;
      return Commit(c, error);
    case kElThread:
    case kElParting:
      if (gCurrentLineWidth > 1) width();
      return Commit(c, error);
    default:
      return Commit(c, error);
  }
}

// Asks the zone routines before anything changes; false when one refused.
bool ZonesAvailableFor(const std::vector<int16_t>& types) {
  // Each routine is asked once at most, however many zones were selected. An empty list, or one
  // without zones, passes.
  bool rect = false, circle = false;
  for (const int16_t t : types) {
    rect = rect || t == kElZoneRectangle;
    circle = circle || t == kElZoneCircle;
  }
  if (rect && !Zones().Available(ZoneRoutineOf(kElZoneRectangle))) return false;
  if (circle && !Zones().Available(ZoneRoutineOf(kElZoneCircle))) return false;
  return true;
}

}  // namespace

void ApplyPropsToMarkedElements(int16_t& error) {
  const EngineOptions o = AdjustedOptions();
  // Fixed before the loop, so the copies appended from the undo mark onwards are not visited
  // themselves.
  const int32_t bound = gUndoMark;
  std::vector<ElementRecord> local;
  int16_t localBlock = -1;
  for (int32_t i = 1; i < bound; ++i) {
    if (error != 0) break;
    int16_t slot = 0, block = 0;
    GetIndexBlock(i, gElementStore.blockLength, slot, block);
    // The block is reloaded whenever the index enters another one, including when a replaced curve
    // run has moved i ahead by several blocks. Starting localBlock at -1 forces the first load.
    if (block != localBlock) {
      if (SeekElement(i, error) == nullptr) {
        RollBackToUndoPoint();
        break;
      }
      local.assign(gElementStore.records.begin(), gElementStore.records.end());
      localBlock = block;
    }
    const ElementRecord r = local[static_cast<size_t>(slot)];
    // A mark is the pair selected and deleted since the undo point: a record
    // marked by an earlier run of the engine is not converted again.
    if (r.state == 0 || r.deleted != kElementDeletedUndoable) continue;
    // A store that filled part-way leaves no marked record without its copy.
    if (gElementStoreHasRoom == 0) {
      ShowStoreFullMessage();
      RollBackToUndoPoint();
      error = -1;
      break;
    }
    if (!ApplyToRecord(r, i, bound, o, error)) break;
  }
  // Rolled back: the marks go too.
  if (error != 0) ResetAllElementStates();
  // Runs after success and after a rollback alike, so the view shows whichever state the drawing
  // ended in.
  View().RedrawDrawing();
}

void DissolvePickedElement(int16_t& error) {
  error = 0;
  View().SetBusyPointer(true);
  gUndoKind = 1;
  const int32_t picked = GeometryView().SelectedElement();
  ElementRecord* r = SeekElement(picked, error);
  if (r != nullptr) {
    const int16_t type = r->type;
    // r points into the currently loaded block, and the walks below may load another, so the
    // values needed later are copied first.
    const ElementRecord rec = *r;
    bool go = true;
    if (IsZoneType(type)) go = ZonesAvailableFor({type});
    if (go && IsDissolveRunType(type)) {
      // Any member of a run can be picked; marking starts at its first record and covers the whole
      // run.
      const int32_t first = picked - rec.runSeq + 1;
      const int32_t last = RunEnd(first, type, gUndoMark);
      WalkPagedRecords(gElementStore, first, last, [](ElementRecord& o, int32_t) {
        Mark(o);
        return WalkStep::kChanged;
      });
    } else if (go && type != kElZoneSection && (type != kElPicture || gCadPropsOptions.PictureOrder != 0)) {
      Mark(*r);
      gElementStore.MarkCurrentBlockChanged();
    }
    if (go) {
      ApplyPropsToMarkedElements(error);
      if (error == 0) GeometryView().SetSelectedElement(0);
    }
  }
  View().SetBusyPointer(false);
}

void DissolveElementsInWindow(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  gUndoKind = 1;
  View().SetBusyPointer(true);
  // Sorting the corners lets the window be drawn in any direction. Points on the border count as
  // inside.
  const int32_t xmin = std::min(x1, x2), xmax = std::max(x1, x2);
  const int32_t ymin = std::min(y1, y2), ymax = std::max(y1, y2);
  // First what the window takes, then (the zone routines agreeing) the marks.
  std::vector<std::pair<int32_t, int32_t>> ranges;
  std::vector<int16_t> types;
  int32_t skipTo = 0;
  int16_t runType = 0;
  const WalkResult walk = WalkPagedRecords(gElementStore, 1, gUndoMark - 1, [&](ElementRecord& r, int32_t i) {
    // While a run is being collected, its later members join the last range without a window test.
    // The record that ends the run falls through and is tested as an element of its own.
    if (i <= skipTo) {
      if (r.type == runType && r.runSeq >= 2) {
        ranges.back().second = i;
        return WalkStep::kNext;
      }
      skipTo = 0;
    }
    const int16_t flags = r.layer >= 0 && r.layer < static_cast<int16_t>(gLayerFlags.size())
                              ? gLayerFlags[static_cast<size_t>(r.layer)] : int16_t{0};
    // Both low flag bits of the layer must be set; a layer outside the table gets flags 0 and is
    // refused. Records that belong to a contour or a group, or to another section, are passed
    // over.
    if ((flags & 3) != 3 || r.visible == 0 || r.deleted != kElementPresent || r.pickLock != 0 ||
        r.section != gCurrentSection || r.contourId != 0 || r.groupSeq != 0 || r.x1 < xmin || r.x1 > xmax)
      return WalkStep::kNext;
    // An ellipse is tested by x1 and y2, which is why it is handled before the common y1 test.
    if (r.type == kElEllipse) {
      if (r.y2 >= ymin && r.y2 <= ymax) ranges.emplace_back(i, i), types.push_back(r.type);
      return WalkStep::kNext;
    }
    if (r.y1 < ymin || r.y1 > ymax) return WalkStep::kNext;
    switch (r.type) {
      case kElLine: case kElCircle: case kElRectangle: case kElRichLabel: case kElRichEngraving:
      case kElStrokeLabel: case kElStrokeEngraving: case kElStrokeLabelMulti: case kElStrokeEngravingMulti:
      case kElArc: case kElPoint: case kElSlot: case kElZoneRectangle: case kElZoneCircle: case kElZoneStl:
        ranges.emplace_back(i, i), types.push_back(r.type);
        break;
      case kElPicture:
        if (gCadPropsOptions.PictureOrder != 0) ranges.emplace_back(i, i), types.push_back(r.type);
        break;
      default:
        // A run is entered at its first record alone, so that record's first point decides for the
        // whole element. A run starting inside the window is taken completely, even where it
        // leaves the window.
        if (IsDissolveRunType(r.type) && r.runSeq == 1) {
          ranges.emplace_back(i, i);
          types.push_back(r.type);
          runType = r.type;
          skipTo = gUndoMark;
        }
        break;
    }
    return WalkStep::kNext;
  });
  // Nothing has been marked up to here, so a failed walk or a refusing zone routine leaves the
  // drawing as it was.
  if (!walk.failed && ZonesAvailableFor(types)) {
    for (const auto& [first, last] : ranges)
      WalkPagedRecords(gElementStore, first, last, [](ElementRecord& o, int32_t) {
        Mark(o);
        return WalkStep::kChanged;
      });
    int16_t error = 0;
    ApplyPropsToMarkedElements(error);
  }
  View().SetBusyPointer(false);
}

void DissolveCurveToLines(int32_t& index, int32_t& last, ElementRecord& tmpl, int16_t& error) {
  std::vector<ElementRecord> members;
  if (!ReadRun(index, last, members, error)) return;
  if (members.size() > static_cast<size_t>(kMaxRunRecords)) return;
  std::vector<CurvePoint> control;
  control.reserve(members.size() + 1);
  for (const ElementRecord& m : members) control.push_back({m.x1, m.y1});
  // Each member supplies its start point and the last one also its end point, so 3 records give 4
  // control points.
  control.push_back({members.back().x2, members.back().y2});
  const int16_t n = CountCurvePoints(control);
  if (n <= 0) return;
  // Indices run from 0 to 2n: with n = 4 there are 9 points and at most 8 segments.
  std::vector<CurvePoint> curve(static_cast<size_t>(2 * n + 1));
  int16_t count = static_cast<int16_t>(2 * n);
  if (members.front().type == kElCurveInterpolation) Curves().ComputeInterpolationCurve(control, curve, count);
  else Curves().ComputeApproximationCurve(control, curve, count);
  const bool polygon = tmpl.type == kElPolygon;
  int32_t seq = 0;
  for (int16_t k = 1; k <= count && static_cast<size_t>(k) < curve.size(); ++k) {
    const CurvePoint a = curve[static_cast<size_t>(k - 1)], b = curve[static_cast<size_t>(k)];
    // Points that coincide after rounding give no segment. seq does not advance for them, so the
    // polygon numbering has no gaps.
    if (a.x == b.x && a.y == b.y) continue;
    // The curve is flat, so all segments take z1 and z2 from the template.
    if (!AppendSegment(tmpl, seq, {a.x, a.y, tmpl.z1}, {b.x, b.y, tmpl.z2}, polygon, error)) return;
  }
}

void SpreadVertexHeightsOverPoints(int32_t vertexCount, int16_t& pointCount, const std::vector<CurvePoint>& points,
                                   const std::vector<Point3D>& vertices, std::vector<Point3D>& result) {
  const int32_t last = std::min<int32_t>(pointCount, static_cast<int32_t>(points.size()) - 1);
  result.assign(static_cast<size_t>(std::max(last + 1, 0)), {});
  if (vertices.empty()) return;
  // Gives all points the height of the first vertex, so points that the interpolation below does
  // not reach still have a value.
  for (int32_t m = 0; m <= last; ++m)
    result[static_cast<size_t>(m)] = {points[static_cast<size_t>(m)].x, points[static_cast<size_t>(m)].y,
                                      vertices.front().z};
  auto length = [&](int32_t m) {
    return PythagSngL(points[static_cast<size_t>(m)].x - points[static_cast<size_t>(m - 1)].x,
                      points[static_cast<size_t>(m)].y - points[static_cast<size_t>(m - 1)].y);
  };
  int32_t k = 0;
  for (int32_t v = 1; v <= vertexCount && v < static_cast<int32_t>(vertices.size()); ++v) {
    const Point3D& w = vertices[static_cast<size_t>(v)];
    // The search starts at the last vertex found and needs exact equality in x and y, so it never
    // runs backwards. A vertex that is not on the curve is skipped.
    int32_t j = k;
    while (j <= last && !(points[static_cast<size_t>(j)].x == w.x && points[static_cast<size_t>(j)].y == w.y)) ++j;
    if (j > last) continue;
    float total = 0;
    for (int32_t m = k + 1; m <= j; ++m) total += length(m);
    const int32_t z0 = vertices[static_cast<size_t>(v - 1)].z;
    const float dz = static_cast<float>(w.z - z0);
    result[static_cast<size_t>(k)].z = z0;
    float s = 0;
    for (int32_t m = k + 1; m <= j; ++m) {
      s += length(m);
      // Height grows with the path length covered, rounded half up. From 100 to 200 over lengths 3
      // and 1, the points get floor(3 * 25 + 0.5) + 100 = 175 and then 200. When j equals k this
      // loop does not run, so a total of 0 is never used as a divisor.
      result[static_cast<size_t>(m)].z = static_cast<int32_t>(std::floor(s * (dz / total) + 0.5f)) + z0;
    }
    k = j;
  }
}

void Dissolve3DCurveToPolygon(int32_t& index, int32_t& last, ElementRecord& tmpl, int16_t& error) {
  std::vector<ElementRecord> members;
  if (!ReadRun(index, last, members, error)) return;
  if (members.size() > static_cast<size_t>(kMaxRunRecords)) return;
  std::vector<CurvePoint> control;
  std::vector<Point3D> vertices;
  for (const ElementRecord& m : members) {
    control.push_back({m.x1, m.y1});
    // vertices repeats the control points in the same order with their heights; the curve itself
    // is computed in x and y alone.
    vertices.push_back({m.x1, m.y1, m.z1});
  }
  control.push_back({members.back().x2, members.back().y2});
  vertices.push_back({members.back().x2, members.back().y2, members.back().z2});
  const int16_t n = CountCurvePoints(control);
  if (n <= 0) return;
  std::vector<CurvePoint> curve(static_cast<size_t>(2 * n + 1));
  int16_t count = static_cast<int16_t>(2 * n);
  Curves().ComputeInterpolationCurve(control, curve, count);
  std::vector<Point3D> points;
  SpreadVertexHeightsOverPoints(static_cast<int32_t>(vertices.size()) - 1, count, curve, vertices, points);
  const bool polygon = tmpl.type == kEl3DPolygon;
  int32_t seq = 0;
  for (size_t k = 1; k < points.size(); ++k) {
    const Point3D a = points[k - 1], b = points[k];
    // Height is compared as well, so two points that differ in z alone still give a segment.
    if (a.x == b.x && a.y == b.y && a.z == b.z) continue;
    if (!AppendSegment(tmpl, seq, a, b, polygon, error)) return;
  }
}
