// The old symbol files of 64-byte records.
#include "files/legacy/symbol_file64.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "core/records/byte_io.h"
#include "core/services/error_report.h"
#include "core/services/message_services.h"
#include "core/services/view_hooks.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "files/binary_io.h"
#include "files/file_hooks.h"
#include "files/file_progress.h"
#include "files/legacy/old_elements.h"
#include "files/legacy/state.h"
#include "platform/file_system.h"

namespace {

// The 36-byte element line comes first; the element pass also reads three words at 36, 38 and 40.
constexpr int32_t kRecordSize = 64;
constexpr int16_t kErrSymbolFile = 45;
// Checked before the buffer is sized, so a huge file costs no memory and the record count fits an
// int32_t.
constexpr int32_t kMaxSymbolFileBytes = 64 * 1024 * 1024;
// The kinds an old symbol file may hold; the runs among them.
constexpr std::string_view kElementKinds = "acdefgijklmn";
constexpr std::string_view kRunKinds = "fijn";

// Texts and dimension letters are not among the kinds, so their records are skipped by the loader.
bool IsElementKind(uint8_t k) { return k != 0 && kElementKinds.find(static_cast<char>(k)) != std::string_view::npos; }
bool IsRunKind(uint8_t k) { return k != 0 && kRunKinds.find(static_cast<char>(k)) != std::string_view::npos; }

// Takes 64 bits so that a coordinate difference can be passed directly; an absolute value of
// 2147483648 becomes 2147483647.
int32_t AbsSaturated(int64_t v) { return static_cast<int32_t>(std::min<int64_t>(std::llabs(v), INT32_MAX)); }

// Files before version 301 keep a rectangle by its corners and the reader
// turns them into width and height; corners more than 2^31 apart are a
// damaged file, not a drawing.
template <class Record>
bool SizesFit(int32_t n, Record record, int32_t header) {
  float versionField = 0;
  { ByteSource src(record(header) + 24); src(versionField); }
  // The version is a float at byte 24 of the header. From 301 on rectangles already hold sizes; a
  // non-finite value counts as old, as it does in the loader.
  if (std::isfinite(versionField) && std::floor(static_cast<double>(versionField)) >= 301) return true;
  for (int32_t i = 0; i < n; ++i) {
    const OldElementLine l = DecodeOldElementLine(record(i));
    if (l.letter != 'k') continue;
    if (std::llabs(static_cast<int64_t>(l.x2) - l.x1) > INT32_MAX ||
        std::llabs(static_cast<int64_t>(l.y2) - l.y1) > INT32_MAX)
      return false;
  }
  return true;
}

// Turns the only part of a run just written into a line.
void CloseSingleRun(int32_t index) {
  ElementRecord* r = SeekStoreRecord(gSymbolStore, index);
  if (r == nullptr) return;
  r->type = kElLine;
  r->runSeq = 0;
  gSymbolStore.MarkCurrentBlockChanged();
}

}  // namespace

int16_t DetectSymbolFileLayout(const std::string& path) {
  // More than two records' worth of bytes must exist, which also covers the 128 bytes read below.
  if (RegularFileSize(path) <= 128) return 0;
  uint8_t b[128] = {};
  std::FILE* f = OpenFileReadShared(path);
  if (f == nullptr) return 0;
  BinaryReader in(f);
  if (!in.Read(b, sizeof b)) return 0;
  if (GetI16LE(b) != 27) return 0;
  float a = 0, c = 0;
  { ByteSource src(b + 36); src(a); src(c); }
  // Layout 1 is recognised by two equal floats of 400 at bytes 36 and 40. Otherwise equal words
  // above 596 at bytes 8 and 10 mean layout 2, and 0 means neither.
  if (a == c && a == 400.0f) return 1;
  const int16_t v8 = GetI16LE(b + 8), v10 = GetI16LE(b + 10);
  if (v8 == v10 && v8 > 596) return 2;
  return 0;
}

void LoadSymbolFile64(const std::string& path, int16_t& success) {
  // Set first so that every early return reports failure; only a complete pass sets -1 at the end.
  success = 0;
  gSymbolStoreHasRoom = -1;
  std::string bytes;
  if (std::FILE* f = OpenFileReadShared(path)) {
    BinaryReader in(f);
    if (in.size() > 0 && in.size() <= kMaxSymbolFileBytes) {
      bytes.resize(static_cast<size_t>(in.size()));
      // A short read counts as an empty file, which then fails the record count check.
      if (!in.Read(bytes.data(), bytes.size())) bytes.clear();
    }
  }
  // An incomplete record at the end is ignored: 200 bytes give 3 records.
  const int32_t n = static_cast<int32_t>(bytes.size() / kRecordSize);
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  auto record = [&](int32_t i) { return data + static_cast<size_t>(i) * kRecordSize; };
  // The whole file is checked before the buffer is touched: a header must
  // exist (placement expects it in record 1) and every colour must fit.
  int32_t header = -1;
  for (int32_t i = 0; i < n; ++i) {
    const uint8_t* p = record(i);
    // The first 'S' record becomes the header, later ones are skipped. The value -2 marks a colour
    // outside the palette and ends the search, so no header can replace it.
    if (p[0] == 'S' && header < 0) header = i;
    if (IsElementKind(p[0]) && p[2] > 15) header = -2;
    if (header == -2) break;
  }
  // Up to here the symbol records and placement values are untouched, so a refused file leaves an
  // earlier symbol in place.
  if (n < 2 || header < 0 || !SizesFit(n, record, header)) {
    ReportControllerError(kErrSymbolFile);
    return;
  }
  if (!gSymbolStore.IsOpen()) OpenSymbolStore();
  const bool minimized = FileHooks().IsMainWindowMinimized();
  View().SetBusyPointer(true);
  if (!minimized) ShowProgressWindow(LoadResText(texts::kLoadingSymbol));
  gSymbolRecordCount = 1;

  // Header pass: record 1 holds the extents, smaller x and larger y first.
  const uint8_t* s = record(header);
  const int32_t hx1 = GetI32LE(s + 8), hy1 = GetI32LE(s + 12), hx2 = GetI32LE(s + 16), hy2 = GetI32LE(s + 20);
  float versionField = 0;
  { ByteSource src(s + 24); src(versionField); }
  const double version = std::isfinite(versionField) ? std::floor(static_cast<double>(versionField)) : 0;
  bool stopped = false;
  {
    ElementRecord* head = SeekStoreRecord(gSymbolStore, 1);
    if (head == nullptr) {
      stopped = true;
    } else {
      ElementRecord h;
      h.type = kElSymbolHeader;
      h.visible = -1;
      // Corners (0, 0) and (500, 300) become x1 = 0, y1 = 300, x2 = 500, y2 = 0, whichever corner
      // the file names first.
      h.x1 = std::min(hx1, hx2);
      h.y1 = std::max(hy1, hy2);
      h.x2 = std::max(hx1, hx2);
      h.y2 = std::min(hy1, hy2);
      *head = h;
      gSymbolStore.MarkCurrentBlockChanged();
      // Source and destination start equal and the scale is 1, so the symbol begins at its stored
      // size.
      gPlaceSrcX1 = gPlaceDstX1 = h.x1;
      gPlaceSrcY1 = gPlaceDstY1 = h.y1;
      gPlaceSrcX2 = gPlaceDstX2 = h.x2;
      gPlaceSrcY2 = gPlaceDstY2 = h.y2;
      gPlaceScaleX = gPlaceScaleY = 1.0f;
      // The larger distance from zero counts, not the width: x from -2000 to 500 gives 2000.
      gPlaceMaxAbsX = static_cast<float>(std::max(AbsSaturated(h.x1), AbsSaturated(h.x2)));
      gPlaceMaxAbsY = static_cast<float>(std::max(AbsSaturated(h.y1), AbsSaturated(h.y2)));
      gSymbolRecordCount = 2;
    }
  }

  // Element pass.
  ProgressCounter progress(!minimized, n);
  // Holds the part number of the run record stored last, 0 when no run is open.
  int32_t openRun = 0;
  for (int32_t i = 0; i < n && !stopped; ++i) {
    const uint8_t* p = record(i);
    OldElementLine l = DecodeOldElementLine(p);
    // A run that stops after part 1 has no second part, so it becomes a line. After i1, i2, j1, a
    // the 'i' run stays, and 'a' turns j1 into a line. This must happen before the next append,
    // while gSymbolRecordCount - 1 is still that part.
    if (openRun == 1 && !(IsRunKind(l.letter) && l.number != 1)) CloseSingleRun(gSymbolRecordCount - 1);
    if (!IsElementKind(l.letter)) {
      openRun = 0;
      progress.Show(i + 1);
      continue;
    }
    if (gSymbolStoreHasRoom == 0) {
      stopped = true;
      break;
    }
    // Older rectangles become width and height plus two direction angles: x1 = 1000 and x2 = 400
    // give width 600 and a1 = pi. The sign is read from dx and dy before x2 and y2 are
    // overwritten.
    if (l.letter == 'k' && version < 301) {
      const int64_t dx = static_cast<int64_t>(l.x2) - l.x1, dy = static_cast<int64_t>(l.y2) - l.y1;
      l.a1 = dx < 0 ? 3.1415927f : 0.0f;
      l.a2 = dy < 0 ? 4.712389f : 1.570796f;
      l.x2 = AbsSaturated(dx);
      l.y2 = AbsSaturated(dy);
    }
    ElementRecord r;
    // The result needs no test, because each letter in kElementKinds has a row in kLetters.
    BuildOldElementRecord(l, r);
    if (!IsRunKind(l.letter)) r.runSeq = 0;
    r.section = GetI16LE(p + 36);
    r.viewCode = GetI16LE(p + 38);
    r.viewFlag = GetI16LE(p + 40);
    if (!AppendStoreRecord(gSymbolStore, gSymbolRecordCount, r)) {
      stopped = true;
      break;
    }
    openRun = IsRunKind(l.letter) ? l.number : 0;
    progress.Show(i + 1);
  }
  // The loop closes a single part only when another record follows, so one at the end of the file
  // is handled here.
  if (!stopped && openRun == 1) CloseSingleRun(gSymbolRecordCount - 1);
  if (!minimized) CloseProgress(minimized);
  View().SetBusyPointer(false);
  // After a stop, success stays 0, though records stored until then remain in the buffer.
  if (!stopped) success = -1;
}
