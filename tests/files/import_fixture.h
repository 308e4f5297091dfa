// The DXF and HPGL import tests' fixture: a fresh drawing, a scripted host
// for the import windows, files written into the test folder and the
// imported elements as readable lines.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "files/dxf/import_host.h"
#include "files/files_fixture.h"

// Answers the import windows as the test says; records what was shown.
class ScriptedImportHost final : public ForeignImportHost {
 public:
  void ShowSelDxfImpType(DxfImportTypeModel& model) override;
  void ShowDxfLayerOrder(DxfLayerOrderModel& model) override;
  void WorkArea(float& width, float& height) override {
    width = areaWidth;
    height = areaHeight;
  }

  int16_t typeButton = 0;  // pressed in frmSelDxfImpType
  // Moves names in frmDxfLayerOrder before its button; empty: the button alone.
  std::function<void(DxfLayerOrderModel&)> assign;
  int16_t orderButton = 0;
  float areaWidth = 30000, areaHeight = 20000;
  int typeShown = 0, orderShown = 0;
  DxfImportTypeModel lastType;
  DxfLayerOrderModel lastOrder;  // as filled, before the test moved names
};

class ImportTest : public FilesTest {
 protected:
  ImportTest();
  ~ImportTest() override;

  // Writes a DXF made of "code\nvalue" pairs (lines joined by eol).
  std::string WriteDxf(const std::string& name, const std::vector<std::string>& lines, const std::string& eol = "\r\n");
  // The ENTITIES section around these pairs, with an optional BLOCKS section.
  static std::vector<std::string> Drawing(const std::vector<std::string>& entities,
                                          const std::vector<std::string>& blocks = {});
  // Imports the DXF lines as the file dialog would (type 0 unless set).
  void ImportDxfLines(const std::vector<std::string>& entities, const std::vector<std::string>& blocks = {});
  // The live (or all) imported elements, one line each.
  std::vector<std::string> Dump(bool all = false);
  std::vector<ElementRecord> Elements();
  // An empty drawing again (the loaded stroke fonts stay).
  void FreshDrawing();

  ScriptedImportHost host;
};

// One element as a line: type, layer, points, angles, dash, run, text.
std::string DumpElement(const ElementRecord& r);
