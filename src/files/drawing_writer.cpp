// Writer of the current drawing file format.
#include "core/techno_state.h"
#include "files/drawing_file.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "core/drawing_state.h"
#include "core/mode_state.h"
#include "core/records/element_kinds.h"
#include "core/services/error_report.h"
#include "core/services/message_services.h"
#include "core/services/view_hooks.h"
#include "core/stores/record_access.h"
#include "core/stores/record_slots.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/text/res_text.h"
#include "core/text/strings.h"
#include "core/text/text_ids.h"
#include "files/binary_io.h"
#include "files/file_hooks.h"
#include "files/file_progress.h"
#include "files/picture_files.h"
#include "files/slot_renumbering.h"
#include "files/state.h"
#include "platform/codepage.h"
#include "startup/recent_files.h"
#include "startup/state.h"

namespace {

// Recent-file kinds: a drawing, and 16 + the template flag for a template.
constexpr int16_t kRecentDrawing = 0;
constexpr int16_t kRecentTemplateBase = 16;

// ANSI bytes of a text, padded with blanks or cut to width.
std::string AnsiField(const std::string& utf8, int32_t width) {
  std::string a = Utf8ToAnsi(utf8);
  a.resize(static_cast<size_t>(width), ' ');
  return a;
}

int16_t RenumberedSlot(const std::vector<int16_t>& map, int32_t slot) {
  if (slot < 1 || static_cast<size_t>(slot) >= map.size()) return 0;
  return map[static_cast<size_t>(slot)];
}

class DrawingWriter {
 public:
  DrawingWriter(const std::string& path, int16_t templateFlag, bool withProgram, bool minimized)
      : path_(path), templateFlag_(templateFlag), withProgram_(withProgram), minimized_(minimized) {}

  // Writes everything; false with error_ (39) or runtimeError_ set, or after
  // a store error that was reported by the store itself.
  bool Write(int64_t budget);

  int16_t error() const { return error_; }
  int16_t runtimeError() const { return runtimeError_; }

  // One pass over the elements before any byte: the live count, the used
  // slots of the tables (and their new numbers), the STL zones' triangle
  // ranges and their consecutive numbers in the file. The store stays as it
  // is; the written records get the numbers.
  void Scan();

  int32_t elementCount = 0;
  int32_t triangleCount = 0;
  int16_t technoCount = 0, textCount = 0, pictureCount = 0, addCount = 0;
  std::vector<int16_t> technoMap, textMap, pictureMap, addMap;
  // Per live STL zone in element order: its range in the triangle store.
  std::vector<std::pair<int32_t, int32_t>> zoneRanges;

 private:
  bool Spend(int64_t bytes) {
    budget_ -= bytes;
    if (budget_ > 0) return true;
    error_ = kErrNotEnoughDiskSpace;
    return false;
  }
  bool Check() {
    if (out_.RuntimeError() == 0) return true;
    runtimeError_ = out_.RuntimeError();
    return false;
  }
  // The new numbers of the table an element's refIndex points into.
  const std::vector<int16_t>* RenumberMapOf(ElementRef ref) const {
    switch (ref) {
      case ElementRef::kText: return &textMap;
      case ElementRef::kTechno: return &technoMap;
      case ElementRef::kAddTechno: return &addMap;
      case ElementRef::kPicture: return &pictureMap;
      default: return nullptr;
    }
  }
  bool WriteHeader();
  bool WriteElements();
  bool WriteTables();
  bool WriteTriangles();
  bool WritePictures();
  bool WriteSettings();
  bool WriteProgram();

  std::string path_;
  int16_t templateFlag_;
  bool withProgram_;
  bool minimized_;
  int64_t budget_ = 0;
  int16_t error_ = 0;
  int16_t runtimeError_ = 0;
  BinaryWriter out_;
  DrawingDisplaySettings display_;
  ProgressCounter* progress_ = nullptr;
};

void DrawingWriter::Scan() {
  if (gLatheMode != 0) FileHooks().RemoveLatheContourElements();
  elementCount = 0;
  technoCount = textCount = pictureCount = addCount = 0;
  technoMap.assign(gTechnoTable.size(), 0);
  textMap.assign(gTextTable.size(), 0);
  pictureMap.assign(static_cast<size_t>(kMaxPictures) + 1, 0);
  addMap.assign(gAddTechnoTable.size(), 0);
  zoneRanges.clear();
  int64_t total = 0;
  for (int32_t i = 1; i < gElementCount; ++i) {
    const ElementRecord* r = SeekElement(i);
    if (r == nullptr) break;
    if (r->deleted != kElementPresent) continue;
    ++elementCount;
    if (r->type == kElTechnology) MarkUsedSlot(technoMap, technoCount, r->refIndex, gTechnoCount - 1);
    else if (IsTextElementType(r->type)) MarkUsedSlot(textMap, textCount, r->refIndex, gTextCount - 1);
    else if (r->type == kElPicture) MarkUsedSlot(pictureMap, pictureCount, r->refIndex, gPictureCount);
    if (KindOf(r->type).ref == ElementRef::kAddTechno) MarkUsedSlot(addMap, addCount, r->refIndex, gAddTechnoCount - 1);
    if (r->type == kElZoneStl) {
      zoneRanges.emplace_back(r->triFirst, r->triLast);
      total += static_cast<int64_t>(r->triLast) - r->triFirst + 1;
    }
  }
  BuildSlotRenumberMap(technoCount, technoMap);
  BuildSlotRenumberMap(textCount, textMap);
  BuildSlotRenumberMap(pictureCount, pictureMap);
  BuildSlotRenumberMap(addCount, addMap);
  triangleCount = static_cast<int32_t>(std::clamp<int64_t>(total, 0, INT32_MAX));
}

bool DrawingWriter::Write(int64_t budget) {
  budget_ = budget;
  FileHooks().GetDisplaySettings(display_);
  int64_t total = static_cast<int64_t>(gTextCount) + gTechnoCount + gTriangleCount + gElementCount +
                  gAddTechnoCount + gPictureCount - 4;
  if (withProgram_) total += static_cast<int64_t>(gProgramLastIndex) + gAddTechnoPointCount - 1;
  ProgressCounter progress(!minimized_, total);
  progress_ = &progress;
  if (!out_.Open(path_)) {
    runtimeError_ = out_.RuntimeError();
    return false;
  }
  const bool ok = WriteHeader() && WriteElements() && WriteTables() && WriteTriangles() && WritePictures() &&
                  WriteSettings() && WriteProgram();
  if (!ok) {
    out_.Abandon();
    return false;
  }
  if (!out_.Commit()) {
    runtimeError_ = out_.RuntimeError();
    return false;
  }
  return true;
}

bool DrawingWriter::WriteHeader() {
  uint8_t h[kDrawingHeaderSize] = {};
  std::memcpy(h, kDrawingMagic, 4);
  PutI16LE(h + 6, kCurrentDrawingVersion);
  PutI16LE(h + 8, kDrawingSettingsBlockCount);
  int16_t kind = kDrawingKindPlain;
  if (gSurfSchnittOpen != 0) kind = kDrawingKindSectionWindow;
  else if (display_.hasModelSections != 0) kind = kDrawingKindModelSections;
  else if (gLatheMode != 0) kind = kDrawingKindLathe;
  PutI16LE(h + 10, kind);
  PutI32LE(h + 12, elementCount);
  PutI32LE(h + 16, technoCount);
  PutI32LE(h + 20, textCount);
  PutI32LE(h + 24, addCount);
  PutI32LE(h + 28, triangleCount);
  PutI32LE(h + 32, pictureCount);
  // The information texts; an empty date is today, an empty operator the product.
  std::string created = TrimBlanks(gInfoCreatedDate), op = TrimBlanks(gInfoOperator);
  std::string changed = TrimBlanks(gInfoChangedDate), changeOp = TrimBlanks(gInfoChangeOperator);
  std::string printed = TrimBlanks(gInfoPrintDate);
  if (created.empty()) created = TodayShortDate();
  if (changed.empty()) changed = TodayShortDate();
  if (op.empty()) op = kProductName;
  if (changeOp.empty()) changeOp = kProductName;
  const std::string fields[5] = {created, op, changed, changeOp, printed};
  std::string info;
  for (int i = 0; i < 5; ++i) info += AnsiField(fields[i], kDrawingInfoFieldWidths[i]);
  info.resize(kDrawingInfoWidth, ' ');
  std::memcpy(h + kDrawingInfoOffset, info.data(), kDrawingInfoWidth);
  out_.Write(h, sizeof h);
  return Check();
}

bool DrawingWriter::WriteElements() {
  // A zone is written with its range in the file's triangle numbering and its
  // range in the store beside it (bytes 52 and 60).
  int64_t triangles = 0;
  for (int32_t i = 1; i < gElementCount; ++i) {
    ElementRecord* rec = SeekElement(i);
    if (rec == nullptr) return false;
    progress_->Step();
    ElementRecord r = *rec;
    if (r.deleted != kElementPresent) continue;
    r.visible = -1;
    r.state = 0;
    if (templateFlag_ != 0) r.pickLock = templateFlag_;
    if (r.type == kElZoneStl) {
      r.refIndex = r.triFirst;
      r.runSeq = r.triLast;
      r.triFirst = static_cast<int32_t>(triangles);
      triangles += static_cast<int64_t>(r.runSeq) - r.refIndex;
      r.triLast = static_cast<int32_t>(triangles);
      triangles += 1;
    }
    if (const std::vector<int16_t>* map = RenumberMapOf(KindOf(r.type).ref))
      r.refIndex = RenumberedSlot(*map, r.refIndex);
    if (!Spend(ElementRecord::kSize)) return false;
    out_.WriteRecord(r);
    if (!Check()) return false;
  }
  return true;
}

bool DrawingWriter::WriteTables() {
  for (int32_t i = 1; i < gTextCount; ++i) {
    progress_->Step();
    if (RenumberedSlot(textMap, i) == 0) continue;
    const std::string text = Utf8ToAnsi(gTextTable[static_cast<size_t>(i)]);
    if (!Spend(static_cast<int64_t>(text.size()) + 4)) return false;
    out_.WriteI32(static_cast<int32_t>(text.size()));
    out_.Write(text.data(), text.size());
    if (!Check()) return false;
  }
  for (int32_t i = 1; i < gTechnoCount; ++i) {
    progress_->Step();
    if (RenumberedSlot(technoMap, i) == 0) continue;
    TechnoRecord t = gTechnoTable[static_cast<size_t>(i)];
    t.slotState = kSlotInUse;
    if (!Spend(TechnoRecord::kSize)) return false;
    out_.WriteRecord(t);
    if (!Check()) return false;
  }
  for (int32_t i = 1; i < gAddTechnoCount; ++i) {
    progress_->Step();
    if (RenumberedSlot(addMap, i) == 0) continue;
    AddTechnoRecord a = gAddTechnoTable[static_cast<size_t>(i)];
    a.slotState = kSlotInUse;
    if (!Spend(AddTechnoRecord::kSize)) return false;
    out_.WriteRecord(a);
    if (!Check()) return false;
  }
  return true;
}

bool DrawingWriter::WriteTriangles() {
  for (const auto& [first, last] : zoneRanges) {
    for (int32_t t = first; t <= last && t >= 0; ++t) {
      const TriangleRecord* tri = SeekStoreRecord(gTriangleStore, t);
      if (tri == nullptr) return false;
      if (!Spend(TriangleRecord::kSize)) return false;
      out_.WriteRecord(*tri);
      if (!Check()) return false;
      progress_->Step();
      if (t == INT32_MAX) break;
    }
  }
  return true;
}

bool DrawingWriter::WritePictures() {
  for (int16_t i = 1; i <= gPictureCount && i <= kMaxPictures; ++i) {
    if (RenumberedSlot(pictureMap, i) == 0) continue;
    int16_t err = 0;
    EmbedPictureFileInDrawing(out_, gPictureInfo[static_cast<size_t>(i)].kind, budget_,
                              gPictureFiles[static_cast<size_t>(i)], err);
    if (err == kErrNotEnoughDiskSpace) error_ = err;
    else if (err != 0) runtimeError_ = err;
    if (err != 0 || !Check()) return false;
    progress_->Step();
  }
  return true;
}

bool DrawingWriter::WriteSettings() {
  uint8_t b[kDrawingSettingsBlockSize] = {};
  PutDrawingSettingsHead(b, display_);
  if (withProgram_) {
    PutI16LE(b + 96, -1);
    PutI16LE(b + 98, kProgramSectionMarker);
    PutI32LE(b + 100, gProgramLastIndex);
    PutI32LE(b + 104, gAddTechnoPointCount - 1);
  }
  PutI16LE(b + 108, templateFlag_);
  PutI16LE(b + 110, display_.latheFlags);
  PutI32LE(b + 112, gStockOuterRadius);
  PutI32LE(b + 116, gStockInnerRadius);
  if (!Spend(kDrawingSettingsBlockSize)) return false;
  out_.Write(b, sizeof b);

  uint8_t b2[kDrawingSettingsBlockSize] = {};
  for (int i = 2; i <= 8; ++i) {
    PutI32LE(b2 + 8 * (i - 2), gPcbLayerOptions[static_cast<size_t>(i)].value1);
    PutI32LE(b2 + 8 * (i - 2) + 4, gPcbLayerOptions[static_cast<size_t>(i)].value2);
  }
  if (!Spend(kDrawingSettingsBlockSize)) return false;
  out_.Write(b2, sizeof b2);
  return Check();
}

bool DrawingWriter::WriteProgram() {
  if (!withProgram_) return true;
  for (int32_t i = 0; i <= gProgramLastIndex; ++i) {
    ProgramRecord* r = SeekStoreRecord(gProgramStore, i);
    if (r == nullptr) return false;
    if (!Spend(ProgramRecord::kSize)) return false;
    out_.WriteRecord(*r);
    if (!Check()) return false;
    progress_->Step();
  }
  for (int32_t i = 1; i < gAddTechnoPointCount; ++i) {
    if (!Spend(AddTechnoPointRecord::kSize)) return false;
    out_.WriteRecord(gAddTechnoPoints[static_cast<size_t>(i)]);
    if (!Check()) return false;
    progress_->Step();
  }
  return true;
}

}  // namespace

void PutDrawingSettingsHead(uint8_t* b, const DrawingDisplaySettings& display) {
  for (int i = 1; i <= 10; ++i) {
    PutI16LE(b + 2 * (i - 1), gLayerFlags[static_cast<size_t>(i)]);
    PutI32LE(b + 20 + 4 * (i - 1), gLayerColors[static_cast<size_t>(i)]);
  }
  PutI32LE(b + 60, display.gridStepTable);
  PutI32LE(b + 64, display.gridStepSection);
  PutI32LE(b + 68, display.snapStepTable);
  PutI32LE(b + 72, display.snapStepSection);
  { ByteSink s(b + 76); s(gMillScaleDrawing); s(gMillScaleReal); }
  PutI16LE(b + 84, gCurrentLayer);
  PutI16LE(b + 86, gCurrentLineWidth);
  PutI16LE(b + 88, gCurrentLineType);
  PutI16LE(b + 90, gMachineType);
  PutI16LE(b + 92, gSectionViewState);
  PutI16LE(b + 94, gDrawingToolChangeFlag);
}

void SaveCadDrawingFile(const std::string& path, int16_t templateFlag) {
  const bool minimized = FileHooks().IsMainWindowMinimized();
  View().SetBusyPointer(true);
  gChosenSectionElement = 0;
  const bool withProgram = (gExportFlags & 1) != 0 && gProgramOutdated == 0 && templateFlag == 0;
  DrawingWriter writer(path, templateFlag, withProgram, minimized);
  writer.Scan();
  if (!minimized) ShowProgressWindow(LoadResText(texts::kSaveCadCam));

  int16_t error = 0;
  int16_t runtimeError = 0;
  const int64_t budget = static_cast<int64_t>(GetDriveFreeBytes(path)) - kDrawingHeaderSize;
  if (budget <= 0) {
    error = kErrNotEnoughDiskSpace;  // before the old file is touched
  } else if (writer.Write(budget)) {
    gDrawingModified = 0;
  } else {
    error = writer.error();
    runtimeError = writer.runtimeError();
  }
  CloseProgress(minimized);
  AddRecentFile(path, templateFlag != 0 ? static_cast<int16_t>(kRecentTemplateBase + templateFlag) : kRecentDrawing, -1);
  View().SetBusyPointer(false);
  if (runtimeError != 0) ReportRuntimeError(runtimeError);
  if (error != 0) ReportControllerError(error);
  gDrawingIsTemplate = templateFlag;
}
