// The load framework of the drawing readers.
#include "files/drawing_load.h"

#include <cstdlib>

#include "core/drawing_state.h"
#include "core/mode_state.h"
#include "core/records/byte_io.h"
#include "core/services/ui_services.h"
#include "core/services/view_hooks.h"
#include "core/stores/record_access.h"
#include "core/stores/record_slots.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/techno_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "files/binary_io.h"
#include "files/file_hooks.h"
#include "files/state.h"

namespace {

constexpr uint8_t kOldMagic = 0x1A;

// Reads up to n bytes from the start of the file into a buffer of n bytes;
// what the file does not hold stays 0.
std::vector<uint8_t> ReadHead(const std::string& path, size_t n) {
  std::vector<uint8_t> bytes(n, 0);
  if (std::FILE* f = OpenFileReadShared(path)) {
    size_t got = std::fread(bytes.data(), 1, n, f);
    (void)got;
    std::fclose(f);
  }
  return bytes;
}

std::string ErrorTitle() { return FormatResText1(texts::kErrorTitle, kProductName); }

}  // namespace

int16_t DetectDrawingFileVersion(const std::string& path) {
  // The tests run from the most specific mark down. Four 1A bytes must be tested first: the
  // two-byte test would match them too, take bytes 2 and 3 as the word 6682 and answer 8 instead
  // of 2.
  std::vector<uint8_t> b = ReadHead(path, 48);
  if (b[0] == kOldMagic && b[1] == kOldMagic && b[2] == kOldMagic && b[3] == kOldMagic) return 2;
  if (b[0] == kOldMagic && b[1] == kOldMagic) {
    b = ReadHead(path, 50);
    // w is the signed version word and m its magnitude, widened to 32 bits first so that -32768
    // has a positive counterpart. From 490 up the sign plays no part; below that, -300 gives 4 and
    // 300 gives 3. 595 must be tested before the 590 range, or it would come out as version 6.
    const int16_t w = GetI16LE(&b[2]);
    const int32_t m = std::abs(static_cast<int32_t>(w));
    const int16_t x = GetI16LE(&b[6]);
    if (m > 596) return 8;
    if (m == 596) return 7;
    if (m == 595) return 5;
    if (m >= 590) return 6;
    if (m >= 490) return x == -1 ? -5 : 5;
    if (w < 0) return x == -1 ? -4 : 4;
    return x == -1 ? -3 : 3;
  }
  // Whatever carries no known mark counts as keyword text, an empty file included.
  b = ReadHead(path, 128);
  if (b[0] == 0x1A && b[1] == 0x46 && b[2] == 0x4F && b[3] == 0x45)
    return GetI16LE(&b[6]) > kCurrentDrawingVersion ? kDrawingVersionNewer : 9;
  return 1;
}

void ResetDrawingInfoTexts() {
  gInfoOperator = LoadResText(texts::kPrintEditorHeading);
  gInfoCreatedDate = TodayShortDate();
  gInfoChangeOperator = LoadResText(texts::kPrintLastChangeHeading);
  gInfoChangedDate = TodayShortDate();
  gInfoPrintDate = LoadResText(texts::kPrintDateHeading);
}

void AdvanceTextCount() {
  // gTextCount is the next free slot: with all 499 slots in use it stands at
  // 500, so every stored text stays inside the used range and is saved again.
  if (gTextCount <= kTextTableLimit) ++gTextCount;
  if (gTextCount > kTextTableLimit) gTextTableHasRoom = 0;
}

bool StoreLoadedText(const std::string& text, bool& overflowReported) {
  if (gTextCount > kTextTableLimit || gTextTableHasRoom == 0) {
    gTextTableHasRoom = 0;
    gDrawingLoadedInPart = -1;
    if (!overflowReported) {
      overflowReported = true;
      ShowMessageBox(LoadResText(texts::kTextStoreFull), kMbOk | kMbIconStop, ErrorTitle());
    }
    return false;
  }
  // Growing the table to its full length at the first stored text lets the write below index it
  // directly.
  if (gTextTable.size() <= static_cast<size_t>(kTextTableLastIndex))
    gTextTable.resize(static_cast<size_t>(kTextTableLastIndex) + 1);
  gTextTable[static_cast<size_t>(gTextCount)] = text;
  AdvanceTextCount();
  return true;
}

// base is the slot before a run's first part, so slot minus counter must equal it throughout the
// run, while expected catches a skipped part. With part 1 in slot 5, base is 4: slot 6 with 2
// passes, slot 7 with 4 is cleared (7 - 4 = 3), and slot 8 with 4 fits base but not the expected
// 3, so it is cleared too. After such a break the rest of the run goes, until a 0 or a new 1.
void RepairSymbolPartCounters() {
  bool inside = false;
  int32_t base = 0;
  int32_t expected = 0;
  for (int32_t j = 1; j < gElementCount; ++j) {
    ElementRecord* r = SeekElement(j);
    if (r == nullptr) return;
    const int32_t v = r->groupSeq;
    auto clear = [&] {
      if (r->groupSeq != 0) gElementStore.MarkCurrentBlockChanged();
      r->groupSeq = 0;
    };
    if (v == 0) {
      inside = false;
    } else if (v == 1) {
      inside = true;
      base = j - 1;
      expected = 2;
    } else if (!inside) {
      clear();
    } else {
      if (static_cast<int64_t>(j) - v != base) clear();
      if (r->groupSeq != expected) clear();
      else ++expected;
    }
  }
}

void ValidateLoadedSymbolParts() { RepairSymbolPartCounters(); }

int16_t NextSectionNumberAfterLoad(bool hasModelSections) {
  int16_t sections = 1;
  if (!hasModelSections) return sections;
  // Sections 0, 1, 1, 2 in store order raise the result from 1 to 2 and then to 3; a repeated or
  // lower number adds nothing.
  int32_t highest = 0;
  for (int32_t i = 1; i < gElementCount; ++i) {
    const ElementRecord* r = SeekElement(i);
    if (r == nullptr) break;
    if (r->section > highest) {
      highest = r->section;
      ++sections;
    }
  }
  return sections;
}

// The technology with the lowest sort key decides, the first one on a tie. Keys 20, 10, 10 with
// distances 300, 400, 700 give 400 to all three.
void NormalizeLoadedTechnologies() {
  const int32_t last = std::min<int32_t>(gTechnoCount - 1, static_cast<int32_t>(gTechnoTable.size()) - 1);
  int32_t common = 0;
  int16_t bestKey = 32000;
  for (int32_t i = 1; i <= last; ++i) {
    const TechnoRecord& t = gTechnoTable[static_cast<size_t>(i)];
    if (t.sortKey < bestKey) {
      bestKey = t.sortKey;
      common = t.safetyDistance;
    }
  }
  // Also covers an empty technology list and keys of 32000 or more, where no distance was picked.
  if (common <= 0) common = 500;
  for (int32_t i = 1; i <= last; ++i) gTechnoTable[static_cast<size_t>(i)].safetyDistance = common;
  ConvertTechnoRelayMasks();
}

// Run this once per load, after the version and lathe mode are set: the conversions are not
// repeatable. A switch mask of 5 becomes 162, and a second pass would turn that into 145.
void ConvertTechnoRelayMasks() {
  const int32_t last = std::min<int32_t>(gTechnoCount - 1, static_cast<int32_t>(gTechnoTable.size()) - 1);
  if (gLoadedFileVersion < kCurrentDrawingVersion) {
    for (int32_t i = 1; i <= last; ++i) {
      TechnoRecord& t = gTechnoTable[static_cast<size_t>(i)];
      t.intervalRelaysAfter = ConvertOldRelayMask(t.intervalRelaysAfter);
      t.intervalRelaysBefore = ConvertOldRelayMask(t.intervalRelaysBefore);
      t.dosingRelays = ConvertOldRelayMask(t.dosingRelays);
      t.suctionRelays = ConvertOldRelayMask(t.suctionRelays);
      t.relaysAfter = ConvertOldSwitchRelayMask(t.relaysAfter);
      t.relaysBefore = ConvertOldSwitchRelayMask(t.relaysBefore);
    }
  }
  const int16_t v = gLoadedFileVersion;
  // Bit 64 is switched on for lathe drawings of any version and for other drawings below 600,
  // except 511 and 590.
  if (gLatheMode != 0 || (v != 511 && v != 590 && v < 600)) {
    for (int32_t i = 1; i <= last; ++i) {
      TechnoRecord& t = gTechnoTable[static_cast<size_t>(i)];
      t.relaysBefore = static_cast<int16_t>(t.relaysBefore | 64);
      t.relaysAfter = static_cast<int16_t>(t.relaysAfter | 64);
    }
  }
}

// Bit 0 moves to bit 5, the higher bits move down one place, and bits 6 and 7 are switched on: 5
// becomes 2 + 32 + 192 = 226.
int16_t ConvertOldRelayMask(int16_t mask) {
  const int32_t m = mask;
  return static_cast<int16_t>(m / 2 + (m & 1) * 32 + 192);
}

// Here only the low six bits rotate and bit 6 keeps its old state: 5 becomes 2 + 32 + 128 = 162,
// while 69 (5 with bit 6) becomes 226.
int16_t ConvertOldSwitchRelayMask(int16_t mask) {
  const int32_t m = mask;
  return static_cast<int16_t>((m & 63) / 2 + (m & 1) * 32 + (m & 64) + 128);
}

void RefreshViewAfterLoad() {
  DrawingFileHooks& h = FileHooks();
  View().SetBusyPointer(true);
  h.SetWorkAreaByMachineType();
  h.InitDrawFrameFullView();
  h.ShowDrawFrame();
  h.RefreshLayerChecks();
  h.ShowCurrentLineStyle();
  h.ShowCurrentLayer();
  h.SetupLatheModeMenus();
  h.RelayoutDrawFrame();
  h.ProcessPendingEvents();
  h.DrawCursorCross();
  h.FocusDrawFrame();
  View().SetBusyPointer(false);
  h.EnableCadModeMenuTools();
  const int16_t mode = h.MainWindowMode();
  // True when the current mode has no bit outside the no-edit mask. With mask 6, mode 4 disables
  // the frame and mode 5 does not.
  if ((mode & h.NoEditModes()) == mode) h.SetDrawFrameEnabled(false);
}

void ShowCannotLoadDrawingMessage(const std::string& why) {
  ShowMessageBox(why.empty() ? LoadResText(texts::kFileCannotBeLoaded) : why, kMbOk | kMbIconExclamation,
                 ErrorTitle());
}

void ShowCannotLoadFileMessage(const std::string& path) {
  ShowMessageBox(FormatResText1(texts::kCannotLoadNamedFile, path), kMbOk | kMbIconExclamation, ErrorTitle());
}

void ShowDrawingLoadedInPartMessage(const std::string& cause, bool loaded) {
  if (!loaded) {
    ShowMessageBox(cause, kMbOk | kMbIconStop, ErrorTitle());
    return;
  }
  const std::string text = LoadResText(texts::kLoadedInPart);
  ShowMessageBox(cause.empty() ? text : cause + "\n\n" + text, kMbOk | kMbIconExclamation, ErrorTitle());
}

void ShowNewerVersionMessage() {
  ShowMessageBox(LoadResText(texts::kFileFromNewerVersion), kMbOk | kMbIconExclamation, ErrorTitle());
}

// A refused file may already have put records into the stores and values into the globals, so
// everything is set back here and not just what the failing part touched. Elements count from slot
// 1, hence gElementCount 1 for none; triangles count from 0, and a program list whose last index
// is -1 is empty.
void ClearDrawingAfterFailedLoad() {
  OpenElementStore();
  OpenProgramStore();
  OpenTriangleStore();
  ResetRecordTables();
  ReleaseDrawingPictures();
  gElementCount = 1;
  gDeletedElementCount = 0;
  gTriangleCount = 0;
  gUndoMark = 1;
  gMarkerFlags = 0;
  gWorkpieceZeroX = gWorkpieceZeroY = 0;
  gReferencePointX = gReferencePointY = 0;
  gLatheMode = 0;
  gSurfSchnittOpen = 0;
  DrawingDisplaySettings display;
  FileHooks().GetDisplaySettings(display);
  display.hasModelSections = 0;
  FileHooks().SetDisplaySettings(display);
  gProgramIncluded = 0;
  gProgramLastIndex = -1;
  gProgramAppendIndex = 0;
  gLoadedFileVersion = kCurrentDrawingVersion;
  gDrawingLoadedInPart = 0;
  gDrawingIsTemplate = 0;
  gMaxZoneId = 0;
  gMaxContourId = 0;
  gNextSectionNumber = 1;
  gDrawingModified = 0;
  gProgramOutdated = -1;
  FileHooks().StartNewDrawing();
  // After the main window's new drawing, which clears the operator: the
  // empty drawing counts as new, as after the new-drawing command.
  ResetDrawingInfoTexts();
}
