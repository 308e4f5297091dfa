// The DXF import driver.
#include "files/dxf/dxf_import.h"

#include <cstdio>
#include <utility>
#include <string_view>
#include <vector>

#include "core/drawing_state.h"
#include "core/records/element_record.h"
#include "core/services/error_report.h"
#include "core/services/message_services.h"
#include "core/services/ui_services.h"
#include "core/services/view_hooks.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "files/drawing_load.h"
#include "files/dxf/dxf_fit.h"
#include "files/dxf/dxf_layers.h"
#include "files/dxf/dxf_reader.h"
#include "files/dxf/import_host.h"
#include "files/dxf/state.h"
#include "files/file_commands.h"
#include "files/file_hooks.h"
#include "files/file_kinds.h"
#include "files/file_progress.h"
#include "files/import_outcome.h"
#include "files/ports.h"
#include "files/state.h"
#include "platform/file_system.h"
#include "startup/recent_files.h"
#include "startup/state.h"

namespace {

constexpr std::string_view kBinarySentinel = "AutoCAD Binary DXF";

ForeignImportHost gNeutralHost;
constinit Port<ForeignImportHost> gHostPort("ForeignImportHost", gNeutralHost);

std::string ErrorTitle() { return FormatResText1(texts::kErrorTitle, kProductName); }

// The whole file in one buffer; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  bytes.clear();
  std::vector<char> chunk(1 << 20);
  size_t n = 0;
  while ((n = std::fread(chunk.data(), 1, chunk.size(), f)) > 0) bytes.append(chunk.data(), n);
  const bool ok = std::ferror(f) == 0;
  std::fclose(f);
  return ok;
}

struct Sections {
  size_t header = 0, blocks = 0, entities = 0;
};

// Raw lines until ENTITIES or EOF; a BLOCKS section after ENTITIES is not met.
Sections ScanSections(DxfSource& src) {
  Sections s;
  std::string_view line;
  while (src.ReadRawLine(line)) {
    if (line != "2") continue;
    if (!src.ReadRawLine(line)) break;
    if (line == "HEADER") s.header = src.Position();
    else if (line == "BLOCKS") s.blocks = src.Position();
    else if (line == "ENTITIES") {
      s.entities = src.Position();
      break;
    } else if (line == "EOF") {
      break;
    }
  }
  return s;
}

// What the header says of the file: its character set (ANSI_1252 names it;
// AutoCAD 2007 (AC1021) and later write UTF-8; everything else is taken as
// the OEM code page) and the unit it is drawn in, of the two the import reads.
struct DxfHeader {
  DxfCharset charset = DxfCharset::kOem850;
  enum class Unit { kUnnamed, kMillimetre, kInch, kOther } unit = Unit::kUnnamed;
};

DxfHeader ReadHeader(DxfSource& src, size_t headerPos) {
  src.Seek(headerPos);
  DxfHeader h;
  bool ansi = false, utf8 = false;
  // $INSUNITS names the drawing's unit (1 inches, 4 millimetres, 0 none, any
  // other a unit neither option reads); without it $MEASUREMENT says which
  // system the file was drawn in (0 imperial, 1 metric), as KiCad writes it.
  int32_t insunits = 0, measurement = -1;
  std::string_view code, value, variable;
  while (src.ReadPair(code, value)) {
    if (code == "0" && (value == "ENDSEC" || value == "EOF")) break;
    if (code == "9") {
      variable = value;
    } else if (variable == "$ACADVER" && code == "1") {
      utf8 = value.size() == 6 && value.substr(0, 2) == "AC" && value >= "AC1021";
    } else if (variable == "$DWGCODEPAGE" && code == "3") {
      ansi = value == "ANSI_1252";
    } else if (variable == "$INSUNITS" && code == "70") {
      insunits = DxfInteger(value);
    } else if (variable == "$MEASUREMENT" && code == "70") {
      measurement = DxfInteger(value);
    }
  }
  if (utf8) h.charset = DxfCharset::kUtf8;
  else if (ansi) h.charset = DxfCharset::kAnsi1252;
  using Unit = DxfHeader::Unit;
  if (insunits == 1) h.unit = Unit::kInch;
  else if (insunits == 4) h.unit = Unit::kMillimetre;
  else if (insunits != 0) h.unit = Unit::kOther;
  else if (measurement == 0) h.unit = Unit::kInch;
  else if (measurement == 1) h.unit = Unit::kMillimetre;
  return h;
}

// The note after the import when the header names the one unit and the
// import read the other: the file is read in the unit the user chose, and the
// note says which option reads it as written.
std::string UnitNote(DxfHeader::Unit unit, bool readInInches) {
  using Unit = DxfHeader::Unit;
  if (unit != Unit::kInch && unit != Unit::kMillimetre) return {};
  const bool fileInInches = unit == Unit::kInch;
  if (fileInInches == readInInches) return {};
  const std::string inch = LoadResText(texts::kInch), mm = LoadResText(texts::kMillimetre);
  const std::string& file = fileInInches ? inch : mm;
  return FormatResTextN(texts::kDxfFileUnit, {file, fileInInches ? mm : inch, file});
}

// Every element gets its final layer and colour; a key that resolves to 0
// takes the element out (layer 0, deleted for good).
void ApplyLayerAssignment() {
  for (int32_t i = 1; i < gElementCount; ++i) {
    ElementRecord* r = SeekElement(i);
    if (r == nullptr) return;
    if (r->layer >= 0) continue;
    const int16_t t = ResolveDxfLayerKey(r->layer);
    if (t > 0) {
      r->layer = t;
      r->color = gLayerColors[static_cast<size_t>(t)];
    } else {
      r->deleted = kElementDeletedFinal;
      r->layer = 0;
      ++gDeletedElementCount;
    }
    gElementStore.MarkCurrentBlockChanged();
  }
}

// The manual assignment's dialog; false when the user gave the import up.
bool AssignLayersByHand() {
  View().SetBusyPointer(false);
  DxfLayerOrderModel model;
  model.Fill();
  ForeignImport().ShowDxfLayerOrder(model);
  if (model.exitIndex == 2) return false;
  model.Apply();
  if (model.exitIndex == 1) {
    std::string chosen;
    int16_t result = 0;
    ShowFileDialogAndDispatch(kFileKindDxfConfig, -1, chosen, result);
    if (result != -1 && !chosen.empty() && !WriteDxfLayerConfig(chosen)) ReportRuntimeError(75);
  }
  View().SetBusyPointer(true);
  return true;
}

// Loads the manual assignment's file by the file mode; false when the user
// cancelled the choice.
bool LoadLayerConfig() {
  if (gDxfConfigMode == 1) {
    std::string chosen;
    int16_t result = 0;
    ShowFileDialogAndDispatch(kFileKindDxfConfig, 0, chosen, result);
    if (result == -1 || chosen.empty()) return false;
    ReadDxfLayerConfig(chosen);
  } else if (gDxfConfigMode == 2) {
    const std::vector<std::string> files = ListDxfLayerConfigFiles();
    if (!files.empty()) ReadDxfLayerConfig(files.front());
  }
  return true;
}

}  // namespace

Port<ForeignImportHost>& ForeignImportPort() { return gHostPort; }
ForeignImportHost& ForeignImport() { return gHostPort.Get(); }

void ReportImportError(int16_t code) {
  if (code == 0) return;
  const std::string text = GetControllerErrorText(code);
  SendProductionServerStatus(kStatusError, text);
  ShowMessageBox(text, kMbOk | kMbIconExclamation, ErrorTitle());
}

void ImportDxfFile(const std::string& path) {
  ClearDxfLayerTable();
  ResetDxfLayerMapping();
  {
    DxfImportTypeModel model;
    model.Load(CountDxfLayerConfigFiles());
    ForeignImport().ShowSelDxfImpType(model);
    if (model.cancelled) return;
  }
  gDxfImportType = static_cast<int16_t>(gDxfLayerAssignment & 7);
  gDxfConfigMode = static_cast<int16_t>((gDxfLayerAssignment / 8) & 3);
  gDxfNewLayerFound = 0;
  if (gDxfImportType > 1 && !LoadLayerConfig()) return;
  ResetDxfLayerMapping();

  ResetDrawingInfoTexts();
  gMillScaleDrawing = 1.0f;
  gMillScaleReal = 1.0f;
  gInfoOperator = kProductName;

  std::string bytes;
  if (!ReadWholeFile(path, bytes)) {
    ShowCannotLoadFileMessage(path);
    return;
  }
  gDxfFileLength = static_cast<int64_t>(bytes.size());
  if (gDxfFileLength == 0) return;

  const bool minimized = FileHooks().IsMainWindowMinimized();
  gDxfProgressPos = 0;
  gDxfProgressShown = -1;
  View().SetBusyPointer(true);
  ShowProgressWindow(LoadResText(texts::kLoadingDxf));
  SetUndoPoint();
  const int32_t firstImported = gElementCount;
  gDxfScale = 1.0f;
  UpdateDxfProgress();

  int16_t error = 0;
  bool givenUp = false;
  bool binary = false;
  bool entitiesRead = false;
  ImportSkips skipped;
  std::string unitNote;
  DxfSource src(bytes);
  if (std::string_view(bytes).substr(0, kBinarySentinel.size()) == kBinarySentinel) {
    binary = true;
    error = kDxfErrNoData;
  } else {
    const Sections sections = ScanSections(src);
    if (sections.entities == 0) {
      error = kDxfErrNoData;
    } else {
      DxfReadContext ctx(src);
      ctx.unit = gDxfImportInch != 0 ? 2540.0 : 100.0;
      if (sections.header != 0) {
        const DxfHeader header = ReadHeader(src, sections.header);
        ctx.charset = header.charset;
        unitNote = UnitNote(header.unit, gDxfImportInch != 0);
      }
      DxfBlockIndex blocks;
      if (sections.blocks != 0) {
        BuildDxfBlockIndex(src, sections.blocks, blocks);
        ctx.blocks = &blocks;
      }
      error = ReadDxfEntities(ctx, sections.entities);
      entitiesRead = true;
      skipped = std::move(ctx.skipped);
      if (error == kDxfErrEndOfFile) {
        ReportImportError(error);
        error = 0;
        entitiesRead = false;  // cut short: the error has said what there is to say
      }
      gDxfScale = 1.0f;
      if (gDxfLayerOverflowCount > 0)
        ShowMessageBox(FormatResText1(texts::kLayerOverflow, std::to_string(gDxfLayerOverflowCount)),
                       kMbOk | kMbIconExclamation, LoadResText(texts::kDxfImportTitle));
      const bool manual = gDxfImportType > 1;
      if (error == 0 && gElementCount > firstImported) {
        if (manual && gDxfNewLayerFound != 0 && !AssignLayersByHand()) {
          gElementCount = firstImported;
          givenUp = true;
        }
        if (!givenUp) {
          if (manual) ApplyLayerAssignment();
          error = FitDxfDrawing();
        }
      } else if (manual) {
        // No element may keep a provisional key, also after an error.
        ApplyLayerAssignment();
      }
      if (!givenUp) {
        for (size_t l = 1; l <= 10; ++l) gLayerFlags[l] = 3;
        SetDxfDrawingScaleRatio();
      }
    }
  }

  CloseProgress(minimized);
  gDrawingModified = -1;
  gProgramOutdated = -1;
  // One undo takes the whole import back.
  gUndoMark = std::max<int32_t>(1, firstImported);
  gUndoKind = kUndoAppended;
  AddRecentFile(path, kFileKindDxf, -1);
  FileHooks().RelayoutDrawFrame();
  View().SetBusyPointer(false);
  if (binary) {
    const std::string text = GetControllerErrorText(error) + "\n\n" + LoadResText(texts::kBinaryDxf);
    SendProductionServerStatus(kStatusError, text);
    ShowMessageBox(text, kMbOk | kMbIconExclamation, ErrorTitle());
  } else {
    ReportImportError(error);
  }
  // An import that ran its course says what it left out, and a file it took
  // nothing from says so instead of leaving an empty drawing without a word;
  // both say when the file was drawn in the unit the import did not read.
  if (entitiesRead && error == 0 && !givenUp)
    ReportImportOutcome(path, gElementCount <= firstImported, skipped, texts::kDxfImportTitle, unitNote);
}
