// Reader of the binary drawing version 2. Elements are converted into a
// staging list first: their fonts are known only after the texts, and a
// record that no table takes must leave nothing behind.
#include "files/legacy/drawing_v2.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/drawing_state.h"
#include "core/geometry/stroke_font_state.h"
#include "core/mode_state.h"
#include "core/records/byte_io.h"
#include "core/services/error_report.h"
#include "core/stores/record_access.h"
#include "core/stores/record_slots.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/techno_state.h"
#include "core/text/strings.h"
#include "files/binary_io.h"
#include "files/drawing_file.h"
#include "files/drawing_load.h"
#include "files/file_progress.h"
#include "files/legacy/drawing_v1.h"
#include "files/legacy/legacy_load.h"
#include "files/legacy/old_elements.h"
#include "files/legacy/old_records.h"
#include "files/state.h"
#include "platform/codepage.h"
#include "startup/state.h"

namespace {

// Loads a binary drawing that is held whole in memory, in two phases. The first walks elements,
// technologies and texts in file order and builds local lists, so that a bad value can still end
// in load.Fail() before the tables are reset. The second resets the tables, appends the staged
// elements, then technologies, texts and settings, and runs the technology pass over the filled
// table. A store that fills up in the second phase skips everything after the elements and marks
// the drawing as loaded in part, yet the load finishes as a success.
constexpr int16_t kRecentDrawing = 0;
constexpr int32_t kV2HeaderSize = 48, kV2ElementSize = 64, kV2TextSize = 128, kV2BlockSize = 128;
constexpr int16_t kSectionMapLast = 81;

// A fixed-width OEM text, whole but for what follows a NUL.
std::string OemFixedText(const uint8_t* p, size_t n) {
  // All n bytes are taken first because a text that fills its field has no NUL to stop at. The cut
  // comes before the conversion, so leftovers behind a NUL never reach it.
  std::string s(reinterpret_cast<const char*>(p), n);
  const size_t nul = s.find('\0');
  if (nul != std::string::npos) s.resize(nul);
  return OemToUtf8(s);
}

// These numbers go into the record unchanged. The others must lie in 3 to 81 and are renumbered
// through sectionMap.
bool KeptSection(int16_t s) { return s == -2000 || s == -1000 || s == 0 || s == 1 || s == 2; }

// The technology pass: every technology, in the order of slot state and key,
// takes what the one before it set and it leaves open.
void PassTechnologies() {
  std::vector<int16_t> order;
  SortTechnoIndex(order);
  TechnoRecord w;
  // w carries values from one technology to the next. These start values count where the first
  // technology leaves a field open; 63 is a mask with the six low bits set.
  w.feedWhole = 5;
  w.relaysBefore = w.relaysAfter = w.intervalRelaysBefore = w.intervalRelaysAfter = w.dosingRelays = 63;
  w.millingFlags = 1;
  w.safetyDistance = 500;
  bool first = true;
  for (size_t k = 1; k < order.size(); ++k) {
    TechnoRecord& r = gTechnoTable[static_cast<size_t>(order[k])];
    // Only the first technology in sorted order can set the safety distance, and that one value is
    // written into every record. With distances 0 and 300 both records end up with 500.
    if (first && r.safetyDistance != 0) w.safetyDistance = r.safetyDistance;
    first = false;
    // From here to zZeroShift the record's own value is taken, zero included, so nothing is
    // inherited.
    w.sortKey = r.sortKey;
    w.number = r.number;
    w.layer = r.layer;
    w.machiningKind = r.machiningKind;
    w.pathCorrection = r.pathCorrection;
    w.stopFlags = r.stopFlags;
    w.pauseBefore = r.pauseBefore;
    w.pauseAfter = r.pauseAfter;
    w.inputsBeforeOpen = r.inputsBeforeOpen;
    w.inputsBeforeClosed = r.inputsBeforeClosed;
    w.inputsAfterOpen = r.inputsAfterOpen;
    w.inputsAfterClosed = r.inputsAfterClosed;
    w.intervalOnTime = r.intervalOnTime;
    w.intervalOffTime = r.intervalOffTime;
    w.dosingWait = r.dosingWait;
    w.controlVoltage = r.controlVoltage;
    w.zZeroShift = r.zZeroShift;
    w.millingFlags = r.millingFlags != 0 ? 1 : 0;
    // An open field is marked in two ways: feed and dosing relays by 0, the lengths by -1. A depth
    // of 0 therefore counts as set and is passed on.
    if (r.feedWhole != 0) w.feedWhole = r.feedWhole;
    if (r.toolDiameter != -1) w.toolDiameter = r.toolDiameter;
    if (r.totalDepth != -1) w.totalDepth = r.totalDepth;
    if (r.partialInfeed != -1) w.partialInfeed = r.partialInfeed;
    if (r.firstStepDepth != -1) w.firstStepDepth = r.firstStepDepth;
    if (r.pocketEdge != -1) w.pocketEdge = r.pocketEdge;
    if (r.dosingRelays != 0) w.dosingRelays = r.dosingRelays;
    // The order of these two lines matters: w.relaysAfter still belongs to the previous technology
    // in the first, and the second falls back on the relaysBefore just found. If the previous one
    // ended with 5, a record with 0 and 0 gets 5 and 5, one with 3 and 0 gets 3 and 3. The
    // interval relays work the same way.
    w.relaysBefore = r.relaysBefore != 0 ? r.relaysBefore : w.relaysAfter;
    w.relaysAfter = r.relaysAfter != 0 ? r.relaysAfter : w.relaysBefore;
    w.intervalRelaysBefore = r.intervalRelaysBefore != 0 ? r.intervalRelaysBefore : w.intervalRelaysAfter;
    w.intervalRelaysAfter = r.intervalRelaysAfter != 0 ? r.intervalRelaysAfter : w.intervalRelaysBefore;
    // Rebuilt after the inheritance, so a record with feedWhole 0 that follows one with 12 gets
    // 12.0.
    w.feed = static_cast<float>(w.feedWhole);
    // The named fields go back into the slot; the others keep what the
    // conversion gave them (slot state, database record, helix words).
    r.sortKey = w.sortKey;
    r.number = w.number;
    r.layer = w.layer;
    r.feedWhole = w.feedWhole;
    r.machiningKind = w.machiningKind;
    r.pathCorrection = w.pathCorrection;
    r.relaysBefore = w.relaysBefore;
    r.relaysAfter = w.relaysAfter;
    r.stopFlags = w.stopFlags;
    r.millingFlags = w.millingFlags;
    r.pauseBefore = w.pauseBefore;
    r.pauseAfter = w.pauseAfter;
    r.inputsBeforeOpen = w.inputsBeforeOpen;
    r.inputsBeforeClosed = w.inputsBeforeClosed;
    r.inputsAfterOpen = w.inputsAfterOpen;
    r.inputsAfterClosed = w.inputsAfterClosed;
    r.intervalRelaysBefore = w.intervalRelaysBefore;
    r.intervalRelaysAfter = w.intervalRelaysAfter;
    r.intervalOnTime = w.intervalOnTime;
    r.intervalOffTime = w.intervalOffTime;
    r.dosingRelays = w.dosingRelays;
    r.dosingWait = w.dosingWait;
    r.controlVoltage = w.controlVoltage;
    r.safetyDistance = w.safetyDistance;
    r.toolDiameter = w.toolDiameter;
    r.totalDepth = w.totalDepth;
    r.partialInfeed = w.partialInfeed;
    r.firstStepDepth = w.firstStepDepth;
    r.pocketEdge = w.pocketEdge;
    r.zZeroShift = w.zZeroShift;
    r.feed = w.feed;
    r.further108 = 0;
    r.suctionRelays = 63;
    r.dosingWaitOff = 0;
    r.suctionTime = 0;
    r.suctionRetract = 0;
  }
}

}  // namespace

bool LoadCadDrawingFileV2(const std::string& path) {
  // From here on each return goes through load.Fail() or load.Finish(), which take down the
  // progress window and the busy pointer.
  LegacyLoad load(path);
  DrawingDisplaySettings& display = load.display();
  gAddTechnoCount = 1;
  // Must live until the end of the function: b, p, t and block all point into it.
  const std::string bytes = load.TakeBytes();
  const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
  if (bytes.size() < static_cast<size_t>(kV2HeaderSize)) return load.Fail();
  const int16_t word = GetI16LE(b + 4);
  const bool withBlock = GetI16LE(b + 6) != 0;
  const int32_t elements = GetI32LE(b + 8);
  const int16_t technos = GetI16LE(b + 12), texts = GetI16LE(b + 14);
  // Negative counts have to go before the sum below, which they would make smaller.
  if (elements < 0 || technos < 0 || texts < 0) return load.Fail();
  // This one check covers the record reads that follow, in 64 bits so that large counts cannot
  // overflow. With 10 elements, 2 technologies, 3 texts and the block it is 48 + 640 + 192 + 384 +
  // 128 = 1392 bytes.
  const int64_t need = kV2HeaderSize + static_cast<int64_t>(elements) * kV2ElementSize +
                       static_cast<int64_t>(technos) * kOldTechnoSize96 +
                       static_cast<int64_t>(texts) * kV2TextSize + (withBlock ? kV2BlockSize : 0);
  if (need > static_cast<int64_t>(bytes.size())) return load.Fail();

  // Elements into the staging list, their section numbers by the map.
  std::array<int16_t, kSectionMapLast + 1> sectionMap{};
  bool modelSections = false;
  std::vector<ElementRecord> staged;
  staged.reserve(static_cast<size_t>(elements));
  const uint8_t* p = b + kV2HeaderSize;
  for (int32_t e = 0; e < elements; ++e, p += kV2ElementSize) {
    const OldElementLine l = DecodeOldElementLine(p);
    // An unknown letter drops just this record, before it can touch sectionMap; the loop header
    // still moves p on.
    if (!IsKnownElementLetter(l.letter, true)) continue;
    if (!OldElementLineFits(l, true)) return load.Fail();
    if (IsOldTextLetter(l.letter) && l.style > 4) return load.Fail();
    int16_t state = 0;
    // One record with this word set is enough to make the whole drawing count as having model
    // sections.
    if (GetI16LE(p + 38) != 0) {
      state = GetI16LE(p + 40) != 0 ? -2 : -1;
      modelSections = true;
    }
    const int16_t s = GetI16LE(p + 36), n = GetI16LE(p + 46);
    int16_t section = s;
    if (!KeptSection(s)) {
      if (s < 0 || s > kSectionMapLast) return load.Fail();
      // The first two cases remember their result for s; the third takes what was remembered last,
      // or 0 if nothing was, so the file order counts. With s = 7, n = 3 and the word at 42 set, 7
      // maps to 13; a later record with s = 7 and both words 0 gets 13 too.
      if (GetI16LE(p + 42) != 0) {
        section = static_cast<int16_t>(n + 10);
        sectionMap[static_cast<size_t>(s)] = section;
      } else if (n != 0) {
        section = static_cast<int16_t>(n + 10000);
        sectionMap[static_cast<size_t>(s)] = section;
      } else {
        section = sectionMap[static_cast<size_t>(s)];
      }
    }
    ElementRecord r;
    BuildOldElementRecord(l, r, true);
    // The override comes after the mapping, so the entry made in sectionMap still holds for later
    // records.
    r.section = (state == -1 && (l.letter == 'D' || l.letter == 'E')) ? 0 : section;
    r.viewCode = state;
    r.viewFlag = GetI16LE(p + 40);
    staged.push_back(r);
  }

  // Technologies beyond the table are dropped, as the format always did.
  const uint8_t* t = b + kV2HeaderSize + static_cast<int64_t>(elements) * kV2ElementSize;
  std::vector<TechnoRecord> technoRecords;
  for (int16_t k = 0; k < technos; ++k, t += kOldTechnoSize96) {
    // Not a break: t must still pass over the dropped records, or the texts would be read from the
    // wrong place.
    if (k >= kTechnoTableLimit) continue;
    TechnoRecord r;
    ConvertTechnoRecord96(t, r);
    technoRecords.push_back(r);
  }
  std::vector<std::string> textList;
  for (int16_t k = 0; k < texts; ++k, t += kV2TextSize) {
    const int16_t n = GetI16LE(t);
    if (n < 0) return load.Fail();
    // The length word may claim more than the 126 bytes behind it in the record; 200 reads 126.
    textList.push_back(OemFixedText(t + 2, static_cast<size_t>(std::min<int16_t>(n, 126))));
  }
  const uint8_t* block = withBlock ? t : nullptr;

  // The file parsed: into the stores and globals.
  gInfoCreatedDate = OemFixedText(b + 18, 10);
  gInfoOperator = OemFixedText(b + 28, 20);
  gLoadedFileVersion = word;
  display.hasModelSections = modelSections ? -1 : 0;
  gLatheMode = 0;
  gSurfSchnittOpen = 0;
  gSectionViewState = 0;
  gStockInnerRadius = 0;
  gChosenSectionElement = 0;
  gDrawingToolChangeFlag = 0;
  // The count is also the index of the next free element, so 1 means empty.
  gElementCount = 1;
  ResetRecordTables();
  gAddTechnoCount = 1;
  std::array<int16_t, 5> fontMap = {gDefaultStrokeFont, gDefaultStrokeFont, gDefaultStrokeFont, gDefaultStrokeFont,
                                    gDefaultStrokeFont};
  if (block != nullptr) {
    // Numbers 2 to 4 take their names from the first 24 bytes of the block, 8 bytes each; number 3
    // reads at offset 8. Numbers 0 and 1 keep the default font.
    for (int i = 2; i <= 4; ++i)
      fontMap[static_cast<size_t>(i)] =
          FindStrokeFontByName(OemFixedText(block + 8 * (i - 2), 8));
  }
  const bool remapFonts = texts != 0 && gStrokeFontCount != 0;
  bool stopped = false;
  for (ElementRecord& r : staged) {
    if (gElementStoreHasRoom == 0) {
      ShowStoreFullMessage();
      stopped = true;
      break;
    }
    // The store's end first: a record it refuses leaves no marker behind.
    if (SeekElement(gElementCount) == nullptr) {
      stopped = true;
      break;
    }
    // At this point plane still holds the font number of the file, which the map turns into a
    // loaded font.
    if (remapFonts && (r.type == kElStrokeLabel || r.type == kElStrokeEngraving))
      r.plane = fontMap[static_cast<size_t>(std::clamp<int16_t>(r.plane, 0, 4))];
    ApplyOldElementMarkers(r);
    AppendElement(r);
  }
  // A full store ended the records: what came in is not the whole file.
  if (stopped) gDrawingLoadedInPart = -1;
  if (!stopped) {
    // The staging list was cut to kTechnoTableLimit, which bounds the index here.
    for (const TechnoRecord& r : technoRecords) gTechnoTable[static_cast<size_t>(gTechnoCount++)] = r;
    bool overflowReported = false;
    for (const std::string& text : textList) StoreLoadedText(text, overflowReported);
    if (block != nullptr) {
      display.gridStepTable = GetI16LE(block + 60);
      display.gridStepSection = GetI16LE(block + 62);
      display.snapStepTable = GetI16LE(block + 64);
      display.snapStepSection = GetI16LE(block + 66);
      float drawing = 1, real = 1;
      { ByteSource src(block + 68); src(drawing); src(real); }
      // A side of 0 would give no scale: it counts as 1.
      if (drawing == 0 || !std::isfinite(drawing)) drawing = 1;
      // After this both sides are finite and not 0, so the division below is defined; drawing 1
      // and real 50 give 50.
      if (real == 0 || !std::isfinite(real)) real = 1;
      gMillScaleDrawing = drawing;
      gMillScaleReal = real;
      display.drawingScale = real / drawing;
      const int16_t layer = GetI16LE(block + 86);
      if (layer >= 1 && layer <= 10) gCurrentLayer = layer;
      // The mask brings any stored number into 1 to 4: 0 gives 1, 3 gives 4, and 4 wraps round to
      // 1.
      gCurrentLineWidth = static_cast<int16_t>((GetI16LE(block + 88) & 3) + 1);
      gCurrentLineType = std::clamp<int16_t>(GetI16LE(block + 90), 1, 8);
      const int16_t f = GetI16LE(block + 92);
      // The file counts from 0 and the global from 1; a number outside 0 to 5 becomes 1.
      gMachineType = f >= 0 && f <= 5 ? static_cast<int16_t>(f + 1) : 1;
      gSectionViewState = GetI16LE(block + 94);
    }
    // Needs the filled table, because values are inherited in sorted order and not in file order.
    if (technos != 0 && gTechnoCount > 1) PassTechnologies();
  }
  gNextSectionNumber = NextSectionNumberAfterLoad(modelSections);
  // Finish() leaves the program list's state to the reader, and this one reads no program.
  gProgramOutdated = -1;
  return load.Finish(kRecentDrawing);
}
