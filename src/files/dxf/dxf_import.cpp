// The DXF import driver.
#include "files/dxf/dxf_import.h"

#include <algorithm>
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
  enum class Unit { kUnnamed, kMillimetre, kInch, kFoot, kCentimetre, kMetre, kOther } unit = Unit::kUnnamed;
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
  else if (insunits == 2) h.unit = Unit::kFoot;
  else if (insunits == 5) h.unit = Unit::kCentimetre;
  else if (insunits == 6) h.unit = Unit::kMetre;
  else if (insunits != 0) h.unit = Unit::kOther;
  else if (measurement == 0) h.unit = Unit::kInch;
  else if (measurement == 1) h.unit = Unit::kMillimetre;
  return h;
}

// The note after the import when the header names the one unit and the
// import read the other: the file is read in the unit the user chose, and the
// note says which option reads it as written.
//
// Metres, centimetres and feet, which neither option reads, are named too,
// unless the drawing in that unit would be larger than 10 m across: many
// writers put metres into every file they start, whatever it is drawn in,
// and a part for a machine of this size is not that large. Nor are they
// named for a file nothing was read from. span is the larger side of what
// was read, in file units (negative: nothing).
std::string UnitNote(DxfHeader::Unit unit, bool readInInches, double span) {
  using Unit = DxfHeader::Unit;
  if (unit == Unit::kFoot || unit == Unit::kCentimetre || unit == Unit::kMetre) {
    const double mm = unit == Unit::kFoot ? 304.8 : unit == Unit::kCentimetre ? 10.0 : 1000.0;
    if (span < 0 || span * mm > 10000.0) return {};
    const int32_t name = unit == Unit::kFoot ? texts::kFoot : unit == Unit::kCentimetre ? texts::kCentimetre
                                                                                        : texts::kMetre;
    return FormatResTextN(texts::kDxfOtherUnit, {LoadResText(name),
                                                 LoadResText(readInInches ? texts::kInch : texts::kMillimetre),
                                                 LoadResText(name)});
  }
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

// The larger side of the elements read from index first on, in file units
// (ends, centres and points on circles: enough to tell metres from
// millimetres); -1 when nothing was read.
double ImportedSpan(int32_t first, double unit) {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool any = false;
  const auto widen = [&](double x, double y) {
    x0 = any ? std::min(x0, x) : x, x1 = any ? std::max(x1, x) : x;
    y0 = any ? std::min(y0, y) : y, y1 = any ? std::max(y1, y) : y;
    any = true;
  };
  for (int32_t i = first; i < gElementCount; ++i) {
    const ElementRecord* r = SeekElement(i);
    if (r == nullptr) break;
    widen(r->x1, r->y1);
    // A point has no second point, a text's holds its height.
    if (r->type != kElPoint && r->type != kElStrokeEngraving) widen(r->x2, r->y2);
  }
  return any ? std::max(x1 - x0, y1 - y0) / unit : -1;
}

// After the ENTITIES section read: the entities of any further ENTITIES
// section (a damaged file repeats it), which the import does not read.
int64_t EntitiesOfRepeatedSections(DxfSource& src) {
  int64_t count = 0;
  std::string_view code, value;
  bool section = false;
  while (src.ReadPair(code, value)) {
    if (code == "0" && value == "SECTION") {
      section = true;
      continue;
    }
    if (section && code == "2" && value == "ENTITIES") {
      while (src.ReadPair(code, value) && !(code == "0" && value == "ENDSEC"))
        if (code == "0" && value != "VERTEX" && value != "SEQEND" && value != "ATTRIB") ++count;
    }
    section = false;
  }
  return count;
}

// What the closing box says besides the kinds left out: the layout, the
// entities in tilted planes, repeated sections, the unit.
std::string ReadingNotes(const DxfReadContext& ctx, int64_t repeated, const std::string& unitNote) {
  std::vector<std::string> notes;
  if (ctx.paperSpace > 0) notes.push_back(FormatResText1(texts::kDxfPaperSpace, std::to_string(ctx.paperSpace)));
  if (!ctx.tilted.empty()) notes.push_back(FormatResText1(texts::kDxfTiltedPlane, FormatImportSkips(ctx.tilted)));
  if (repeated > 0) notes.push_back(FormatResText1(texts::kDxfRepeatedEntities, std::to_string(repeated)));
  if (!unitNote.empty()) notes.push_back(unitNote);
  std::string out;
  for (const std::string& n : notes) out += (out.empty() ? "" : "\n\n") + n;
  return out;
}

}  // namespace

Port<ForeignImportHost>& ForeignImportPort() { return gHostPort; }
ForeignImportHost& ForeignImport() { return gHostPort.Get(); }

void ReportImportError(int16_t code) {
  if (code == 0) return;
  // The insert work limit is the import's own, not the memory's: its box
  // names it and what makes a small file reach it.
  const std::string text =
      code == kDxfErrInsertWork
          ? FormatResTextN(texts::kDxfInsertWorkLimit, {std::to_string(kMaxDxfInsertWork),
                                                        std::to_string(kDxfInsertWorkBytes), LoadResText(texts::kUndo),
                                                        std::to_string(kDxfSelfInsertWorkWeight)})
          : GetControllerErrorText(code);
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
  // A byte-order mark says the file is UTF-8 text; it is no part of the
  // first line.
  const bool utf8Mark = bytes.starts_with("\xEF\xBB\xBF");
  if (utf8Mark) bytes.erase(0, 3);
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
  DxfHeader::Unit unit = DxfHeader::Unit::kUnnamed;
  std::string notes;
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
      if (utf8Mark) ctx.charset = DxfCharset::kUtf8;
      if (sections.header != 0) {
        const DxfHeader header = ReadHeader(src, sections.header);
        if (!utf8Mark) ctx.charset = header.charset;
        unit = header.unit;
      }
      DxfBlockIndex blocks;
      if (sections.blocks != 0) {
        BuildDxfBlockIndex(src, sections.blocks, blocks);
        ctx.blocks = &blocks;
      }
      error = ReadDxfEntities(ctx, sections.entities);
      entitiesRead = true;
      gDxfPaperEntity = false;
      skipped = std::move(ctx.skipped);
      const int64_t repeated = error == 0 && gElementStoreHasRoom != 0 ? EntitiesOfRepeatedSections(src) : 0;
      notes = ReadingNotes(ctx, repeated, UnitNote(unit, gDxfImportInch != 0, ImportedSpan(firstImported, ctx.unit)));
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
          error = FitDxfDrawing(firstImported);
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
    ReportImportOutcome(path, gElementCount <= firstImported, skipped, texts::kDxfImportTitle, notes);
}
