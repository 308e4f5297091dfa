// The turning drawing of the element store as the part it draws.
#include "support/turned_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/records/element_record.h"
#include "core/records/techno_record.h"
#include "core/stores/stores.h"
#include "core/state.h"
#include "core/techno_state.h"
#include "files/state.h"
#include "machine/settings_names.h"
#include "startup/state.h"

namespace turned {

namespace {

// The kinds of "Bearbeitung :" of a turning technology.
constexpr int16_t kThread = 16, kOutside = 64, kGroove = 128, kInside = 256, kFace = 1024;

double Mm(int32_t hundredths) { return hundredths / 100.0; }

// A line, a polygon's side or an arc (clockwise from its first angle to its
// second about its centre) as straight pieces, the arc's short enough that
// the chord lies within a thousandth of it.
std::vector<Segment> Pieces(const ElementRecord& r, bool& read) {
  read = true;
  if (r.type == kElLine || r.type == kElPolygon) return {{Mm(r.x1), Mm(r.y1), Mm(r.x2), Mm(r.y2)}};
  if (r.type == kElArc) {
    const double cz = Mm(r.x2), cr = Mm(r.y2);
    const double radius = std::hypot(Mm(r.x1) - cz, Mm(r.y1) - cr);
    double sweep = static_cast<double>(r.angle1) - static_cast<double>(r.angle2);
    while (sweep <= 0) sweep += 2 * M_PI;
    const int n = std::max(8, static_cast<int>(std::ceil(sweep * radius / 0.02)));
    std::vector<Segment> out;
    for (int i = 0; i < n; ++i) {
      const double a = r.angle1 - sweep * i / n, b = r.angle1 - sweep * (i + 1) / n;
      out.push_back({cz + radius * std::cos(a), cr + radius * std::sin(a), cz + radius * std::cos(b),
                     cr + radius * std::sin(b)});
    }
    return out;
  }
  read = false;
  return {};
}

}  // namespace

DrawnPart DrawnPartOfTheStore(std::string& notJudged) {
  DrawnPart d;
  d.stock.outerRadius = Mm(gStockOuterRadius);
  d.stock.innerRadius = Mm(gStockInnerRadius);
  d.stock.faceZ = 0;
  std::vector<ElementRecord> figures, markers;
  double leastZ = 0;
  for (int32_t i = 1; i < gElementCount; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(i, slot, block, -1, full);
    const ElementRecord r = gElementStore[slot];
    if (r.deleted != 0) continue;
    if (r.type == kElTechnology) markers.push_back(r);
    else if (r.layer >= 1 && r.layer <= 9) {
      figures.push_back(r);
      if (r.type != kElParting) leastZ = std::min({leastZ, Mm(r.x1), Mm(r.x2)});
      else leastZ = std::min(leastZ, Mm(r.x1));
    }
  }
  // A drawing that does not say how long its bar is: the bar reaches as far
  // as its figures.
  d.stock.endZ = gStockLength > 0 ? -Mm(gStockLength) : leastZ;
  for (const ElementRecord& m : markers) {
    if (m.refIndex < 0 || static_cast<size_t>(m.refIndex) >= gTechnoTable.size()) continue;
    const TechnoRecord& t = gTechnoTable[static_cast<size_t>(m.refIndex)];
    for (const ElementRecord& r : figures) {
      if (r.layer != t.layer) continue;
      bool read = true;
      if (t.machiningKind == kGroove && r.type == kElParting) {
        // Its top left corner, its width and its depth.
        d.grooves.push_back({Mm(r.x1), Mm(r.x1 + r.x2), Mm(r.y1 - r.y2), Mm(t.toolDiameter)});
        continue;
      }
      const std::vector<Segment> pieces = Pieces(r, read);
      if (!read) {
        notJudged += "a figure of type " + std::to_string(r.type) + " on layer " + std::to_string(r.layer) + "; ";
        continue;
      }
      switch (t.machiningKind) {
        case kOutside: d.outside.insert(d.outside.end(), pieces.begin(), pieces.end()); break;
        case kInside: d.inside.insert(d.inside.end(), pieces.begin(), pieces.end()); break;
        case kThread:
          for (const Segment& s : pieces)
            d.threads.push_back({std::min(s.z1, s.z2), std::max(s.z1, s.z2), (s.r1 + s.r2) / 2 - Mm(t.totalDepth)});
          break;
        case kFace:
          for (const Segment& s : pieces) {
            d.faceZ = d.faced ? std::min({d.faceZ, s.z1, s.z2}) : std::min(s.z1, s.z2);
            d.faced = true;
          }
          break;
        default:
          notJudged += "technology " + std::to_string(t.number) + " of kind " + std::to_string(t.machiningKind) + "; ";
      }
    }
  }
  return d;
}

TraceFrame LatheTraceFrame() {
  TraceFrame f;
  f.zeroZ = gWorkZeroX;
  f.zeroR = gWorkZeroZ;
  f.perStepZ = static_cast<double>(gAxisTravelPerStep[0]) * gStepFactor;
  f.perStepR = static_cast<double>(gAxisTravelPerStep[2]) * gStepFactor;
  return f;
}

}  // namespace turned
