// Geometry test base.
#include "geometry_fixture.h"

#include <cmath>
#include <cstring>

#include "cam/geometry/state.h"
#include "core/state.h"
#include "platform/system_figures.h"

// Prepares small element and symbol stores for the geometry tests and offers helpers that append
// records, read them back and simulate a full disk. The stores are closed before their block
// length changes and opened again afterwards, so that they work with the new length. Records count
// from index 1, which is why the undo mark starts there and Snapshot skips slot 0.
void GeometryTest::SetUp() {
  ElementStoreTest::SetUp();
  folders.CopyProgramDataFile("talvo75.err");
  CloseElementStore();
  gElementStore.blockLength = 8;
  OpenElementStore();
  CloseSymbolStore();
  gSymbolStore.blockLength = 8;
  OpenSymbolStore();
  ResetGeometryState();
  gUndoMark = 1;
}

void GeometryTest::TearDown() {
  // The geometry state is cleared while the stores of the base class still exist.
  ResetGeometryState();
  ElementStoreTest::TearDown();
}

// The colour encodes the layer, 102 for layer 2, so a test can tell a kept colour from a replaced
// one.
ElementRecord GeometryTest::Base(int16_t type, int16_t layer) {
  ElementRecord r;
  r.type = type;
  r.layer = layer;
  r.color = 100 + layer;
  r.visible = -1;
  r.lineWidth = 1;
  r.linePattern = -1;
  return r;
}

int32_t GeometryTest::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t layer) {
  ElementRecord r = Base(kElLine, layer);
  r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
  return AppendElement(r);
}

int32_t GeometryTest::Circle(int32_t cx, int32_t cy, int32_t radius, int16_t layer) {
  ElementRecord r = Base(kElCircle, layer);
  // The first point lies on the circle at angle 0, the second is the centre; the radius is only
  // their distance.
  r.x1 = cx + radius, r.y1 = cy, r.x2 = cx, r.y2 = cy;
  return AppendElement(r);
}

int32_t GeometryTest::Arc(int32_t cx, int32_t cy, int32_t radius, float a1, float a2, int16_t layer) {
  ElementRecord r = Base(kElArc, layer);
  r.x2 = cx, r.y2 = cy;
  // Only the start point is stored, rounded to whole units; the end exists just as angle2.
  r.x1 = cx + static_cast<int32_t>(std::nearbyint(radius * std::cos(static_cast<double>(a1))));
  r.y1 = cy + static_cast<int32_t>(std::nearbyint(radius * std::sin(static_cast<double>(a1))));
  r.angle1 = a1, r.angle2 = a2;
  return AppendElement(r);
}

// Three points give two records numbered 1 and 2. With fewer than two points nothing is appended
// and the result is 0.
int32_t GeometryTest::Run(int16_t type, const std::vector<std::pair<int32_t, int32_t>>& points, int16_t layer) {
  int32_t first = 0;
  for (size_t k = 0; k + 1 < points.size(); ++k) {
    ElementRecord r = Base(type, layer);
    r.x1 = points[k].first, r.y1 = points[k].second;
    r.x2 = points[k + 1].first, r.y2 = points[k + 1].second;
    r.runSeq = static_cast<int32_t>(k + 1);
    const int32_t i = AppendElement(r);
    if (k == 0) first = i;
  }
  return first;
}

std::vector<ElementRecord> GeometryTest::Snapshot() {
  std::vector<ElementRecord> all;
  for (int32_t i = 1; i < gElementCount; ++i) all.push_back(ElementAt(i));
  return all;
}

std::vector<ElementRecord> GeometryTest::Live(int16_t layer) {
  std::vector<ElementRecord> out;
  for (const ElementRecord& r : Snapshot())
    if (r.deleted == kElementPresent && r.layer == layer) out.push_back(r);
  return out;
}

// Zero free clusters make the disk look full until the callback is replaced again, for instance by
// AllowGrowth.
void GeometryTest::RefuseGrowth() {
  CurrentSystemFigures().diskAllocation = [](const std::string&, DiskAllocation& a) {
    a.bytesPerCluster = 4096;
    a.freeClusters = 0;
    return true;
  };
}

void GeometryTest::AllowGrowth() {
  CurrentSystemFigures().diskAllocation = [](const std::string&, DiskAllocation& a) {
    a.bytesPerCluster = 4096;
    a.freeClusters = 1 << 20;
    return true;
  };
}

bool GeometryTest::SameGeometry(const ElementRecord& a, const ElementRecord& b) {
  // Compares every byte of the record, so a different layer, colour or deletion mark also counts
  // as a difference.
  return std::memcmp(&a, &b, sizeof a) == 0;
}
