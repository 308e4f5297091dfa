// Base of the geometry tests: an open element store (and symbol store) with
// 8-record blocks, so chains and runs cross blocks, a recorder of the
// geometry view hooks, and builders of elements in code.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "cam/ports.h"
#include "support/element_store_fixture.h"
#include "support/test_ports.h"

struct DrawnElement {
  int32_t index;
  bool selected;
};

class RecordingGeometryView final : public GeometryViewHooks {
 public:
  void DrawElementRecord(const ElementRecord&, int32_t index, bool selected) override {
    drawn.push_back({index, selected});
  }
  void BeginCopyPaint() override { ++copyPaints; }
  void SuspendHoverSearch() override { ++suspended; }
  void ResumeHoverSearch() override { ++resumed; }
  int32_t SelectedElement() override { return selectedElement; }
  void SetSelectedElement(int32_t index) override { selectedElement = index; }
  int16_t LineDashPattern(int16_t lineType) override { return static_cast<int16_t>(0x1100 + lineType); }
  int32_t ActiveCadFunction() override { return cadFunction; }

  std::vector<DrawnElement> drawn;
  int copyPaints = 0, suspended = 0, resumed = 0;
  int32_t selectedElement = 0;
  int32_t cadFunction = 0;
};

class GeometryTest : public ElementStoreTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  static ElementRecord Base(int16_t type, int16_t layer = 1);
  int32_t Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t layer = 1);
  int32_t Circle(int32_t cx, int32_t cy, int32_t r, int16_t layer = 1);
  // An arc about (cx, cy) of radius r from angle a1 clockwise to a2 (radians).
  int32_t Arc(int32_t cx, int32_t cy, int32_t r, float a1, float a2, int16_t layer = 1);
  // A run of type through the points; returns the first record's index.
  int32_t Run(int16_t type, const std::vector<std::pair<int32_t, int32_t>>& points, int16_t layer = 1);

  // Every record 1 .. gElementCount - 1 as it stands.
  std::vector<ElementRecord> Snapshot();
  // The records not deleted on layer, in index order.
  std::vector<ElementRecord> Live(int16_t layer);
  // Makes the next growth of the element store fail.
  void RefuseGrowth();
  void AllowGrowth();
  // A record with the fields the tests compare.
  static bool SameGeometry(const ElementRecord& a, const ElementRecord& b);

  RecordingGeometryView view;
  ScopedPort<GeometryViewHooks> viewScope{GeometryViewPort(), &view};
};
