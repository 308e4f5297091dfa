// The reader of the binary drawing versions 3 to 8.
//
// Record sections are read straight into the paged stores, as the current
// reader does; the counts are checked against the file's size first, and a
// failure later on empties the drawing again, so a broken file never stays
// half loaded under its name. The settings blocks are applied only after
// everything before them was read.
#include "files/legacy/old_binary_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/drawing_state.h"
#include "core/mode_state.h"
#include "core/records/byte_io.h"
#include "core/records/element_kinds.h"
#include "core/services/error_report.h"
#include "core/stores/record_access.h"
#include "core/stores/record_slots.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/techno_state.h"
#include "core/text/res_text.h"
#include "core/text/strings.h"
#include "core/text/text_ids.h"
#include "files/binary_io.h"
#include "files/drawing_file.h"
#include "files/drawing_load.h"
#include "files/file_hooks.h"
#include "files/file_progress.h"
#include "files/legacy/legacy_load.h"
#include "files/legacy/old_elements.h"
#include "files/legacy/old_records.h"
#include "files/state.h"
#include "platform/codepage.h"
#include "platform/richtext/rich_text_box.h"
#include "startup/state.h"

namespace {

// Reads one drawing front to back through a single open file: header, elements, texts,
// technologies, additional technologies, triangles, settings, program list. FormatOf tells which
// of these a version has and how large its records are, and the version word in the header selects
// further adjustments. Notes taken while storing elements steer how texts and technologies are
// read, and the settings block announces the program. A method returns false for a broken file,
// which empties the drawing; a full element or triangle store sets stopped_ instead, which skips
// the later sections and keeps what was read.
constexpr int16_t kRecentDrawing = 0;
constexpr int32_t kMaxAddTechnoPoints = 2047;
constexpr int16_t kCodeProbeOn = 171;
constexpr int32_t kV4TextHeaderSize = 48;
// Right margin of the rich-text conversion: 210.00 mm.
constexpr int32_t kRichTextMarginHundredths = 21000;

// What a version has.
struct Format {
  int32_t headerSize, elementSize, technoSize;
  bool addTechnos, triangles, program, points;
};

// LoadOldBinaryDrawing lets only 3 to 8 through, so the default row is version 8.
Format FormatOf(int16_t version) {
  switch (version) {
    case 3: return {50, 128, 96, false, false, false, false};
    case 4: return {50, 128, 96, false, false, false, false};
    case 5: return {50, 128, 128, false, false, true, false};
    case 6: return {128, 128, 128, true, false, true, true};
    case 7: return {128, 128, 128, true, false, true, true};
    default: return {128, 200, 192, true, true, true, true};
  }
}

// Takes the whole field first, since a text that fills it has no NUL, and cuts before converting.
std::string FixedText(const uint8_t* p, size_t n) {
  std::string s(reinterpret_cast<const char*>(p), n);
  const size_t nul = s.find('\0');
  if (nul != std::string::npos) s.resize(nul);
  return AnsiToUtf8(s);
}

class OldBinaryReader {
 public:
  OldBinaryReader(const std::string& path, int16_t version, LegacyLoad& load)
      : in_(OpenFileReadShared(path)), version_(version), f_(FormatOf(version)), load_(load) {}
  bool Read();

 private:
  bool ReadHeader();
  bool ReadElements();
  bool StoreElement(ElementRecord& r);
  bool ReadTexts();
  bool ReadTechnologies();
  bool ReadAddTechnos();
  bool ReadTriangles();
  bool ReadSettings();
  bool ReadProgram();
  void AdjustTechno96(uint8_t* b, int32_t position);
  void AdjustTechno(TechnoRecord& t) const;
  // The version word as the rules of this version compare it.
  int32_t Word() const { return version_ <= 4 ? std::abs(static_cast<int32_t>(word_)) : word_; }

  BinaryReader in_;
  int16_t version_;
  Format f_;
  LegacyLoad& load_;
  // Points to a local of Read(), so the section methods may run only from there.
  ProgressCounter* progress_ = nullptr;
  int16_t word_ = 0, blocks_ = 0, kind_ = 0;
  int32_t elements_ = 0, technos_ = 0, texts_ = 0, adds_ = 0, triangles_ = 0;
  bool stopped_ = false;
  bool textOverflowReported_ = false;
  // Slots used by the elements: rich texts (version 4) and, in files of
  // version number 350, texts and technologies.
  std::vector<bool> richText_, usedText_, usedTechno_;
  // Set by ReadSettings and used by ReadProgram: a file without a settings block loads no program.
  bool programAnnounced_ = false;
  int32_t programLast_ = -1, programPoints_ = 0;
};

// Checks all counts before the first global changes, then resets counts and tables. The section
// methods rely on these checks for their table indexes.
bool OldBinaryReader::ReadHeader() {
  std::vector<uint8_t> h(static_cast<size_t>(f_.headerSize));
  if (!in_.Read(h.data(), h.size())) return false;
  const uint8_t* b = h.data();
  word_ = GetI16LE(b + 2);
  blocks_ = GetI16LE(b + 4);
  kind_ = GetI16LE(b + 6);
  elements_ = GetI32LE(b + 8);
  technos_ = GetI32LE(b + 12);
  texts_ = GetI32LE(b + 16);
  // The two counts stay 0 in versions without these sections, so the checks and sums below hold
  // for every version.
  if (f_.addTechnos) adds_ = GetI32LE(b + 20);
  if (f_.triangles) triangles_ = GetI32LE(b + 24);
  if (elements_ < 0 || technos_ < 0 || texts_ < 0 || adds_ < 0 || triangles_ < 0 || technos_ > kTechnoTableLimit ||
      adds_ > kAddTechnoTableLimit)
    return false;
  // Only a lower bound, since the text lengths are not known yet; ReadTexts checks each one when
  // it gets there.
  const int64_t textLeast = version_ == 4 ? kV4TextHeaderSize : 4;
  // Version 5 with 100 elements, 10 texts and 5 technologies needs at least 12800 + 40 + 640 =
  // 13480 bytes after the header.
  const int64_t least = static_cast<int64_t>(elements_) * f_.elementSize + texts_ * textLeast +
                        static_cast<int64_t>(technos_) * f_.technoSize + static_cast<int64_t>(adds_) * 32 +
                        static_cast<int64_t>(triangles_) * TriangleRecord::kSize;
  if (least > in_.remaining()) return false;

  if (version_ <= 5) {
    gInfoCreatedDate = FixedText(b + 20, 10);
    gInfoOperator = FixedText(b + 30, 20);
  } else if (version_ == 6) {
    gInfoCreatedDate = FixedText(b + 98, 10);
    gInfoOperator = FixedText(b + 108, 20);
  } else {
    auto field = [&](size_t at, size_t width) { return TrimBlanks(FixedText(b + kDrawingInfoOffset + at, width)); };
    gInfoCreatedDate = field(0, 10);
    gInfoOperator = field(10, 20);
    gInfoChangedDate = field(30, 10);
    gInfoChangeOperator = field(40, 20);
    gInfoPrintDate = field(60, 10);
    if (gInfoPrintDate.empty()) gInfoPrintDate = LoadResText(texts::kPrintDateHeading);
  }

  DrawingDisplaySettings& display = load_.display();
  gElementCount = 1;
  ResetRecordTables();
  gTriangleCount = 0;
  display.hasModelSections = 0;
  gLatheMode = 0;
  gSurfSchnittOpen = 0;
  if (kind_ == kDrawingKindModelSections) display.hasModelSections = -1;
  if (kind_ == kDrawingKindLathe) {
    gLatheMode = -1;
    gStockInnerRadius = 0;
  }
  gLoadedFileVersion = word_;
  gMaxZoneId = 0;
  gMaxContourId = 0;
  // Texts and technologies count from 1 and references may be 0, so the slots must reach from 0 to
  // the count itself.
  const size_t textSlots = static_cast<size_t>(texts_) + 2, technoSlots = static_cast<size_t>(technos_) + 2;
  richText_.assign(textSlots, false);
  usedText_.assign(textSlots, false);
  usedTechno_.assign(technoSlots, false);
  return true;
}

// Checks the references, notes what later sections need, adjusts the record by the version word
// and appends it. False means a record that does not fit the file; a full store gives true with
// stopped_ set.
bool OldBinaryReader::StoreElement(ElementRecord& r) {
  // In versions 3 and 4 the sign is dropped, so -350 and 350 follow the same rules.
  const int32_t w = Word();
  const bool rule350 = version_ <= 4 && w == 350;
  // Every table reference must name an entry the file brings.
  const ElementRef ref = KindOf(r.type).ref;
  if (ref != ElementRef::kNone) {
    const int32_t inFile = ref == ElementRef::kText ? texts_ : ref == ElementRef::kTechno ? technos_
                           : ref == ElementRef::kAddTechno ? adds_ : 0;
    // The upper bound is inclusive because entries count from 1. For a kind of table not named
    // above inFile is 0, so just reference 0 passes.
    if (r.refIndex < 0 || r.refIndex > inFile) return false;
    // Such a text is in the file but gets no slot in the table, so the element loses its reference
    // and the load goes on.
    if (ref == ElementRef::kText && r.refIndex > kTextTableLimit) r.refIndex = 0;
  }
  // The triangles are read later, so the range is held against the announced count: with 100
  // triangles 0 to 99 passes, 0 to 100 does not.
  if (r.type == kElZoneStl && f_.triangles &&
      (r.triFirst < 0 || r.triFirst > r.triLast || r.triLast >= triangles_))
    return false;

  // Kinds without a table skipped the check above and may hold a negative number, which the cast
  // would turn into a huge index.
  const size_t slotRef = static_cast<size_t>(std::max(0, r.refIndex));
  // ReadTexts turns only the texts marked here into RTF, so the elements must be read before the
  // texts.
  if (version_ == 4 && (r.type == kElRichLabel || r.type == kElRichEngraving) && slotRef < richText_.size())
    richText_[slotRef] = true;
  if (rule350) {
    if ((r.type == kElRichLabel || r.type == kElRichEngraving || r.type == kElStrokeLabel ||
         r.type == kElStrokeEngraving) && slotRef < usedText_.size())
      usedText_[slotRef] = true;
    if (r.type == kElTechnology && slotRef < usedTechno_.size()) usedTechno_[slotRef] = true;
  }
  if (r.type == kElSection && gLatheMode != 0 && !rule350) {
    // INT32_MIN has no positive counterpart in 32 bits, so std::abs must not see it; a y1 of -4000
    // gives 4000.
    if (r.section == 0) gStockOuterRadius = r.y1 == INT32_MIN ? INT32_MAX : std::abs(r.y1);
    else if (r.section == 1) return true;  // not kept: the next record takes its index
  }
  if (version_ >= 5) {
    if (r.type == kElZoneRectangle || r.type == kElZoneCircle) {
      gMaxZoneId = std::max(gMaxZoneId, r.zoneId);
      if (w < 496) r.word112 = 250;
    }
    if (r.type == kElZoneSection) {
      r.color = gLayerColors[10];
      r.linePattern = FileHooks().LineDashPattern(1);
    }
  }
  if (version_ == 8) {
    if (r.type == kElZoneStl) {
      // Written as "not greater than 0" so that NaN is replaced as well.
      for (float* v : {&r.stlScaleX, &r.stlScaleY, &r.stlScaleZ})
        if (!(*v > 0.0f)) *v = 1.0f;
    }
    if (w <= 597 && TypeHasLabelHeight(r.type)) r.value104 = 600;
  }
  // Comes after the early returns, so a refused or left-out record sets no marker.
  ApplyOldElementMarkers(r);
  if (version_ >= 5) {
    // Below 497 the contour numbers are cleared and gMaxContourId stays at the 0 set in
    // ReadHeader.
    if (w < 497) {
      r.contourId = 0;
      r.contourSeq = 0;
    } else {
      gMaxContourId = std::max(gMaxContourId, r.contourId);
    }
  }
  if (!AppendElement(r)) stopped_ = true;  // the store showed its message
  return true;
}

bool OldBinaryReader::ReadElements() {
  std::vector<uint8_t> b(static_cast<size_t>(f_.elementSize));
  for (int32_t k = 0; k < elements_ && !stopped_; ++k) {
    if (gElementStoreHasRoom == 0) {
      ShowStoreFullMessage();
      stopped_ = true;
      break;
    }
    if (!in_.Read(b.data(), b.size())) return false;
    progress_->Step();
    ElementRecord r;
    // Both branches drop deleted records before StoreElement, so these take no index in the store
    // although the progress has counted them.
    if (f_.elementSize == kOldElementSize) {
      if (GetI16LE(b.data() + 86) != 0) continue;
      PutI16LE(b.data() + 8, -1);
      PutI16LE(b.data() + 10, 0);
      ConvertOldElementRecord(b.data(), r);
    } else {
      DecodeRecord(b.data(), r);
      if (r.deleted != 0) continue;
      // The display state saved in the file is not taken over.
      r.visible = -1;
      r.state = 0;
    }
    if (!StoreElement(r)) return false;
  }
  return true;
}

bool OldBinaryReader::ReadTexts() {
  std::string bytes;
  // Counts from 1 so that k matches the references noted in usedText_ and richText_.
  for (int32_t k = 1; k <= texts_; ++k) {
    uint8_t head[kV4TextHeaderSize] = {};
    int32_t n = 0;
    // Version 4 puts a 48-byte format header before each text, with the length at offset 44; the
    // others have just the length.
    if (version_ == 4) {
      if (!in_.Read(head, sizeof head)) return false;
      n = GetI32LE(head + 44);
    } else if (!in_.ReadI32(n)) {
      return false;
    }
    // Tested before the resize, so a wrong length cannot ask for more memory than the file has
    // bytes left.
    if (n < 0 || n > in_.remaining()) return false;
    bytes.resize(static_cast<size_t>(n));
    if (!in_.Read(bytes.data(), bytes.size())) return false;
    std::string text = TrimTrailingBlanks(AnsiToUtf8(bytes));
    const size_t slot = static_cast<size_t>(k);
    // An unused text is emptied but still handed on, so that the texts after it keep their
    // numbers.
    if (version_ <= 4 && Word() == 350 && !usedText_[slot]) text.clear();
    if (version_ == 4 && richText_[slot]) {
      // The box turns the plain text with the header's format into RTF.
      RichTextBox box;
      box.SetRightMargin(HundredthsMmToPixels(kRichTextMarginHundredths));
      box.SetText(text);
      // The font and alignment calls below act on the selection, so it has to be set first. n is
      // the length before trimming, so it reaches at least to the end of the text.
      box.SetSelStart(0);
      box.SetSelLength(n);
      box.SetSelFontName(TrimBlanks(FixedText(head, 32)));
      // The header holds the size in hundredths: 1250 gives 12.5.
      box.SetSelFontSize(static_cast<float>(GetI32LE(head + 40)) / 100.0f);
      box.SetSelAlignment(GetI16LE(head + 36));
      box.SetSelBold(GetI16LE(head + 32) != 0);
      box.SetSelItalic(GetI16LE(head + 34) != 0);
      text = box.TextRTF();
    }
    StoreLoadedText(text, textOverflowReported_);
    progress_->Step();
  }
  return true;
}

// Works on the raw bytes, so ConvertTechnoRecord96 sees the adjusted values. position counts from
// 1, like the references in the elements.
void OldBinaryReader::AdjustTechno96(uint8_t* b, int32_t position) {
  const int32_t w = Word();
  if (w == 350) PutI16LE(b + 76, usedTechno_[static_cast<size_t>(position)] ? 0 : 2);
  if (w < 400) PutI32LE(b + 88, -1);
  // Folds two words into one mask: the word at 18 gives bit 0, the one at 86 gives bit 1. With 5
  // and 1 the result is 3, and the word at 86 is cleared.
  if ((version_ == 3 && w < 451) || version_ == 4) {
    int16_t dir = GetI16LE(b + 18) != 0 ? 1 : 0;
    if (GetI16LE(b + 86) != 0) dir = static_cast<int16_t>(dir | 2);
    PutI16LE(b + 18, dir);
    PutI16LE(b + 86, 0);
    PutI16LE(b + 82, std::max<int16_t>(1, GetI16LE(b + 82)));
  }
}

// Called for versions 5 to 8 only, where Word() would return the same as word_. The steps add up:
// word 492 meets all three limits, 505 only the last.
void OldBinaryReader::AdjustTechno(TechnoRecord& t) const {
  const int32_t w = word_;
  if (w < 493 && t.targetKind == 2 && t.machiningKind == 1) t.machiningKind = 2;
  if (w < 494) t.feed = static_cast<float>(t.feedWhole);
  if (w < 510) {
    t.further108 = 0;
    t.suctionRelays = 63;
    t.dosingWaitOff = 0;
    t.suctionTime = 0;
    t.suctionRetract = 0;
  }
}

bool OldBinaryReader::ReadTechnologies() {
  std::vector<uint8_t> b(static_cast<size_t>(f_.technoSize));
  for (int32_t k = 1; k <= technos_; ++k) {
    if (!in_.Read(b.data(), b.size())) return false;
    // ReadHeader refused counts above kTechnoTableLimit, which bounds this index.
    TechnoRecord& t = gTechnoTable[static_cast<size_t>(gTechnoCount)];
    if (version_ <= 4) {
      AdjustTechno96(b.data(), k);
      ConvertTechnoRecord96(b.data(), t);
    } else if (version_ <= 6) {
      // Adjusted on the old record, before the conversion's upgrades.
      TechnoRecord raw;
      uint8_t full[TechnoRecord::kSize] = {};
      // Only 124 of the 128 bytes are copied; everything behind them in the full-size record stays
      // zero.
      std::memcpy(full, b.data(), 124);
      DecodeRecord(full, raw);
      AdjustTechno(raw);
      if (version_ == 5) raw.uAxisFlags = 0;
      // Back into bytes, because ConvertTechnoRecord128 takes the stored form.
      EncodeRecord(raw, full);
      ConvertTechnoRecord128(full, t);
    } else if (version_ == 7) {
      // Here the conversion runs first and the adjustment works on its result, the reverse of
      // versions 5 and 6.
      ConvertTechnoRecord128(b.data(), t);
      AdjustTechno(t);
    } else {
      DecodeRecord(b.data(), t);
      AdjustTechno(t);
      UpgradeTechnoHelixFields(t);
      UpgradeTechnoLatheKind(t);
    }
    ++gTechnoCount;
    progress_->Step();
  }
  return true;
}

bool OldBinaryReader::ReadAddTechnos() {
  for (int32_t k = 0; k < adds_; ++k) {
    if (!in_.ReadRecord(gAddTechnoTable[static_cast<size_t>(gAddTechnoCount)])) return false;
    ++gAddTechnoCount;
    progress_->Step();
  }
  return true;
}

bool OldBinaryReader::ReadTriangles() {
  for (int32_t k = 0; k < triangles_; ++k) {
    if (gTriangleStoreHasRoom == 0) {
      ShowStoreFullMessage();
      stopped_ = true;
      // A full store is no failure: the triangles read so far stay, and stopped_ makes Read() skip
      // the rest.
      return true;
    }
    TriangleRecord* t = SeekStoreRecord(gTriangleStore, gTriangleCount);
    if (t == nullptr) {
      stopped_ = true;
      return true;
    }
    if (!in_.ReadRecord(*t)) return false;
    CalcTriangleNormal(*t);
    // The record was written straight into the store's current block, so the block must be marked
    // before a later seek moves on to another one.
    gTriangleStore.MarkCurrentBlockChanged();
    ++gTriangleCount;
    progress_->Step();
  }
  return true;
}

bool OldBinaryReader::ReadSettings() {
  const bool first = version_ == 4 ? blocks_ != 0 : blocks_ >= 1;
  // Without a block the values of the new drawing stay and programAnnounced_ remains false.
  if (!first) return true;
  uint8_t b[kDrawingSettingsBlockSize];
  if (!in_.Read(b, sizeof b)) return false;
  DrawingDisplaySettings& display = load_.display();
  for (size_t i = 1; i <= 10; ++i) {
    const int16_t flags = GetI16LE(b + 2 * (i - 1));
    // From version 7 on the two low bits count. Before that the word was a plain switch: 0 gives
    // 2, anything else 3.
    gLayerFlags[i] = version_ >= 7 ? static_cast<int16_t>(flags & 3) : (flags == 0 ? 2 : 3);
    gLayerColors[i] = GetI32LE(b + 20 + 4 * (i - 1));
  }
  display.gridStepTable = GetI32LE(b + 60);
  display.gridStepSection = GetI32LE(b + 64);
  display.snapStepTable = GetI32LE(b + 68);
  display.snapStepSection = GetI32LE(b + 72);
  float drawing = 1, real = 1;
  { ByteSource src(b + 76); src(drawing); src(real); }
  gMillScaleDrawing = drawing;
  gMillScaleReal = real;
  const float scale = real / drawing;
  // A drawing side of 0 makes the float division infinite or NaN, and both end up as 1 here.
  display.drawingScale = std::isfinite(scale) && scale > 0 ? scale : 1.0f;
  // Indexes into the layer and line tables keep the new drawing's value
  // when the file's is out of range, as in the current format.
  const int16_t layer = GetI16LE(b + 84), width = GetI16LE(b + 86), type = GetI16LE(b + 88);
  if (layer >= 1 && layer <= 10) gCurrentLayer = layer;
  if (width >= 1 && width <= 4) gCurrentLineWidth = width;
  if (type >= 1 && type <= 8) gCurrentLineType = type;
  gMachineType = GetI16LE(b + 90);
  gSectionViewState = GetI16LE(b + 92);
  if (version_ >= 5) {
    gDrawingToolChangeFlag = GetI16LE(b + 94);
    // Versions 5 and 6 also need a word above 494; for later versions the two marks at 96 and 98
    // are enough.
    if ((version_ >= 7 || word_ > 494) && GetI16LE(b + 96) == -1 && GetI16LE(b + 98) == kProgramSectionMarker) {
      programAnnounced_ = true;
      // This is the last index and not a count: 0 announces one record, -1 none.
      programLast_ = GetI32LE(b + 100);
      programPoints_ = f_.points ? GetI32LE(b + 104) : 0;
    }
  }
  if (version_ >= 7 || (version_ == 5 && word_ == 595)) {
    display.latheFlags = GetI16LE(b + 110);
    // Replaces the radius that StoreElement may have taken from a section element, since the
    // settings are read later.
    gStockOuterRadius = GetI32LE(b + 112);
  } else if (version_ == 5) {
    display.latheFlags = 0;
  }
  // Version 4 stops after one block, whatever blocks_ says.
  if (version_ != 4 && blocks_ >= 2) {
    uint8_t b2[kDrawingSettingsBlockSize];
    if (!in_.Read(b2, sizeof b2)) return false;
    // Entries start at 2 and take 8 bytes each, so entry 3 lies at offsets 8 and 12.
    for (size_t i = 2; i <= 8; ++i) {
      gPcbLayerOptions[i].value1 = GetI32LE(b2 + 8 * (i - 2));
      gPcbLayerOptions[i].value2 = GetI32LE(b2 + 8 * (i - 2) + 4);
    }
  }
  return true;
}

bool OldBinaryReader::ReadProgram() {
  if (!programAnnounced_) return true;
  // Widened before the addition, so the largest 32-bit index cannot overflow; -1 gives 0 records.
  const int64_t records = static_cast<int64_t>(programLast_) + 1;
  if (records < 0 || programPoints_ < 0 || programPoints_ > kMaxAddTechnoPoints ||
      records * ProgramRecord::kSize + static_cast<int64_t>(programPoints_) * AddTechnoPointRecord::kSize >
          in_.remaining())
    return false;
  gProgramIncluded = -1;
  gProgramSpoolable = -1;
  // Raised after each complete record, so it names the last one read even when the store fills up.
  gProgramLastIndex = -1;
  if (f_.points) gAddTechnoPointCount = 1;
  ProgressCounter progress(!load_.minimized(), records);
  for (int64_t i = 0; i < records; ++i) {
    // A full store ends the list without a message; it is linked again.
    if (gProgramStoreHasRoom == 0) return true;
    ProgramRecord* r = SeekStoreRecord(gProgramStore, gProgramLastIndex + 1);
    if (r == nullptr) return true;
    if (!in_.ReadRecord(*r)) return false;
    gProgramStore.MarkCurrentBlockChanged();
    ++gProgramLastIndex;
    // One such record clears the flag for the whole list.
    if (r->code == kCodeProbeOn) gProgramSpoolable = 0;
    progress.Show(i);
  }
  for (int32_t k = 0; k < programPoints_; ++k) {
    if (!in_.ReadRecord(gAddTechnoPoints[static_cast<size_t>(gAddTechnoPointCount)])) return false;
    ++gAddTechnoPointCount;
  }
  // Reached only when every record and point was read. The earlier returns leave the -1 that
  // Read() sets just before this call.
  gProgramOutdated = 0;
  gProgramAppendIndex = gProgramLastIndex;
  return true;
}

bool OldBinaryReader::Read() {
  if (!ReadHeader()) return false;
  ProgressCounter progress(!load_.minimized(),
                           static_cast<int64_t>(elements_) + technos_ + texts_ + adds_ + triangles_);
  progress_ = &progress;
  if (!ReadElements()) return false;
  // stopped_ is tested before each section because after a stop the file position is still among
  // the unread records, and the next section would take them for its own.
  if (!stopped_ && !(ReadTexts() && ReadTechnologies())) return false;
  if (!stopped_ && f_.addTechnos && !ReadAddTechnos()) return false;
  if (!stopped_ && f_.triangles && !ReadTriangles()) return false;
  if (!stopped_ && !ReadSettings()) return false;
  gProgramOutdated = -1;
  if (!stopped_ && f_.program && !ReadProgram()) return false;
  // A full store ended the records: what came in is not the whole file.
  if (stopped_) gDrawingLoadedInPart = -1;
  return true;
}

}  // namespace

bool LoadOldBinaryDrawing(const std::string& path, int16_t version) {
  // Returns before LegacyLoad exists, so neither the drawing nor the screen is touched.
  if (version < 3 || version > 8) return false;
  LegacyLoad load(path);
  bool ok = false;
  {
    OldBinaryReader reader(path, version, load);
    ok = reader.Read();
  }  // the file is closed here
  if (!ok) return load.Fail();
  gNextSectionNumber = NextSectionNumberAfterLoad(load.display().hasModelSections != 0);
  return load.Finish(kRecentDrawing);
}
