// Base of the symbol and picture tests: an open element store and symbol
// store with 8-record blocks (so a few elements already span blocks), the
// error file, and recorders of the repaints the operations ask for.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cam/ports.h"
#include "core/ports.h"
#include "core/records/element_record.h"
#include "support/element_store_fixture.h"
#include "support/test_ports.h"

class RecordingShapesView final : public GeometryViewHooks {
 public:
  void PaintElementsFromIndex() override { ++paintsFromIndex; }
  void DrawNewSurfSchnittElements() override { ++sectionPaints; }
  int paintsFromIndex = 0, sectionPaints = 0;
};

class RecordingRedraws final : public ViewHooks {
 public:
  void RedrawDrawing() override { ++redraws; }
  void SetBusyPointer(bool busy) override { busyChanges.push_back(busy); }
  int redraws = 0;
  std::vector<bool> busyChanges;
};

class RecordingShapesHost final : public ShapesHost {
 public:
  void SetMainWindowMode(int16_t mode) override { modes.push_back(mode); }
  std::vector<int16_t> modes;
};

class ShapesTest : public ElementStoreTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A record as the drawing commands make it: layer, colour, visible, style.
  static ElementRecord Make(int16_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t layer = 1);
  // Appends a selected copy of r.
  int32_t AppendSelected(ElementRecord r);
  // Fills the symbol buffer: a header with the extents, then the records.
  void FillBuffer(const std::vector<ElementRecord>& records);
  ElementRecord SymbolAt(int32_t index);
  // The elements from index on, as they stand.
  std::vector<ElementRecord> ElementsFrom(int32_t first);
  int32_t DeletedCount();
  // Growth of every store refused from now on, or allowed again.
  void RefuseGrowth();
  void AllowGrowth();
  // Box prompts shown so far.
  std::vector<std::string> Prompts() const;

  RecordingShapesView geometry;
  ScopedPort<GeometryViewHooks> geometryScope{GeometryViewPort(), &geometry};
  RecordingRedraws redraws;
  ScopedPort<ViewHooks> viewScope{ViewHooksPort(), &redraws};
  RecordingShapesHost host;
  ScopedPort<ShapesHost> hostScope{ShapesHostPort(), &host};
};
