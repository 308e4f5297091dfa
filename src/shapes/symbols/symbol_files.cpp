// Symbol file readers and writer.
#include "shapes/symbols/symbol_files.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/mode_state.h"
#include "core/path_helpers.h"
#include "core/records/byte_io.h"
#include "core/services/error_report.h"
#include "core/services/message_services.h"
#include "core/services/ui_services.h"
#include "core/services/view_hooks.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "files/binary_io.h"
#include "files/file_hooks.h"
#include "files/legacy/old_records.h"
#include "files/legacy/state.h"
#include "files/legacy/symbol_file64.h"
#include "platform/file_system.h"

namespace {

// Reads symbol files into the symbol buffer and writes the buffer out again. The 200-byte and
// 128-byte layouts share one loader and differ in record size, decoder and the dropping of parting
// elements; a header record met on the way sets the placement globals. The writer gathers records
// block by block into a batch, counts them against a budget of free disk bytes, and replaces the
// target only with the final commit. Progress shows unless the main window is minimised, and
// Finish closes it before an error is reported.
constexpr int32_t kRecordSize = ElementRecord::kSize;
// A symbol file beyond this is no symbol file: 2 million records.
constexpr int64_t kMaxSymbolFileBytes = int64_t{400} * 1000 * 1000;
// Records encoded at once by the writer.
constexpr int32_t kWriteBatch = 256;

// floor(i * 100 / n), shown only when it changes and the window is not minimised.
class Percent {
 public:
  // A total of 0 is raised to 1 because Show divides by it.
  Percent(bool shown, int64_t total) : shown_(shown), total_(total > 0 ? total : 1) {}
  void Show(int64_t i) {
    if (!shown_) return;
    const int16_t p = static_cast<int16_t>(i * 100 / total_);
    if (p == last_) return;
    last_ = p;
    SetProgressPercent(p);
  }

 private:
  bool shown_;
  int64_t total_;
  int16_t last_ = -1;
};

// The value is widened first because INT32_MIN has no positive counterpart in 32 bits; it comes
// back as INT32_MAX.
int32_t AbsClamped(int32_t v) { return static_cast<int32_t>(std::min<int64_t>(std::llabs(int64_t{v}), INT32_MAX)); }

void TakeHeaderExtents(const ElementRecord& h) {
  gPlaceSrcX1 = gPlaceDstX1 = h.x1;
  gPlaceSrcY1 = gPlaceDstY1 = h.y1;
  gPlaceSrcX2 = gPlaceDstX2 = h.x2;
  gPlaceSrcY2 = gPlaceDstY2 = h.y2;
  gPlaceScaleX = gPlaceScaleY = 1.0f;
  // The larger distance from zero on each axis, whichever side it lies on: x from -300 to 200
  // gives 300.
  gPlaceMaxAbsX = static_cast<float>(std::max(AbsClamped(h.x1), AbsClamped(h.x2)));
  gPlaceMaxAbsY = static_cast<float>(std::max(AbsClamped(h.y1), AbsClamped(h.y2)));
}

// The whole file, or false when it cannot be read (it is then left alone).
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  BinaryReader in(OpenFileReadShared(path));
  // The size is tested before the vector grows, so an oversized file costs no memory.
  if (!in.IsOpen() || in.size() > kMaxSymbolFileBytes) return false;
  bytes.resize(static_cast<size_t>(in.size()));
  // An empty file counts as read; the caller's test for two records turns it away.
  return bytes.empty() || in.Read(bytes.data(), bytes.size());
}

// The end of a load or save: progress window closed, pointer back, the error
// reported.
void Finish(bool minimized, int16_t error) {
  if (!minimized) {
    Ui().HideProgress();
    FileHooks().EnableAndFocusMainWindow();
  }
  View().SetBusyPointer(false);
  ReportFileError(error);
}

// The loader of both layouts: recordSize bytes a record, each turned into an
// ElementRecord by decode.
template <typename Decode>
void LoadSymbolRecords(const std::string& path, int16_t& ok, int32_t recordSize, bool dropParting, Decode decode) {
  ok = 0;
  gSymbolStoreHasRoom = -1;
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) {
    ReportFileError(kErrSymbolFileShort);
    return;
  }
  // Trailing bytes that do not fill a record are ignored: 450 bytes at 200 a record give 2. Up to
  // this test the buffer's count is untouched, which is why a short file leaves the old symbol in
  // place.
  const int64_t n = static_cast<int64_t>(bytes.size()) / recordSize;
  if (n < 2) {
    ReportFileError(kErrSymbolFileShort);
    return;
  }
  if (!gSymbolStore.IsOpen()) OpenSymbolStore();
  const bool minimized = FileHooks().IsMainWindowMinimized();
  View().SetBusyPointer(true);
  if (!minimized) ShowProgressWindow(LoadResText(texts::kLoadingSymbol));
  Percent percent(!minimized, n);
  int16_t error = 0;
  // The count restarts at 1, so the file's first record, the header, lands in record 1 over the
  // old one.
  gSymbolRecordCount = 1;
  ElementRecord r;
  for (int64_t i = 0; i < n; ++i) {
    if (gSymbolStoreHasRoom == 0) {
      error = kErrSymbolStoreFull;
      ShowStoreFullMessage();
      break;
    }
    decode(bytes.data() + i * recordSize, r);
    if (r.type == kElSymbolHeader) TakeHeaderExtents(r);
    // A dropped record takes no slot in the buffer, so the records after it close up.
    if (!(dropParting && r.type == kElParting && gLatheMode == 0)) {
      r.visible = -1;
      if (!AppendStoreRecord(gSymbolStore, gSymbolRecordCount, r)) {
        error = kErrSymbolStoreFull;
        break;
      }
    }
    percent.Show(i + 1);
  }
  Finish(minimized, error);
  if (error == 0) ok = -1;
}

}  // namespace

void LoadSymbolFile200(const std::string& path, int16_t& ok) {
  LoadSymbolRecords(path, ok, kRecordSize, true, [](const uint8_t* p, ElementRecord& r) { DecodeRecord(p, r); });
}

void LoadSymbolFile128(const std::string& path, int16_t& ok) {
  LoadSymbolRecords(path, ok, kOldElementSize, false,
                    [](const uint8_t* p, ElementRecord& r) { ConvertOldElementRecord(p, r); });
}

void LoadSymbolFileAnyLayout(const std::string& path, int16_t& ok) {
  switch (DetectSymbolFileLayout(path)) {
    case 1: LoadSymbolFile128(path, ok); break;
    case 2: LoadSymbolFile200(path, ok); break;
    default: LoadSymbolFile64(path, ok); break;
  }
}

int32_t SaveSymbolFile(const std::string& path) {
  const bool minimized = FileHooks().IsMainWindowMinimized();
  View().SetBusyPointer(true);
  if (!minimized) ShowProgressWindow(LoadResText(texts::kSavingSymbol));
  // The count is one past the last record, so 5 means four records to write, the header among
  // them.
  const int32_t total = gSymbolRecordCount - 1;
  // One record's size is held back. With 1000 bytes free the budget is 800 and (800 - 1) / 200
  // lets 3 records out; with 1001 free it would be 4.
  int64_t budget = static_cast<int64_t>(GetDriveFreeBytes(path)) - kRecordSize;
  int16_t error = 0;
  int16_t systemError = 0;
  int32_t written = 0;
  SafeFileWriter file;
  if (budget <= 0) {
    error = kErrSymbolDiskFull;
  } else if (!file.Open(path)) {
    systemError = RuntimeErrorOfErrno(file.error());
  } else {
    if (total > 0 && !gSymbolStore.IsOpen()) OpenSymbolStore();
    Percent percent(!minimized, total);
    std::vector<uint8_t> batch;
    batch.reserve(static_cast<size_t>(kWriteBatch) * kRecordSize);
    // A failed write stays in systemError, so the false result ends the loop and also keeps the
    // commit from running.
    auto flush = [&] {
      if (!batch.empty() && !file.Write(batch.data(), batch.size())) systemError = RuntimeErrorOfErrno(file.error());
      batch.clear();
      return systemError == 0;
    };
    // Block by block: the records of one block are encoded at once.
    for (int32_t r = 1; r <= total;) {
      int16_t slot = 0;
      ElementRecord* rec = SeekStoreRecord(gSymbolStore, r, slot);
      if (rec == nullptr) {
        error = kErrSymbolStoreFull;
        break;
      }
      // Record k goes out only while the budget stays above 0 after it.
      const int64_t room = budget > 0 ? (budget - 1) / kRecordSize : 0;
      // A run stops at the end of the block because rec points into that block alone: with a block
      // length of 100 and slot 90, at most 10 records are encoded before the next seek.
      const int32_t limit = std::min<int32_t>({gSymbolStore.blockLength - slot, total - r + 1, kWriteBatch});
      const int32_t n = static_cast<int32_t>(std::min<int64_t>(limit, room));
      if (n > 0) {
        const size_t at = batch.size();
        batch.resize(at + static_cast<size_t>(n) * kRecordSize);
        EncodeRecords(rec, static_cast<size_t>(n), batch.data() + at);
        budget -= int64_t{n} * kRecordSize;
        written += n;
        r += n;
        percent.Show(r - 1);
      }
      // The records that still fit were encoded above and count in the return value, although the
      // file is then abandoned.
      if (room < limit) {
        error = kErrSymbolDiskFull;
        break;
      }
      // A run of up to 256 can join 255 waiting records, so the batch may reach 511 before it is
      // flushed.
      if (batch.size() >= static_cast<size_t>(kWriteBatch) * kRecordSize && !flush()) break;
    }
    // The last, partly filled batch must be written before the commit, and the commit is skipped
    // when that write fails.
    if (error == 0 && systemError == 0 && flush() && !file.Commit()) systemError = RuntimeErrorOfErrno(file.error());
    // A stopped or failed write never replaces the file that was there.
    if (error != 0 || systemError != 0) file.Abandon();
  }
  Finish(minimized, error);
  // At most one of the two errors is set: either one ends the loop, and the closing flush and
  // commit run only without an error.
  if (systemError != 0) ReportRuntimeError(systemError);
  return written;
}
