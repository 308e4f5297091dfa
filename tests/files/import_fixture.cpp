// The import tests' fixture.
#include "import_fixture.h"

#include <cstdio>
#include <fstream>

#include "core/state.h"
#include "core/stores/stores.h"
#include "files/dxf/dxf_import.h"
#include "files/dxf/state.h"
#include "files/ports.h"
#include "startup/state.h"

namespace {
// Scripts the import windows and turns imported elements into text lines, so that a test can
// compare an import with plain strings. A test wraps its pairs with Drawing, writes them with
// WriteDxf, imports the file and reads the stores back through Elements and Dump. The import state
// is global: the constructor puts the scripted host and neutral settings in place, and the
// destructor restores the default host.
std::string Angle(float a) {
  char b[32];
  std::snprintf(b, sizeof b, "%.6f", static_cast<double>(a));
  return b;
}
}  // namespace

void ScriptedImportHost::ShowSelDxfImpType(DxfImportTypeModel& model) {
  ++typeShown;
  lastType = model;
  model.Press(typeButton);
}

// The copy in lastOrder is taken before assign runs, so it shows the names as the import filled
// them.
void ScriptedImportHost::ShowDxfLayerOrder(DxfLayerOrderModel& model) {
  ++orderShown;
  lastOrder = model;
  if (assign) assign(model);
  model.Press(orderButton);
}

ImportTest::ImportTest() {
  ForeignImportPort().Install(&host);
  ResetDxfImportState();
  gDxfLayerAssignment = 0;
  gDxfLayerOrderFolder = folders.root();
}

// This body runs before the member host is destroyed, so the port no longer points at host when it
// goes away.
ImportTest::~ImportTest() {
  ForeignImportPort().Install(&DefaultTestPorts().foreignImport);
  ResetDxfImportState();
}

std::string ImportTest::WriteDxf(const std::string& name, const std::vector<std::string>& lines,
                                 const std::string& eol) {
  std::string text;
  for (const std::string& l : lines) text += l + eol;
  return folders.WriteFile(name, text);
}

std::vector<std::string> ImportTest::Drawing(const std::vector<std::string>& entities,
                                             const std::vector<std::string>& blocks) {
  std::vector<std::string> lines;
  if (!blocks.empty()) {
    lines.insert(lines.end(), {"0", "SECTION", "2", "BLOCKS"});
    lines.insert(lines.end(), blocks.begin(), blocks.end());
    lines.insert(lines.end(), {"0", "ENDSEC"});
  }
  lines.insert(lines.end(), {"0", "SECTION", "2", "ENTITIES"});
  lines.insert(lines.end(), entities.begin(), entities.end());
  lines.insert(lines.end(), {"0", "ENDSEC", "0", "EOF"});
  return lines;
}

void ImportTest::ImportDxfLines(const std::vector<std::string>& entities, const std::vector<std::string>& blocks) {
  ImportDxfFile(WriteDxf("in.dxf", Drawing(entities, blocks)));
}

// Index 0 is skipped: gElementCount is one more than the last element's index, so a count of 1
// means no elements.
std::vector<ElementRecord> ImportTest::Elements() {
  std::vector<ElementRecord> out;
  for (int32_t i = 1; i < gElementCount; ++i) out.push_back(Element(i));
  return out;
}

std::vector<std::string> ImportTest::Dump(bool all) {
  std::vector<std::string> out;
  for (const ElementRecord& r : Elements())
    if (all || r.deleted == 0) out.push_back(DumpElement(r));
  return out;
}

std::string DumpElement(const ElementRecord& r) {
  std::string s = "type " + std::to_string(r.type) + " layer " + std::to_string(r.layer) + " (" +
                  std::to_string(r.x1) + "," + std::to_string(r.y1) + ")";
  // For type 26 x2 is printed as the text height further down, so it must not appear as a point
  // here.
  const bool second = r.type != 8 && r.type != 26 && r.type != 19;
  if (second) s += " (" + std::to_string(r.x2) + "," + std::to_string(r.y2) + ")";
  if (r.type == 7 || (r.type == 4 && (r.angle1 != 0 || r.angle2 != 0))) s += " a " + Angle(r.angle1) + " " + Angle(r.angle2);
  char dash[16];
  // The cast to 16 bits keeps a negative pattern at four digits: -1 prints as FFFF, not FFFFFFFF.
  std::snprintf(dash, sizeof dash, "%04X", static_cast<unsigned>(static_cast<uint16_t>(r.linePattern)));
  s += std::string(" dash ") + dash;
  if (r.runSeq != 0) s += " run " + std::to_string(r.runSeq);
  if (r.deleted != 0) s += " deleted " + std::to_string(r.deleted);
  if (r.type == 26) {
    std::string t = r.refIndex > 0 ? gTextTable[static_cast<size_t>(r.refIndex)] : "";
    std::string shown;
    for (char c : t) shown += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
    s += " height " + std::to_string(r.x2) + " rot " + Angle(r.angle1) + " text \"" + shown + "\"";
  }
  return s;
}

void ImportTest::FreshDrawing() {
  // Saved before ResetCoreState and put back last, so the count survives the reset.
  const int16_t fonts = gStrokeFontCount;
  ResetCoreState();
  SizeRecordStoreBlocks();
  OpenElementStore();
  gStrokeFontCount = fonts;
}
