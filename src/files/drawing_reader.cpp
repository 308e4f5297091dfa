// Reader of the current drawing file format.
#include "core/techno_state.h"
#include "files/drawing_file.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>

#include "core/drawing_state.h"
#include "core/mode_state.h"
#include "core/records/byte_io.h"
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
#include "files/drawing_load.h"
#include "files/file_hooks.h"
#include "files/file_progress.h"
#include "files/picture_files.h"
#include "files/state.h"
#include "platform/codepage.h"
#include "startup/recent_files.h"
#include "startup/state.h"

namespace {

// Recent-file kinds: a drawing, and 16 + the template flag for a template.
constexpr int16_t kRecentDrawing = 0;
constexpr int16_t kRecentTemplateBase = 16;
// Command code of a record that switches spooling off (probe on).
constexpr int16_t kCodeProbeOn = 171;
// Most additional-technology points a program list holds.
constexpr int32_t kMaxAddTechnoPoints = 2047;

// Negating INT32_MIN would overflow, so it becomes INT32_MAX.
int32_t AbsSaturated(int32_t v) { return v == INT32_MIN ? INT32_MAX : (v < 0 ? -v : v); }

// ---- What loading a record does by its type: the markers it sets, the
// values it brings, the fields it repairs. False drops the record.
using LoadFixFn = bool (*)(ElementRecord& r);

// The record is repaired in place before ReadElements appends it, so the stored element and the
// global zero point agree. The marker flag is only added: the reader never clears gMarkerFlags and
// relies on the new drawing the caller started.
bool LoadWorkZeroPoint(ElementRecord& r) {
  gMarkerFlags = static_cast<int16_t>(gMarkerFlags | KindOf(r.type).markerFlag);
  r.x1 = AbsSaturated(r.x1);
  r.y1 = AbsSaturated(r.y1);
  gWorkpieceZeroX = r.x1;
  gWorkpieceZeroY = r.y1;
  return true;
}

bool LoadUnclampPosition(ElementRecord& r) {
  gMarkerFlags = static_cast<int16_t>(gMarkerFlags | KindOf(r.type).markerFlag);
  return true;
}

// Unlike the work zero point, the reference point keeps the signs of its coordinates.
bool LoadReferencePoint(ElementRecord& r) {
  gMarkerFlags = static_cast<int16_t>(gMarkerFlags | KindOf(r.type).markerFlag);
  gReferencePointX = r.x1;
  gReferencePointY = r.y1;
  return true;
}

// In a lathe drawing section 0 brings the stock radius, and section 1 gives
// its slot to the next record.
bool LoadSection(ElementRecord& r) {
  // gLatheMode comes from the header's kind and is already set here. The radius taken from section
  // 0 lasts only when no settings block is read; otherwise ApplySettings replaces it with the
  // block's value.
  if (gLatheMode != 0) {
    if (r.section == 0) gStockOuterRadius = AbsSaturated(r.y1);
    else if (r.section == 1) return false;
  }
  return true;
}

// Tracks the highest zone number in the file, starting from the 0 that ReadHeader sets.
bool LoadZone(ElementRecord& r) {
  gMaxZoneId = std::max(gMaxZoneId, r.zoneId);
  return true;
}

bool LoadZoneSection(ElementRecord& r) {
  r.color = gLayerColors[10];
  r.linePattern = FileHooks().LineDashPattern(1);
  return true;
}

bool LoadZoneStl(ElementRecord& r) {
  // Written as a negated comparison so that NaN is caught along with zero and negative scales.
  for (float* f : {&r.stlScaleX, &r.stlScaleY, &r.stlScaleZ})
    if (!(*f > 0.0f)) *f = 1.0f;
  return true;
}

// Types without an entry keep a null pointer, which ReadElements takes as nothing to do.
std::array<LoadFixFn, kElementTypeSlots> BuildLoadFixTable() {
  std::array<LoadFixFn, kElementTypeSlots> t{};
  t[TypeSlot(kElWorkZeroPoint)] = LoadWorkZeroPoint;
  t[TypeSlot(kElUnclampPosition)] = LoadUnclampPosition;
  t[TypeSlot(kElReferencePoint)] = LoadReferencePoint;
  t[TypeSlot(kElSection)] = LoadSection;
  t[TypeSlot(kElZoneRectangle)] = LoadZone;
  t[TypeSlot(kElZoneCircle)] = LoadZone;
  t[TypeSlot(kElZoneSection)] = LoadZoneSection;
  t[TypeSlot(kElZoneStl)] = LoadZoneStl;
  return t;
}

const std::array<LoadFixFn, kElementTypeSlots> kLoadFixByType = BuildLoadFixTable();

// kStopped passes only from a step to Read, which turns it into kOk with the drawing marked as
// loaded in part. Callers of Read therefore see kOk or kMalformed.
enum class Outcome { kOk, kStopped, kMalformed };

// Serves one file: Read runs first, then either ApplySettings for a file that loaded or Refusal
// for one that did not. Records go straight into the global stores and tables while reading,
// whereas most settings wait in settings_. Since a refusal can come after many records are in, the
// caller must then empty the drawing.
class DrawingReader {
 public:
  DrawingReader(const std::string& path, bool minimized) : in_(OpenFileReadShared(path)), minimized_(minimized) {}
  // Reads the whole file into the stores; the display values come back in
  // display and the settings wait in the reader, for the caller to apply.
  Outcome Read(DrawingDisplaySettings& display);
  // Puts the settings blocks' values into their globals; only after a file
  // that loaded, so a refused file changes none of them.
  void ApplySettings();
  // What a refused file was found to be, for its message: the file cut
  // short (the part it ends in) or a part that does not hold what it must.
  std::string Refusal(const std::string& path) const;

 private:
  // How far a reference may reach: the entries the file brings, and the
  // last slot the table in memory has.
  struct RefLimits {
    // A reference above this makes the file malformed.
    int32_t inFile;
    // A reference above this, though valid in the file, is set to 0.
    int32_t inMemory;
  };
  // Technologies and additional technologies need no memory limit here, because ReadHeader refuses
  // counts beyond their tables. Texts and pictures may outnumber theirs; the surplus is dropped
  // later.
  RefLimits LimitsOf(ElementRef ref) const {
    switch (ref) {
      case ElementRef::kText: return {texts_, kTextTableLimit};
      case ElementRef::kTechno: return {technos_, INT32_MAX};
      case ElementRef::kAddTechno: return {adds_, INT32_MAX};
      case ElementRef::kPicture: return {pictures_, kMaxPictures};
      default: return {0, 0};
    }
  }
  Outcome ReadHeader();
  Outcome ReadElements();
  Outcome ReadTexts();
  Outcome ReadTables();
  Outcome ReadTriangles();
  Outcome ReadPictures();
  Outcome ReadSettings();
  Outcome ReadProgram();

  // Arrays are indexed as in the globals: layers 1 to 10 and board options 2 to 8, with the lower
  // entries left at their defaults.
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
  // Belongs to the caller of Read. It is filled in even when the file is refused later, so the
  // caller passes it on only after success.
  DrawingDisplaySettings* display_ = nullptr;
  // Points to a counter local to Read, so only the record steps that Read calls may use it.
  ProgressCounter* progress_ = nullptr;
  int16_t version_ = 0;
  int16_t blockCount_ = 0;
  int32_t elements_ = 0, technos_ = 0, texts_ = 0, adds_ = 0, triangles_ = 0, pictures_ = 0;
  // The part of the file being read (a text id), and where it went wrong.
  int32_t part_ = texts::kDrawingPartHeader;
  int64_t refusedAt_ = 0;
  // Where the parts the file announces (its header, its program's counts)
  // end at the least; 0 unless the file is shorter.
  int64_t announcedEnd_ = 0;
  // Gathered by ReadElements and needed by ReadSettings, which derives the template flag from it
  // for versions 694 and 695.
  bool elementWithoutPickLock_ = false;
  bool textOverflowReported_ = false;
  bool programAnnounced_ = false;
  int32_t programLastIndex_ = -1;
  int32_t programPoints_ = 0;
};

// The steps follow the order of the file, and later ones depend on earlier ones: elements need the
// header's counts and kind, and the settings need what the elements showed. When a store fills up,
// Read returns at once, since the file position is then in the middle of the records; settings and
// program are not read, and ApplySettings has nothing to apply.
Outcome DrawingReader::Read(DrawingDisplaySettings& display) {
  display_ = &display;
  part_ = texts::kDrawingPartHeader;
  if (Outcome o = ReadHeader(); o != Outcome::kOk) {
    refusedAt_ = in_.position();
    return o;
  }
  // The first count is widened so that the sum of the six is formed in 64 bits.
  ProgressCounter progress(!minimized_, static_cast<int64_t>(elements_) + technos_ + texts_ + adds_ +
                                            triangles_ + pictures_);
  progress_ = &progress;
  const std::pair<Outcome (DrawingReader::*)(), int32_t> steps[] = {
      {&DrawingReader::ReadElements, texts::kDrawingPartElements},
      {&DrawingReader::ReadTexts, texts::kDrawingPartTexts},
      {&DrawingReader::ReadTables, texts::kDrawingPartTables},
      {&DrawingReader::ReadTriangles, texts::kDrawingPartTriangles},
      {&DrawingReader::ReadPictures, texts::kDrawingPartPictures}};
  for (const auto& [step, part] : steps) {
    part_ = part;
    const Outcome o = (this->*step)();
    if (o == Outcome::kMalformed) {
      refusedAt_ = in_.position();
      return o;
    }
    // A full store ends the loading of records; what is in stays usable, but
    // it is not the file any more.
    if (o == Outcome::kStopped) {
      gDrawingLoadedInPart = -1;
      return Outcome::kOk;
    }
  }
  part_ = texts::kDrawingPartSettings;
  if (Outcome o = ReadSettings(); o != Outcome::kOk) {
    refusedAt_ = in_.position();
    return o;
  }
  // Marked outdated before the program is read; ReadProgram clears this only when the list and its
  // points came in whole.
  gProgramOutdated = -1;
  part_ = texts::kDrawingPartProgram;
  const Outcome o = ReadProgram();
  refusedAt_ = in_.position();
  return o;
}

std::string DrawingReader::Refusal(const std::string& path) const {
  const std::string part = LoadResText(part_);
  const std::string size = std::to_string(in_.size());
  // This case is tested first because the shortfall was found by calculation, before any read ran
  // past the end. Without it the message would fall through to the malformed one.
  if (announcedEnd_ > in_.size())
    return FormatResTextN(texts::kDrawingShorterThanAnnounced, {path, size, std::to_string(announcedEnd_)});
  // A read that ran past the end: the file was cut short.
  if (in_.failed())
    return FormatResTextN(texts::kDrawingEndsEarly, {path, size, part});
  return FormatResTextN(texts::kDrawingMalformedAt, {path, std::to_string(refusedAt_), part});
}

Outcome DrawingReader::ReadHeader() {
  uint8_t h[kDrawingHeaderSize];
  if (!in_.Read(h, sizeof h) || std::memcmp(h, kDrawingMagic, 4) != 0) return Outcome::kMalformed;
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
  // A text counts 4 bytes for its length and a picture 6, since their contents vary. Ten texts and
  // two settings blocks need at least 40 + 256 = 296 bytes, so the file must reach 128 + 296 =
  // 424. The products are 64-bit because a large count times a record size would overflow 32 bits.
  const int64_t least = static_cast<int64_t>(elements_) * ElementRecord::kSize + static_cast<int64_t>(texts_) * 4 +
                        static_cast<int64_t>(technos_) * TechnoRecord::kSize +
                        static_cast<int64_t>(adds_) * AddTechnoRecord::kSize +
                        static_cast<int64_t>(triangles_) * TriangleRecord::kSize + static_cast<int64_t>(pictures_) * 6 +
                        static_cast<int64_t>(blockCount_) * kDrawingSettingsBlockSize;
  if (least > in_.remaining()) {
    announcedEnd_ = in_.position() + least;
    return Outcome::kMalformed;
  }

  // The five information texts: characters 1-10, 11-30, 31-40, 41-60, 61-70.
  const std::string info(reinterpret_cast<const char*>(h + kDrawingInfoOffset), kDrawingInfoWidth);
  // Each field is cut out before the conversion to UTF-8: the offsets count single bytes in the
  // file, and a converted umlaut would take two and shift the fields after it.
  auto field = [&](size_t at, size_t width) { return TrimBlanks(AnsiToUtf8(info.substr(at, width))); };
  gInfoCreatedDate = field(0, 10);
  gInfoOperator = field(10, 20);
  gInfoChangedDate = field(30, 10);
  gInfoChangeOperator = field(40, 20);
  gInfoPrintDate = field(60, 10);
  if (gInfoPrintDate.empty()) gInfoPrintDate = LoadResText(texts::kPrintDateHeading);

  gElementCount = 1;
  ResetRecordTables();  // text, technology and additional-technology counters 1, room again
  gTriangleCount = 0;
  ReleaseDrawingPictures();
  display_->hasModelSections = 0;
  // Must be settled before the records are read, because the section fix-up and the technology
  // upgrades depend on gLatheMode. Kinds other than model sections and lathe leave both flags at
  // 0.
  gLatheMode = 0;
  gSurfSchnittOpen = 0;
  if (kind == kDrawingKindModelSections) display_->hasModelSections = -1;
  else if (kind == kDrawingKindLathe) gLatheMode = -1;
  gLoadedFileVersion = version_;
  gDrawingIsTemplate = 0;
  gMaxZoneId = 0;
  gMaxContourId = 0;
  return Outcome::kOk;
}

Outcome DrawingReader::ReadElements() {
  // elements_ counts the records in the file, deleted ones included. These are read to move past
  // them but not stored, so gElementCount can end up lower than announced.
  for (int32_t k = 0; k < elements_; ++k) {
    if (gElementStoreHasRoom == 0) {
      ShowStoreFullMessage();
      return Outcome::kStopped;
    }
    ElementRecord r;
    if (!in_.ReadRecord(r)) return Outcome::kMalformed;
    progress_->Step();
    if (r.deleted != kElementPresent) continue;
    // Every table reference must name an entry the file brings; one beyond
    // the table in memory finds no slot and points nowhere.
    const ElementRef ref = KindOf(r.type).ref;
    if (ref != ElementRef::kNone) {
      const RefLimits limits = LimitsOf(ref);
      // With 600 texts in the file, reference 601 refuses it, while 550 is accepted but becomes 0,
      // as the table holds only 499. A reference of 0 points nowhere and is valid.
      if (r.refIndex < 0 || r.refIndex > limits.inFile) return Outcome::kMalformed;
      if (r.refIndex > limits.inMemory) r.refIndex = 0;
    }
    // Triangles are numbered from 0, so a file with 12 of them allows a first and last index
    // within 0 to 11, first not above last.
    if (r.type == kElZoneStl && (r.triFirst < 0 || r.triFirst > r.triLast || r.triLast >= triangles_))
      return Outcome::kMalformed;
    if (r.pickLock == 0) elementWithoutPickLock_ = true;

    // Visibility and state are set afresh, whatever the file holds.
    r.visible = -1;
    r.state = 0;
    // The fix-up comes before the append, so the store receives the repaired record, and a dropped
    // record neither takes a slot nor raises gMaxContourId.
    if (const LoadFixFn fix = kLoadFixByType[TypeSlot(r.type)]; fix && !fix(r)) continue;
    gMaxContourId = std::max(gMaxContourId, r.contourId);
    if (!AppendElement(r)) return Outcome::kStopped;  // the store showed its message
  }
  return Outcome::kOk;
}

Outcome DrawingReader::ReadTexts() {
  std::string bytes;
  for (int32_t k = 0; k < texts_; ++k) {
    int32_t n = 0;
    // The length is checked against what is left of the file before the buffer is resized, so a
    // false length cannot cause a huge allocation.
    if (!in_.ReadI32(n) || n < 0 || n > in_.remaining()) return Outcome::kMalformed;
    bytes.resize(static_cast<size_t>(n));
    if (!in_.Read(bytes.data(), bytes.size())) return Outcome::kMalformed;
    // The result is ignored on purpose: when the table is full, the remaining texts must still be
    // read to reach the technologies behind them.
    StoreLoadedText(TrimTrailingBlanks(AnsiToUtf8(bytes)), textOverflowReported_);
    progress_->Step();
  }
  return Outcome::kOk;
}

Outcome DrawingReader::ReadTables() {
  for (int32_t k = 0; k < technos_; ++k) {
    // The counter starts at 1 and the header limited the count, so the last record lands at most
    // on the table's last permitted slot. Reading goes straight into that slot, and the counter
    // advances only once the record is complete.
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
    // Tested before the read, so a full store ends the loading with a message instead of taking
    // another record from the file.
    if (gTriangleStoreHasRoom == 0) {
      ShowStoreFullMessage();
      return Outcome::kStopped;
    }
    TriangleRecord t;
    if (!in_.ReadRecord(t)) return Outcome::kMalformed;
    if (!AppendTriangle(t)) return Outcome::kStopped;
    progress_->Step();
  }
  return Outcome::kOk;
}

Outcome DrawingReader::ReadPictures() {
  for (int32_t k = 0; k < pictures_; ++k) {
    int16_t err = 0;
    const int16_t before = gPictureCount;
    ExtractPictureFileFromDrawing(in_, err);
    // Only a malformed picture refuses the file. Other errors, such as a failed write, are
    // reported and end the loading, with the records read so far kept.
    if (err == kErrFileMalformed) return Outcome::kMalformed;
    if (err != 0) {
      ReportRuntimeError(err);
      return Outcome::kStopped;
    }
    // A full picture table skips the picture and goes on.
    if (gPictureCount == before) gDrawingLoadedInPart = -1;
    progress_->Step();
  }
  return Outcome::kOk;
}

Outcome DrawingReader::ReadSettings() {
  // A file without settings blocks is valid; it keeps the settings in force and has no program
  // section.
  if (blockCount_ < 1) return Outcome::kOk;
  uint8_t b[kDrawingSettingsBlockSize];
  if (!in_.Read(b, sizeof b)) return Outcome::kMalformed;
  SettingsBlock& s = settings_;
  s.read = true;
  for (int i = 1; i <= 10; ++i) {
    // Only the two lowest bits of a layer flag are taken over: 7 becomes 3.
    s.layerFlags[static_cast<size_t>(i)] = static_cast<int16_t>(GetI16LE(b + 2 * (i - 1)) & 3);
    s.layerColors[static_cast<size_t>(i)] = GetI32LE(b + 20 + 4 * (i - 1));
  }
  display_->gridStepTable = GetI32LE(b + 60);
  display_->gridStepSection = GetI32LE(b + 64);
  display_->snapStepTable = GetI32LE(b + 68);
  display_->snapStepSection = GetI32LE(b + 72);
  { ByteSource src(b + 76); src(s.millScaleDrawing); src(s.millScaleReal); }
  // The drawing scale is the quotient real / drawing, so 5 and 1 give 5. A zero divisor yields
  // infinity or NaN, which falls back to 1 together with zero and negative results.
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
  // From version 696 the block holds the flag itself. For 694 and 695 it is derived: one element
  // without a pick lock makes the file a drawing, otherwise it is a template. Below 694 it stays
  // 1.
  int16_t templateFlag = 1;
  if (version_ >= 696) templateFlag = GetI16LE(b + 108);
  else if (version_ >= 694) templateFlag = elementWithoutPickLock_ ? 0 : 1;
  s.templateFlag = templateFlag != 0 ? 1 : 0;
  // Both words must match before the two counts behind them mean anything.
  programAnnounced_ = GetI16LE(b + 96) == -1 && GetI16LE(b + 98) == kProgramSectionMarker;
  if (programAnnounced_) {
    programLastIndex_ = GetI32LE(b + 100);
    programPoints_ = GetI32LE(b + 104);
  }
  if (blockCount_ > 1) {
    uint8_t b2[kDrawingSettingsBlockSize];
    if (!in_.Read(b2, sizeof b2)) return Outcome::kMalformed;
    s.pcbRead = true;
    // Seven pairs of 4-byte values, 8 bytes apart: option 2 starts at byte 0 and option 8 at byte
    // 48.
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
  // Without a settings block the defaults in settings_ must not overwrite the globals.
  if (!s.read) return;
  gLayerFlags = s.layerFlags;
  // Copied one by one so that entry 0, which the file does not carry, keeps its value.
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
  // Widened before adding 1, so that the largest index does not overflow. An index of -1 means no
  // records and is accepted; anything lower is refused.
  const int64_t records = static_cast<int64_t>(programLastIndex_) + 1;
  if (records < 0 || programPoints_ < 0 || programPoints_ > kMaxAddTechnoPoints) return Outcome::kMalformed;
  // The announced size is checked before any program state is reset; announcedEnd_ then lets
  // Refusal name the length the file should have had.
  const int64_t needed =
      records * ProgramRecord::kSize + static_cast<int64_t>(programPoints_) * AddTechnoPointRecord::kSize;
  if (needed > in_.remaining()) {
    announcedEnd_ = in_.position() + needed;
    return Outcome::kMalformed;
  }
  gProgramSpoolable = -1;
  gProgramLastIndex = -1;
  gAddTechnoPointCount = 1;
  ProgressCounter progress(!minimized_, records);
  for (int64_t i = 0; i < records; ++i) {
    // A full store ends the list without a message; it is linked again.
    if (gProgramStoreHasRoom == 0) return Outcome::kOk;
    // The record is read directly into the store's slot, so the block must be marked changed
    // afterwards. gProgramLastIndex advances only after a complete read.
    ProgramRecord* r = SeekStoreRecord(gProgramStore, gProgramLastIndex + 1);
    if (r == nullptr) return Outcome::kOk;
    if (!in_.ReadRecord(*r)) return Outcome::kMalformed;
    gProgramStore.MarkCurrentBlockChanged();
    ++gProgramLastIndex;
    // A single record with this code anywhere in the list makes the whole program unspoolable.
    if (r->code == kCodeProbeOn) gProgramSpoolable = 0;
    progress.Show(i);
  }
  for (int32_t k = 0; k < programPoints_; ++k) {
    if (!in_.ReadRecord(gAddTechnoPoints[static_cast<size_t>(gAddTechnoPointCount)])) return Outcome::kMalformed;
    ++gAddTechnoPointCount;
  }
  // Reached only when all records and points are in. The early returns for a full store skip it,
  // so the list stays outdated.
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

// Automatic helix entry goes to kinds 2, 8 and 32 with target kind 0 and a number below 1000. In a
// lathe drawing number 1 is left out, the same one that UpgradeTechnoLatheKind turns into kind 64.
void UpgradeTechnoHelixFields(TechnoRecord& t) {
  t.helixOn = 0;
  t.helixRadiusPercent = 100;
  const bool pocketOrHole = t.machiningKind == 2 || t.machiningKind == 8 || t.machiningKind == 32;
  if (gHelixAutoAdd != 0 && t.targetKind == 0 && t.number < 1000 && pocketOrHole &&
      (gLatheMode == 0 || t.number != 1)) {
    t.helixOn = gHelixAutoAdd;
    t.helixRadiusPercent = gHelixRadiusPercent;
  }
  t.isThread = 0;
}

void UpgradeTechnoLatheKind(TechnoRecord& t) {
  if (t.targetKind == 0 && gLatheMode != 0 && t.number == 1) t.machiningKind = 64;
}

bool LoadCadDrawingFile(const std::string& path) {
  const bool minimized = FileHooks().IsMainWindowMinimized();
  // Starts from the display values in force, so those the file does not bring stay as they are.
  DrawingDisplaySettings display;
  FileHooks().GetDisplaySettings(display);
  display.latheFlags = 0;
  gProgramIncluded = 0;
  gDrawingToolChangeFlag = 0;
  gDrawingLoadedInPart = 0;
  View().SetBusyPointer(true);
  if (!minimized) ShowProgressWindow(LoadResText(texts::kLoadCadCam));
  // Neutral texts first, for a file refused before its header texts are taken over; a valid header
  // replaces all five.
  ResetDrawingInfoTexts();
  EnsureStoresOpen();

  Outcome outcome;
  std::string refusal;
  {
    DrawingReader reader(path, minimized);
    outcome = reader.Read(display);
    // Refusal needs the open file's size, position and error state, so the text is built while the
    // reader still exists.
    if (outcome != Outcome::kMalformed) reader.ApplySettings();
    else refusal = reader.Refusal(path);
  }  // the file is closed here
  CloseProgress(minimized);
  if (outcome == Outcome::kMalformed) {
    ClearDrawingAfterFailedLoad();
    View().SetBusyPointer(false);
    ShowCannotLoadDrawingMessage(refusal);
    return false;
  }
  FileHooks().SetDisplaySettings(display);
  // Set to the next free element slot, so the loaded elements lie below the mark.
  gUndoMark = std::max<int32_t>(1, gElementCount);

  gNextSectionNumber = NextSectionNumberAfterLoad(display.hasModelSections != 0);
  ValidateLoadedSymbolParts();
  NormalizeLoadedTechnologies();
  gDrawingModified = 0;
  View().UpdateZeroPointTools();
  // Pick locks from files before 694 are cleared. ApplySettings takes the inner stock radius only
  // from version 695 on, so a lathe drawing of version 694 gets 0 here instead of the previous
  // drawing's value.
  if (gLoadedFileVersion < 694) ClearElementPickLocks();
  else if (gLoadedFileVersion == 694 && gLatheMode != 0) gStockInnerRadius = 0;
  // A template flag of 1 gives kind 17.
  AddRecentFile(path, gDrawingIsTemplate != 0 ? static_cast<int16_t>(kRecentTemplateBase + gDrawingIsTemplate)
                                              : kRecentDrawing,
                -1);
  View().SetBusyPointer(false);
  return true;
}
