// Writer and reader of the current drawing file format.
#include "files/drawing_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "core/services/error_report.h"
#include "core/services/message_services.h"
#include "core/stores/record_slots.h"
#include "core/text/res_text.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/services/ui_services.h"
#include "core/services/view_hooks.h"
#include "files/binary_io.h"
#include "files/drawing_load.h"
#include "files/file_hooks.h"
#include "files/picture_files.h"
#include "files/state.h"
#include "platform/codepage.h"
#include "startup/recent_files.h"
#include "startup/state.h"

namespace {

constexpr uint8_t kMagic[4] = {0x1A, 0x46, 0x4F, 0x45};
constexpr int32_t kInfoOffset = 56;
constexpr int32_t kInfoWidth = 72;
// Widths of the five information fields, in header order.
constexpr int32_t kInfoFieldWidths[5] = {10, 20, 10, 20, 10};
// Drawing kinds of the header.
constexpr int16_t kKindPlain = 1;
constexpr int16_t kKindModelSections = 2;
constexpr int16_t kKindLathe = 3;
constexpr int16_t kKindSectionWindow = 4;
// Recent-file kinds: a drawing, and 16 + the template flag for a template.
constexpr int16_t kRecentDrawing = 0;
constexpr int16_t kRecentTemplateBase = 16;
// Command code of a record that switches spooling off (probe on).
constexpr int16_t kCodeProbeOn = 171;
// Most additional-technology points a program list holds.
constexpr int32_t kMaxAddTechnoPoints = 2047;

std::string TrimBlanks(const std::string& s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

std::string TrimTrailingBlanks(const std::string& s) {
  size_t e = s.find_last_not_of(' ');
  return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

// ANSI bytes of a text, padded with blanks or cut to width.
std::string AnsiField(const std::string& utf8, int32_t width) {
  std::string a = Utf8ToAnsi(utf8);
  a.resize(static_cast<size_t>(width), ' ');
  return a;
}

bool IsTextRefType(int16_t t) {
  return t == kElRichLabel || t == kElRichEngraving || t == kElStrokeLabel || t == kElStrokeEngraving ||
         t == kElStrokeLabelMulti || t == kElStrokeEngravingMulti || t == kElTrueTypeOnArc ||
         t == kElStrokeOnArc;
}

int16_t RenumberedSlot(const std::vector<int16_t>& map, int32_t slot) {
  if (slot < 1 || static_cast<size_t>(slot) >= map.size()) return 0;
  return map[static_cast<size_t>(slot)];
}

int32_t AbsSaturated(int32_t v) { return v == INT32_MIN ? INT32_MAX : (v < 0 ? -v : v); }

// The progress bar of a long read or write: count x 100 / total, set only
// when the whole percentage changes and never while the main window is
// minimised.
class ProgressCounter {
 public:
  ProgressCounter(bool shown, int64_t total) : shown_(shown), total_(total > 0 ? total : 1) {}
  void Step() { Show(++count_); }
  void Show(int64_t count) {
    if (!shown_) return;
    const int16_t percent = static_cast<int16_t>(std::nearbyint(static_cast<double>(count) * 100.0 /
                                                                static_cast<double>(total_)));
    if (percent == last_) return;
    last_ = percent;
    SetProgressPercent(percent);
  }

 private:
  bool shown_;
  int64_t total_;
  int64_t count_ = 0;
  int16_t last_ = -1;
};

void CloseProgress(bool minimized) {
  if (minimized) return;
  Ui().HideProgress();
  FileHooks().EnableAndFocusMainWindow();
}

// ---------------------------------------------------------------- writing

class DrawingWriter {
 public:
  DrawingWriter(const std::string& path, int16_t templateFlag, bool withProgram, bool minimized)
      : path_(path), templateFlag_(templateFlag), withProgram_(withProgram), minimized_(minimized) {}

  // Writes everything; false with error_ (39) or runtimeError_ set, or after
  // a store error that was reported by the store itself.
  bool Write(int64_t budget);

  int16_t error() const { return error_; }
  int16_t runtimeError() const { return runtimeError_; }

  int32_t elementCount = 0;
  int32_t triangleCount = 0;
  int16_t technoCount = 0, textCount = 0, pictureCount = 0, addCount = 0;
  std::vector<int16_t> technoMap, textMap, pictureMap, addMap;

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
  std::memcpy(h, kMagic, 4);
  PutI16LE(h + 6, kCurrentDrawingVersion);
  PutI16LE(h + 8, kDrawingSettingsBlockCount);
  int16_t kind = kKindPlain;
  if (gSurfSchnittOpen != 0) kind = kKindSectionWindow;
  else if (display_.hasModelSections != 0) kind = kKindModelSections;
  else if (gLatheMode != 0) kind = kKindLathe;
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
  for (int i = 0; i < 5; ++i) info += AnsiField(fields[i], kInfoFieldWidths[i]);
  info.resize(kInfoWidth, ' ');
  std::memcpy(h + kInfoOffset, info.data(), kInfoWidth);
  out_.Write(h, sizeof h);
  return Check();
}

bool DrawingWriter::WriteElements() {
  for (int32_t i = 1; i < gElementCount; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(i, slot, block, -1, full);
    if (full) return false;
    progress_->Step();
    ElementRecord r = gElementStore[slot];
    if (r.deleted != kElementPresent) continue;
    r.visible = -1;
    r.state = 0;
    if (templateFlag_ != 0) r.pickLock = templateFlag_;
    if (r.type == kElTechnology) r.refIndex = RenumberedSlot(technoMap, r.refIndex);
    else if (IsTextRefType(r.type)) r.refIndex = RenumberedSlot(textMap, r.refIndex);
    else if (r.type == kElAddTechnology) r.refIndex = RenumberedSlot(addMap, r.refIndex);
    else if (r.type == kElPicture) r.refIndex = RenumberedSlot(pictureMap, r.refIndex);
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
  for (int32_t i = 1; i < gElementCount; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(i, slot, block, -1, full);
    if (full) return false;
    const ElementRecord r = gElementStore[slot];
    if (r.deleted != kElementPresent || r.type != kElZoneStl) continue;
    for (int32_t t = r.refIndex; t <= r.runSeq && t >= 0; ++t) {
      int16_t tslot = 0, tblock = 0, tfull = 0;
      SeekTriangleRecord(t, tslot, tblock, -1, tfull);
      if (tfull) return false;
      if (!Spend(TriangleRecord::kSize)) return false;
      out_.WriteRecord(gTriangleStore[tslot]);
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
  for (int i = 1; i <= 10; ++i) {
    PutI16LE(b + 2 * (i - 1), gLayerFlags[static_cast<size_t>(i)]);
    PutI32LE(b + 20 + 4 * (i - 1), gLayerColors[static_cast<size_t>(i)]);
  }
  PutI32LE(b + 60, display_.gridStepTable);
  PutI32LE(b + 64, display_.gridStepSection);
  PutI32LE(b + 68, display_.snapStepTable);
  PutI32LE(b + 72, display_.snapStepSection);
  { ByteSink s(b + 76); s(gMillScaleDrawing); s(gMillScaleReal); }
  PutI16LE(b + 84, gCurrentLayer);
  PutI16LE(b + 86, gCurrentLineWidth);
  PutI16LE(b + 88, gCurrentLineType);
  PutI16LE(b + 90, gMachineType);
  PutI16LE(b + 92, gSectionViewState);
  PutI16LE(b + 94, gDrawingToolChangeFlag);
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
    int16_t slot = 0, block = 0, full = 0;
    SeekProgramRecord(i, slot, block, -1, full);
    if (full) return false;
    if (!Spend(ProgramRecord::kSize)) return false;
    out_.WriteRecord(gProgramStore[slot]);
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

// ---------------------------------------------------------------- reading

enum class Outcome { kOk, kStopped, kMalformed };

class DrawingReader {
 public:
  DrawingReader(const std::string& path, bool minimized) : in_(OpenFileReadShared(path)), minimized_(minimized) {}
  // Reads the whole file into the stores; the display values come back in
  // display and the settings wait in the reader, for the caller to apply.
  Outcome Read(DrawingDisplaySettings& display);
  // Puts the settings blocks' values into their globals; only after a file
  // that loaded, so a refused file changes none of them.
  void ApplySettings();

 private:
  Outcome ReadHeader();
  Outcome ReadElements();
  Outcome ReadTexts();
  Outcome ReadTables();
  Outcome ReadTriangles();
  Outcome ReadPictures();
  Outcome ReadSettings();
  Outcome ReadProgram();

  struct SettingsBlock {
    bool read = false;
    bool pcbRead = false;
    std::array<int16_t, 11> layerFlags{};
    std::array<int32_t, 11> layerColors{};
    float millScaleDrawing = 1, millScaleReal = 1;
    int16_t currentLayer = 0, lineWidth = 0, lineType = 0, machineType = 0;
    int16_t sectionViewState = 0, toolChangeFlag = 0, templateFlag = 0;
    int32_t stockOuter = 0, stockInner = 0;
    std::array<PcbLayerOptionRecord, 9> pcb{};
  };
  SettingsBlock settings_;

  BinaryReader in_;
  bool minimized_;
  DrawingDisplaySettings* display_ = nullptr;
  ProgressCounter* progress_ = nullptr;
  int16_t version_ = 0;
  int16_t blockCount_ = 0;
  int32_t elements_ = 0, technos_ = 0, texts_ = 0, adds_ = 0, triangles_ = 0, pictures_ = 0;
  bool elementWithoutPickLock_ = false;
  bool textOverflowReported_ = false;
  bool programAnnounced_ = false;
  int32_t programLastIndex_ = -1;
  int32_t programPoints_ = 0;
};

Outcome DrawingReader::Read(DrawingDisplaySettings& display) {
  display_ = &display;
  if (Outcome o = ReadHeader(); o != Outcome::kOk) return o;
  ProgressCounter progress(!minimized_, static_cast<int64_t>(elements_) + technos_ + texts_ + adds_ +
                                            triangles_ + pictures_);
  progress_ = &progress;
  for (auto step : {&DrawingReader::ReadElements, &DrawingReader::ReadTexts, &DrawingReader::ReadTables,
                    &DrawingReader::ReadTriangles, &DrawingReader::ReadPictures}) {
    const Outcome o = (this->*step)();
    if (o == Outcome::kMalformed) return o;
    // A full store ends the loading of records; what is in stays usable.
    if (o == Outcome::kStopped) return Outcome::kOk;
  }
  if (Outcome o = ReadSettings(); o != Outcome::kOk) return o;
  gProgramOutdated = -1;
  return ReadProgram();
}

Outcome DrawingReader::ReadHeader() {
  uint8_t h[kDrawingHeaderSize];
  if (!in_.Read(h, sizeof h) || std::memcmp(h, kMagic, 4) != 0) return Outcome::kMalformed;
  version_ = GetI16LE(h + 6);
  blockCount_ = GetI16LE(h + 8);
  const int16_t kind = GetI16LE(h + 10);
  elements_ = GetI32LE(h + 12);
  technos_ = GetI32LE(h + 16);
  texts_ = GetI32LE(h + 20);
  adds_ = GetI32LE(h + 24);
  triangles_ = GetI32LE(h + 28);
  pictures_ = GetI32LE(h + 32);
  // Counts must fit their tables and the file must hold at least the fixed
  // part of everything announced.
  if (version_ > kCurrentDrawingVersion || blockCount_ < 0 || elements_ < 0 || technos_ < 0 || texts_ < 0 ||
      adds_ < 0 || triangles_ < 0 || pictures_ < 0 || technos_ > kTechnoTableLimit ||
      adds_ > kAddTechnoTableLimit)
    return Outcome::kMalformed;
  const int64_t least = static_cast<int64_t>(elements_) * ElementRecord::kSize + static_cast<int64_t>(texts_) * 4 +
                        static_cast<int64_t>(technos_) * TechnoRecord::kSize +
                        static_cast<int64_t>(adds_) * AddTechnoRecord::kSize +
                        static_cast<int64_t>(triangles_) * TriangleRecord::kSize + static_cast<int64_t>(pictures_) * 6 +
                        static_cast<int64_t>(blockCount_) * kDrawingSettingsBlockSize;
  if (least > in_.remaining()) return Outcome::kMalformed;

  // The five information texts: characters 1-10, 11-30, 31-40, 41-60, 61-70.
  const std::string info(reinterpret_cast<const char*>(h + kInfoOffset), kInfoWidth);
  auto field = [&](size_t at, size_t width) { return TrimBlanks(AnsiToUtf8(info.substr(at, width))); };
  gInfoCreatedDate = field(0, 10);
  gInfoOperator = field(10, 20);
  gInfoChangedDate = field(30, 10);
  gInfoChangeOperator = field(40, 20);
  gInfoPrintDate = field(60, 10);
  if (gInfoPrintDate.empty()) gInfoPrintDate = LoadResText(1409);

  gElementCount = 1;
  ResetRecordTables();  // text, technology and additional-technology counters 1, room again
  gTriangleCount = 0;
  ReleaseDrawingPictures();
  display_->hasModelSections = 0;
  gLatheMode = 0;
  gSurfSchnittOpen = 0;
  if (kind == kKindModelSections) display_->hasModelSections = -1;
  else if (kind == kKindLathe) gLatheMode = -1;
  gLoadedFileVersion = version_;
  gDrawingIsTemplate = 0;
  gMaxZoneId = 0;
  gMaxContourId = 0;
  return Outcome::kOk;
}

Outcome DrawingReader::ReadElements() {
  for (int32_t k = 0; k < elements_; ++k) {
    if (gElementStoreHasRoom == 0) {
      ShowStoreFullMessage();
      return Outcome::kStopped;
    }
    ElementRecord r;
    if (!in_.ReadRecord(r)) return Outcome::kMalformed;
    progress_->Step();
    if (r.deleted != kElementPresent) continue;
    // Every table reference must name an entry the file brings.
    if (r.type == kElTechnology && (r.refIndex < 0 || r.refIndex > technos_)) return Outcome::kMalformed;
    if (r.type == kElAddTechnology && (r.refIndex < 0 || r.refIndex > adds_)) return Outcome::kMalformed;
    if (IsTextRefType(r.type)) {
      if (r.refIndex < 0 || r.refIndex > texts_) return Outcome::kMalformed;
      if (r.refIndex > kTextTableLimit) r.refIndex = 0;  // its text finds no slot
    }
    if (r.type == kElPicture) {
      if (r.refIndex < 0 || r.refIndex > pictures_) return Outcome::kMalformed;
      if (r.refIndex > kMaxPictures) r.refIndex = 0;
    }
    if (r.type == kElZoneStl && (r.triFirst < 0 || r.triFirst > r.triLast || r.triLast >= triangles_))
      return Outcome::kMalformed;
    if (r.pickLock == 0) elementWithoutPickLock_ = true;

    r.visible = -1;
    r.state = 0;
    switch (r.type) {
      case kElWorkZeroPoint:
        gMarkerFlags = static_cast<int16_t>(gMarkerFlags | 1);
        r.x1 = AbsSaturated(r.x1);
        r.y1 = AbsSaturated(r.y1);
        gWorkpieceZeroX = r.x1;
        gWorkpieceZeroY = r.y1;
        break;
      case kElUnclampPosition: gMarkerFlags = static_cast<int16_t>(gMarkerFlags | 4); break;
      case kElReferencePoint:
        gMarkerFlags = static_cast<int16_t>(gMarkerFlags | 2);
        gReferencePointX = r.x1;
        gReferencePointY = r.y1;
        break;
      case kElSection:
        if (gLatheMode != 0) {
          if (r.section == 0) gStockOuterRadius = AbsSaturated(r.y1);
          else if (r.section == 1) continue;  // the next record takes its slot
        }
        break;
      case kElZoneRectangle:
      case kElZoneCircle: gMaxZoneId = std::max(gMaxZoneId, r.zoneId); break;
      case kElZoneSection:
        r.color = gLayerColors[10];
        r.linePattern = FileHooks().LineDashPattern(1);
        break;
      case kElZoneStl:
        for (float* f : {&r.stlScaleX, &r.stlScaleY, &r.stlScaleZ})
          if (!(*f > 0.0f)) *f = 1.0f;
        break;
      default: break;
    }
    gMaxContourId = std::max(gMaxContourId, r.contourId);
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(gElementCount, slot, block, -1, full);
    if (full) return Outcome::kStopped;  // the store showed its message
    gElementStore[slot] = r;
    gElementStore.MarkCurrentBlockChanged();
    CommitNewElement();
  }
  return Outcome::kOk;
}

Outcome DrawingReader::ReadTexts() {
  std::string bytes;
  for (int32_t k = 0; k < texts_; ++k) {
    int32_t n = 0;
    if (!in_.ReadI32(n) || n < 0 || n > in_.remaining()) return Outcome::kMalformed;
    bytes.resize(static_cast<size_t>(n));
    if (!in_.Read(bytes.data(), bytes.size())) return Outcome::kMalformed;
    StoreLoadedText(TrimTrailingBlanks(AnsiToUtf8(bytes)), textOverflowReported_);
    progress_->Step();
  }
  return Outcome::kOk;
}

Outcome DrawingReader::ReadTables() {
  for (int32_t k = 0; k < technos_; ++k) {
    TechnoRecord& t = gTechnoTable[static_cast<size_t>(gTechnoCount)];
    if (!in_.ReadRecord(t)) return Outcome::kMalformed;
    if (version_ < 691) UpgradeTechnoHelixFields(t);
    if (version_ < 692) UpgradeTechnoLatheKind(t);
    ++gTechnoCount;
    progress_->Step();
  }
  for (int32_t k = 0; k < adds_; ++k) {
    if (!in_.ReadRecord(gAddTechnoTable[static_cast<size_t>(gAddTechnoCount)])) return Outcome::kMalformed;
    ++gAddTechnoCount;
    progress_->Step();
  }
  return Outcome::kOk;
}

Outcome DrawingReader::ReadTriangles() {
  for (int32_t k = 0; k < triangles_; ++k) {
    if (gTriangleStoreHasRoom == 0) {
      ShowStoreFullMessage();
      return Outcome::kStopped;
    }
    TriangleRecord t;
    if (!in_.ReadRecord(t)) return Outcome::kMalformed;
    int16_t slot = 0, block = 0, full = 0;
    SeekTriangleRecord(gTriangleCount, slot, block, -1, full);
    if (full) return Outcome::kStopped;
    gTriangleStore[slot] = t;
    gTriangleStore.MarkCurrentBlockChanged();
    ++gTriangleCount;
    progress_->Step();
  }
  return Outcome::kOk;
}

Outcome DrawingReader::ReadPictures() {
  for (int32_t k = 0; k < pictures_; ++k) {
    int16_t err = 0;
    ExtractPictureFileFromDrawing(in_, err);
    if (err == kErrFileMalformed) return Outcome::kMalformed;
    if (err != 0) {
      ReportRuntimeError(err);
      return Outcome::kStopped;
    }
    progress_->Step();
  }
  return Outcome::kOk;
}

Outcome DrawingReader::ReadSettings() {
  if (blockCount_ < 1) return Outcome::kOk;
  uint8_t b[kDrawingSettingsBlockSize];
  if (!in_.Read(b, sizeof b)) return Outcome::kMalformed;
  SettingsBlock& s = settings_;
  s.read = true;
  for (int i = 1; i <= 10; ++i) {
    s.layerFlags[static_cast<size_t>(i)] = static_cast<int16_t>(GetI16LE(b + 2 * (i - 1)) & 3);
    s.layerColors[static_cast<size_t>(i)] = GetI32LE(b + 20 + 4 * (i - 1));
  }
  display_->gridStepTable = GetI32LE(b + 60);
  display_->gridStepSection = GetI32LE(b + 64);
  display_->snapStepTable = GetI32LE(b + 68);
  display_->snapStepSection = GetI32LE(b + 72);
  { ByteSource src(b + 76); src(s.millScaleDrawing); src(s.millScaleReal); }
  const float scale = s.millScaleReal / s.millScaleDrawing;
  display_->drawingScale = std::isfinite(scale) && scale > 0 ? scale : 1.0f;
  s.currentLayer = GetI16LE(b + 84);
  s.lineWidth = GetI16LE(b + 86);
  s.lineType = GetI16LE(b + 88);
  s.machineType = GetI16LE(b + 90);
  s.sectionViewState = GetI16LE(b + 92);
  s.toolChangeFlag = GetI16LE(b + 94);
  display_->latheFlags = GetI16LE(b + 110);
  s.stockOuter = GetI32LE(b + 112);
  s.stockInner = GetI32LE(b + 116);
  int16_t templateFlag = 1;
  if (version_ >= 696) templateFlag = GetI16LE(b + 108);
  else if (version_ >= 694) templateFlag = elementWithoutPickLock_ ? 0 : 1;
  s.templateFlag = templateFlag != 0 ? 1 : 0;
  programAnnounced_ = GetI16LE(b + 96) == -1 && GetI16LE(b + 98) == kProgramSectionMarker;
  if (programAnnounced_) {
    programLastIndex_ = GetI32LE(b + 100);
    programPoints_ = GetI32LE(b + 104);
  }
  if (blockCount_ > 1) {
    uint8_t b2[kDrawingSettingsBlockSize];
    if (!in_.Read(b2, sizeof b2)) return Outcome::kMalformed;
    s.pcbRead = true;
    for (int i = 2; i <= 8; ++i) {
      s.pcb[static_cast<size_t>(i)].value1 = GetI32LE(b2 + 8 * (i - 2));
      s.pcb[static_cast<size_t>(i)].value2 = GetI32LE(b2 + 8 * (i - 2) + 4);
    }
  }
  // Blocks a later writer may add stand before the program section.
  if (blockCount_ > 2 && !in_.Skip(static_cast<int64_t>(blockCount_ - 2) * kDrawingSettingsBlockSize))
    return Outcome::kMalformed;
  return Outcome::kOk;
}

void DrawingReader::ApplySettings() {
  const SettingsBlock& s = settings_;
  if (!s.read) return;
  gLayerFlags = s.layerFlags;
  for (size_t i = 1; i <= 10; ++i) gLayerColors[i] = s.layerColors[i];
  gMillScaleDrawing = s.millScaleDrawing;
  gMillScaleReal = s.millScaleReal;
  // Indexes into the layer and line tables keep the new drawing's value
  // when the file's is out of range.
  if (s.currentLayer >= 1 && s.currentLayer <= 10) gCurrentLayer = s.currentLayer;
  if (s.lineWidth >= 1 && s.lineWidth <= 4) gCurrentLineWidth = s.lineWidth;
  if (s.lineType >= 1 && s.lineType <= 8) gCurrentLineType = s.lineType;
  gMachineType = s.machineType;
  gSectionViewState = s.sectionViewState;
  gDrawingToolChangeFlag = s.toolChangeFlag;
  gStockOuterRadius = s.stockOuter;
  if (version_ >= 695) gStockInnerRadius = s.stockInner;
  gDrawingIsTemplate = s.templateFlag;
  if (programAnnounced_) gProgramIncluded = -1;
  if (s.pcbRead)
    for (size_t i = 2; i <= 8; ++i) gPcbLayerOptions[i] = s.pcb[i];
}

Outcome DrawingReader::ReadProgram() {
  if (!programAnnounced_) return Outcome::kOk;
  const int64_t records = static_cast<int64_t>(programLastIndex_) + 1;
  if (records < 0 || programPoints_ < 0 || programPoints_ > kMaxAddTechnoPoints ||
      records * ProgramRecord::kSize + static_cast<int64_t>(programPoints_) * AddTechnoPointRecord::kSize >
          in_.remaining())
    return Outcome::kMalformed;
  gProgramSpoolable = -1;
  gProgramLastIndex = -1;
  gAddTechnoPointCount = 1;
  ProgressCounter progress(!minimized_, records);
  for (int64_t i = 0; i < records; ++i) {
    // A full store ends the list without a message; it is linked again.
    if (gProgramStoreHasRoom == 0) return Outcome::kOk;
    int16_t slot = 0, block = 0, full = 0;
    SeekProgramRecord(gProgramLastIndex + 1, slot, block, -1, full);
    if (full) return Outcome::kOk;
    ProgramRecord& r = gProgramStore[slot];
    if (!in_.ReadRecord(r)) return Outcome::kMalformed;
    gProgramStore.MarkCurrentBlockChanged();
    ++gProgramLastIndex;
    if (r.code == kCodeProbeOn) gProgramSpoolable = 0;
    progress.Show(i);
  }
  for (int32_t k = 0; k < programPoints_; ++k) {
    if (!in_.ReadRecord(gAddTechnoPoints[static_cast<size_t>(gAddTechnoPointCount)])) return Outcome::kMalformed;
    ++gAddTechnoPointCount;
  }
  gProgramOutdated = 0;
  gProgramAppendIndex = gProgramLastIndex;
  return Outcome::kOk;
}

void EnsureStoresOpen() {
  if (!gElementStore.IsOpen()) OpenElementStore();
  if (!gTriangleStore.IsOpen()) OpenTriangleStore();
  if (!gProgramStore.IsOpen()) OpenProgramStore();
}

}  // namespace

// ---------------------------------------------------------------- the shared passes

int32_t CountLiveElements() {
  if (gLatheMode != 0) FileHooks().RemoveLatheContourElements();
  int32_t count = 0;
  for (int32_t i = 1; i < gElementCount; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(i, slot, block, -1, full);
    if (full) break;
    if (gElementStore[slot].deleted == kElementPresent) ++count;
  }
  return count;
}

namespace {

// Marks map[slot] = slot for the slots the live elements of the given types use.
template <typename IsType>
void CollectSlots(IsType&& isType, int32_t lastUsed, int16_t& count, std::vector<int16_t>& map) {
  for (int32_t i = 1; i < gElementCount; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(i, slot, block, -1, full);
    if (full) return;
    const ElementRecord& r = gElementStore[slot];
    if (r.deleted != kElementPresent || !isType(r.type)) continue;
    const int32_t s = r.refIndex;
    if (s < 1 || s > lastUsed || static_cast<size_t>(s) >= map.size() || map[static_cast<size_t>(s)] != 0) continue;
    map[static_cast<size_t>(s)] = static_cast<int16_t>(s);
    ++count;
  }
}

}  // namespace

void CollectUsedAddTechnoSlots(int16_t& count, std::vector<int16_t>& map) {
  count = 0;
  map.assign(gAddTechnoTable.size(), 0);
  CollectSlots([](int16_t t) { return t == kElAddTechnology; }, gAddTechnoCount - 1, count, map);
}

void CollectUsedTextAndTechnoSlots(int16_t& technoCount, int16_t& textCount, std::vector<int16_t>& technoMap,
                                   std::vector<int16_t>& textMap) {
  technoCount = textCount = 0;
  technoMap.assign(gTechnoTable.size(), 0);
  textMap.assign(gTextTable.size(), 0);
  CollectSlots([](int16_t t) { return t == kElTechnology; }, gTechnoCount - 1, technoCount, technoMap);
  CollectSlots(
      [](int16_t t) {
        return t == kElRichLabel || t == kElRichEngraving || t == kElStrokeLabel || t == kElStrokeEngraving ||
               t == kElStrokeLabelMulti || t == kElStrokeEngravingMulti;
      },
      gTextCount - 1, textCount, textMap);
}

void BuildSlotRenumberMap(int16_t count, std::vector<int16_t>& map) {
  if (count < 1) return;
  int16_t next = 0;
  for (size_t i = 1; i < map.size(); ++i) {
    if (map[i] == 0) continue;
    map[i] = ++next;
    if (next == count) {
      // Any further mark would exceed the count: it takes no number.
      for (size_t j = i + 1; j < map.size(); ++j) map[j] = 0;
      return;
    }
  }
}

int32_t RenumberStlTriangleRanges() {
  int64_t total = 0;
  for (int32_t i = 1; i < gElementCount; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(i, slot, block, -1, full);
    if (full) break;
    ElementRecord& r = gElementStore[slot];
    if (r.deleted != kElementPresent || r.type != kElZoneStl) continue;
    r.refIndex = r.triFirst;
    r.runSeq = r.triLast;
    r.triFirst = static_cast<int32_t>(total);
    total += static_cast<int64_t>(r.runSeq) - r.refIndex;
    r.triLast = static_cast<int32_t>(total);
    total += 1;
    gElementStore.MarkCurrentBlockChanged();
  }
  return static_cast<int32_t>(std::clamp<int64_t>(total, 0, INT32_MAX));
}

void RestoreStlTriangleRanges() {
  for (int32_t i = 1; i < gElementCount; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(i, slot, block, -1, full);
    if (full) break;
    ElementRecord& r = gElementStore[slot];
    if (r.deleted != kElementPresent || r.type != kElZoneStl) continue;
    r.triFirst = r.refIndex;
    r.triLast = r.runSeq;
    r.refIndex = 0;
    r.runSeq = 0;
    gElementStore.MarkCurrentBlockChanged();
  }
}

void UpgradeTechnoHelixFields(TechnoRecord& t) {
  t.helixOn = 0;
  t.helixRadiusPercent = 100;
  const bool pocketOrHole = t.machiningKind == 2 || t.machiningKind == 8 || t.machiningKind == 32;
  if (gHelixAutoAdd != 0 && t.targetKind == 0 && t.number < 1000 && pocketOrHole &&
      (gLatheMode == 0 || t.number != 1)) {
    t.helixOn = gHelixAutoAdd;
    t.helixRadiusPercent = gHelixRadiusPercent;
  }
  t.further134 = 0;
}

void UpgradeTechnoLatheKind(TechnoRecord& t) {
  if (t.targetKind == 0 && gLatheMode != 0 && t.number == 1) t.machiningKind = 64;
}

// ---------------------------------------------------------------- save and load

void SaveCadDrawingFile(const std::string& path, int16_t templateFlag) {
  const bool minimized = FileHooks().IsMainWindowMinimized();
  View().SetBusyPointer(true);
  gChosenSectionElement = 0;
  const bool withProgram = (gExportFlags & 1) != 0 && gProgramOutdated == 0 && templateFlag == 0;
  DrawingWriter writer(path, templateFlag, withProgram, minimized);
  writer.elementCount = CountLiveElements();
  if (!minimized) ShowProgressWindow(LoadResText(4128));
  CountUsedTextTechnoPictureRefs(writer.technoCount, writer.textCount, writer.pictureCount, writer.technoMap,
                                 writer.textMap, writer.pictureMap);
  CollectUsedAddTechnoSlots(writer.addCount, writer.addMap);
  BuildSlotRenumberMap(writer.technoCount, writer.technoMap);
  BuildSlotRenumberMap(writer.textCount, writer.textMap);
  BuildSlotRenumberMap(writer.pictureCount, writer.pictureMap);
  BuildSlotRenumberMap(writer.addCount, writer.addMap);
  writer.triangleCount = RenumberStlTriangleRanges();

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
  // Every zone gets its in-memory range back, however the save ended.
  RestoreStlTriangleRanges();

  CloseProgress(minimized);
  AddRecentFile(path, templateFlag != 0 ? static_cast<int16_t>(kRecentTemplateBase + templateFlag) : kRecentDrawing, -1);
  View().SetBusyPointer(false);
  if (runtimeError != 0) ReportRuntimeError(runtimeError);
  if (error != 0) ReportControllerError(error);
  gDrawingIsTemplate = templateFlag;
}

bool LoadCadDrawingFile(const std::string& path) {
  const bool minimized = FileHooks().IsMainWindowMinimized();
  DrawingDisplaySettings display;
  FileHooks().GetDisplaySettings(display);
  display.latheFlags = 0;
  gProgramIncluded = 0;
  gDrawingToolChangeFlag = 0;
  View().SetBusyPointer(true);
  if (!minimized) ShowProgressWindow(LoadResText(4126));
  ResetDrawingInfoTexts();
  EnsureStoresOpen();

  Outcome outcome;
  {
    DrawingReader reader(path, minimized);
    outcome = reader.Read(display);
    if (outcome != Outcome::kMalformed) reader.ApplySettings();
  }  // the file is closed here
  CloseProgress(minimized);
  if (outcome == Outcome::kMalformed) {
    ClearDrawingAfterFailedLoad();
    View().SetBusyPointer(false);
    ShowCannotLoadDrawingMessage();
    return false;
  }
  FileHooks().SetDisplaySettings(display);
  gUndoMark = std::max<int32_t>(1, gElementCount);

  int16_t sections = 1;
  if (display.hasModelSections != 0) {
    int32_t highest = 0;
    for (int32_t i = 1; i < gElementCount; ++i) {
      int16_t slot = 0, block = 0, full = 0;
      SeekElementRecord(i, slot, block, -1, full);
      if (full) break;
      if (gElementStore[slot].section > highest) {
        highest = gElementStore[slot].section;
        ++sections;
      }
    }
  }
  gNextSectionNumber = sections;
  ValidateLoadedSymbolParts();
  NormalizeLoadedTechnologies();
  gDrawingModified = 0;
  View().UpdateZeroPointTools();
  if (gLoadedFileVersion < 694) ClearElementPickLocks();
  else if (gLoadedFileVersion == 694 && gLatheMode != 0) gStockInnerRadius = 0;
  AddRecentFile(path, gDrawingIsTemplate != 0 ? static_cast<int16_t>(kRecentTemplateBase + gDrawingIsTemplate)
                                              : kRecentDrawing,
                -1);
  View().SetBusyPointer(false);
  return true;
}
