#include "model3d/sections/model_export.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "core/path_helpers.h"
#include "core/records/element_kinds.h"
#include "core/services/error_report.h"
#include "core/services/message_services.h"
#include "core/services/ui_services.h"
#include "core/services/view_hooks.h"
#include "core/stores/store_state.h"
#include "core/stores/store_walk.h"
#include "core/techno_state.h"
#include "core/text/res_text.h"
#include "core/text/strings.h"
#include "core/text/text_ids.h"
#include "files/binary_io.h"
#include "files/drawing_file.h"
#include "files/file_hooks.h"
#include "files/slot_renumbering.h"
#include "files/state.h"
#include "model3d/sections/model_sections.h"
#include "model3d/sections/section_commands.h"
#include "platform/codepage.h"
#include "startup/recent_files.h"
#include "startup/state.h"

namespace {

constexpr int16_t kModelExportVersion = 750;
constexpr int32_t kHeaderSize = 128;
constexpr int32_t kInfoOffset = 28;
constexpr int32_t kSettingsSize = kDrawingSettingsBlockSize;

bool IsTextType(int16_t t) {
  switch (t) {
    case kElRichLabel: case kElRichEngraving: case kElStrokeLabel: case kElStrokeEngraving:
    case kElStrokeLabelMulti: case kElStrokeEngravingMulti: case kElTrueTypeOnArc: case kElStrokeOnArc:
      return true;
    default:
      return false;
  }
}

int16_t Renumbered(const std::vector<int16_t>& map, int32_t slot) {
  if (slot < 1 || static_cast<size_t>(slot) >= map.size()) return 0;
  return map[static_cast<size_t>(slot)];
}

std::string AnsiField(const std::string& utf8, size_t width) {
  std::string a = Utf8ToAnsi(TrimBlanks(utf8));
  a.resize(width, ' ');
  return a;
}

// The rank of a section number in the order of the section passes; -1 for a
// number no pass writes.
int32_t PassRank(int32_t s, int32_t n) {
  if (s == 0) return 0;
  if (s == 1 || s == 2) return s <= n ? s : -1;
  if (s >= 11 && s <= 11 + n) return 3 + (s - 11);
  if (s >= 10001 && s <= 10001 + n) return 3 + (n + 1) + (s - 10001);
  return -1;
}

bool SectionPassType(int16_t t) { return t >= 1 && t <= 13 && t != 5 && t != 6; }

void Blank(ElementRecord& r) {
  r.section = 0;
  r.viewCode = 0;
  r.viewFlag = 0;
  r.linkY1 = 0;
  r.linkY2 = 0;
}

class ModelExport {
 public:
  explicit ModelExport(const std::string& path) : path_(path) {}
  int16_t Run();

 private:
  void Collect();
  void WriteHeader();
  void WriteSettings();

  std::string path_;
  BinaryWriter out_;
  std::vector<ElementRecord> written_;
  int16_t technoCount_ = 0, textCount_ = 0;
  std::vector<int16_t> technoMap_, textMap_;
  int64_t budget_ = 0;
};

// One walk over the store: the section passes' records bucketed by their
// pass (element order kept inside each), then the last pass's.
void ModelExport::Collect() {
  const int32_t n = gModelSectionCount;
  std::vector<std::vector<ElementRecord>> buckets(static_cast<size_t>(3 + 2 * (n + 1)));
  std::vector<ElementRecord> last;
  WalkPagedRecords(gElementStore, 1, gElementCount - 1, [&](ElementRecord& r, int32_t) {
    if (r.deleted != kElementPresent) return WalkStep::kNext;
    const bool drawingLayer = r.layer >= 1 && r.layer <= 8;
    if (drawingLayer && SectionPassType(r.type)) {
      const int32_t rank = PassRank(r.section, n);
      if (rank >= 0) buckets[static_cast<size_t>(rank)].push_back(r);
    } else if ((drawingLayer && IsTextType(r.type)) || r.type == kElWorkZeroPoint || r.type == kElTechnology) {
      last.push_back(r);
    }
    return WalkStep::kNext;
  });
  for (std::vector<ElementRecord>& b : buckets) {
    int32_t running = 0;
    for (ElementRecord& r : b) {
      Blank(r);
      r.groupSeq = ++running;
      written_.push_back(r);
    }
  }
  for (ElementRecord& r : last) {
    Blank(r);
    if (IsTextType(r.type)) r.refIndex = Renumbered(textMap_, r.refIndex);
    else if (r.type == kElTechnology) r.refIndex = Renumbered(technoMap_, r.refIndex);
    written_.push_back(r);
  }
}

void ModelExport::WriteHeader() {
  uint8_t h[kHeaderSize] = {};
  h[0] = h[1] = 0x1A;
  PutI16LE(h + 2, kModelExportVersion);
  PutI16LE(h + 4, 1);
  PutI16LE(h + 6, kDrawingKindPlain);
  PutI32LE(h + 8, static_cast<int32_t>(written_.size()));
  PutI32LE(h + 12, technoCount_);
  PutI32LE(h + 16, textCount_);
  std::string created = TrimBlanks(gInfoCreatedDate), op = TrimBlanks(gInfoOperator);
  std::string changed = TrimBlanks(gInfoChangedDate), changeOp = TrimBlanks(gInfoChangeOperator);
  if (created.empty()) created = TodayShortDate();
  if (changed.empty()) changed = TodayShortDate();
  if (op.empty()) op = kProductName;
  if (changeOp.empty()) changeOp = kProductName;
  std::string info = AnsiField(created, 10) + AnsiField(op, 20) + AnsiField(changed, 10) +
                     AnsiField(changeOp, 20) + AnsiField(gInfoPrintDate, 10) + "  ";
  std::memcpy(h + kInfoOffset, info.data(), 72);
  out_.Write(h, sizeof h);
}

void ModelExport::WriteSettings() {
  DrawingDisplaySettings display;
  FileHooks().GetDisplaySettings(display);
  uint8_t b[kSettingsSize] = {};
  PutDrawingSettingsHead(b, display);
  // A plain drawing: no section view, and a scale that is never 0.
  PutI16LE(b + 92, 0);
  const float drawing = gMillScaleDrawing > 0 ? gMillScaleDrawing : 1.0f;
  const float real = gMillScaleReal > 0 ? gMillScaleReal : 1.0f;
  { ByteSink s(b + 76); s(drawing); s(real); }
  out_.Write(b, sizeof b);
}

int16_t ModelExport::Run() {
  CollectUsedTextAndTechnoSlots(technoCount_, textCount_, technoMap_, textMap_);
  BuildSlotRenumberMap(technoCount_, technoMap_);
  BuildSlotRenumberMap(textCount_, textMap_);
  CollectModelSections(gModelSectionList);
  Collect();
  budget_ = static_cast<int64_t>(GetDriveFreeBytes(path_)) - kHeaderSize;
  if (budget_ <= 0) return kErrNotEnoughDiskSpace;
  if (!out_.Open(path_)) {
    ReportRuntimeError(out_.RuntimeError());
    return 0;
  }
  WriteHeader();
  for (const ElementRecord& r : written_) out_.WriteRecord(r);
  int16_t error = 0;
  for (int32_t i = 1; i < gTextCount && error == 0; ++i) {
    if (Renumbered(textMap_, i) == 0) continue;
    const std::string text = Utf8ToAnsi(gTextTable[static_cast<size_t>(i)]);
    budget_ -= static_cast<int64_t>(text.size()) + 4;
    if (budget_ <= 0) error = kErrNotEnoughDiskSpace;
    else {
      out_.WriteI32(static_cast<int32_t>(text.size()));
      out_.Write(text.data(), text.size());
    }
  }
  for (int32_t i = 1; i < gTechnoCount && error == 0; ++i) {
    if (Renumbered(technoMap_, i) == 0) continue;
    budget_ -= TechnoRecord::kSize;
    if (budget_ <= 0) error = kErrNotEnoughDiskSpace;
    else {
      TechnoRecord t = gTechnoTable[static_cast<size_t>(i)];
      t.slotState = kSlotInUse;
      out_.WriteRecord(t);
    }
  }
  if (error == 0) {
    budget_ -= kSettingsSize;
    if (budget_ <= 0) error = kErrNotEnoughDiskSpace;
    else WriteSettings();
  }
  // The part written stays, as far as it got.
  if (!out_.Commit()) {
    ReportRuntimeError(out_.RuntimeError());
    return error;
  }
  return error;
}

}  // namespace

int16_t ExportModelDrawing(const std::string& path) {
  SelectedModelSection() = 0;
  View().SetBusyPointer(true);
  const bool minimized = FileHooks().IsMainWindowMinimized();
  if (!minimized) ShowProgressWindow(LoadResText(texts::kExportCaption));
  const int16_t error = ModelExport(path).Run();
  if (!minimized) Ui().HideProgress();
  AddRecentFile(path, 0, -1);
  View().SetBusyPointer(false);
  return error;
}

void Export3DTo2D(const std::string& path) {
  const int16_t error = ExportModelDrawing(path);
  if (error != 0) ReportFileError(error);
}
