// The program-list file reader: header, the count line, one comma-separated
// line per record. The file is read whole into a buffer and split there.
#include "machine/run/program_list_reader.h"

#include <cstdio>
#include <limits>
#include <string_view>
#include <vector>

#include "core/path_helpers.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/text/number_format.h"
#include "startup/state.h"

namespace {

constexpr int16_t kErrBadFile = 45;
constexpr int16_t kErrListFull = 81;
constexpr int16_t kErrExtension = 110;
constexpr int16_t kErrMissing = 168;

// Appends to bytes without clearing it, so the caller passes an empty string. fread returns 0 at
// the end of the file and on an error alike; ferror tells them apart and has to be asked before
// fclose.
bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  char buffer[65536];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  const bool ok = std::ferror(f) == 0;
  std::fclose(f);
  return ok;
}

// Lines of a buffer, ends CR LF or LF.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  // The line is a view into the buffer, which must outlive it. Empty lines in the middle are
  // returned, but a line end at the very end of the buffer yields no further line.
  bool Next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) end = text_.size();
    line = text_.substr(pos_, end - pos_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos_ = end + 1;
    return true;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

// A field as a number rounded to a whole one, halves to even.
double FieldValue(std::string_view field) { return RoundHalfEven(ValNumber(std::string(field))); }

template <class T>
bool Store(double v, T& field) {
  // The range is checked while the value is still a double, because casting a value that does not
  // fit is undefined. An int16_t field refuses 40000.
  if (v < static_cast<double>(std::numeric_limits<T>::min()) || v > static_cast<double>(std::numeric_limits<T>::max()))
    return false;  // a hand-edited value beyond its field
  field = static_cast<T>(v);
  return true;
}

// Fields 2 to 15 of a record line into rec; false for a bad line.
bool ParseRecordLine(std::string_view line, ProgramRecord& rec) {
  // The fields count from 0 here; field 0 is stepped over and its slot stays unused. stepNo is not
  // written, so the value the caller set before the call remains.
  double v[15] = {};
  size_t pos = 0;
  for (int i = 0; i < 15; ++i) {
    std::string_view field;
    if (i < 14) {
      const size_t comma = line.find(',', pos);
      if (comma == std::string_view::npos) return false;
      field = line.substr(pos, comma - pos);
      pos = comma + 1;
      // An empty field counts as blank too, so two commas in a row make the line bad. The last
      // field is not checked this way and takes the whole rest of the line.
      if (i >= 1 && field.find_first_not_of(' ') == std::string_view::npos) return false;
    } else {
      field = line.substr(pos);
    }
    if (i >= 1) v[i] = FieldValue(field);
  }
  return Store(v[1], rec.code) && Store(v[2], rec.axisMask) && Store(v[3], rec.param1) && Store(v[4], rec.param2) &&
         Store(v[5], rec.param3) && Store(v[6], rec.param4) && Store(v[7], rec.x) && Store(v[8], rec.y) &&
         Store(v[9], rec.z) && Store(v[10], rec.u) && Store(v[11], rec.value44) && Store(v[12], rec.value48) &&
         Store(v[13], rec.value52) && Store(v[14], rec.value56);
}

bool IsSkippedCode(int16_t code) { return IsProgramListTextOnlyCode(code) || code == 400; }

// Gives 0 with slot ready for gProgramStore, or 81 when the index has no record or the store has
// no room.
int16_t SeekForWriting(int32_t index, int16_t& slot) {
  return (SeekStoreRecord(gProgramStore, index, slot) == nullptr || gProgramStoreHasRoom == 0) ? kErrListFull : 0;
}

}  // namespace

// recordIndex is assigned only at the very end, so after an error the caller still has the index
// it passed in, even though records may already be stored from there on.
void ReadProgramListFile(const std::string& name, int32_t lineNo, int32_t& recordIndex, int16_t& err) {
  std::string path = name;
  if (path.find('/') == std::string::npos) path = AddTrailingBackslash(gListFolder) + name;
  const std::string fileName = GetFileNamePart(path);
  // Only the file's own name is tested, so a dot in a folder name does not pass for an extension.
  if (StripFileExtension(fileName) == fileName) {
    path += ".cnc";
  } else {
    std::string tail = path.size() >= 4 ? path.substr(path.size() - 4) : path;
    for (char& c : tail)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (tail != ".CNC") {
      err = kErrExtension;
      return;
    }
  }
  std::string bytes;
  if (DoesFileExist(path) == 0 || !ReadWholeFile(path, bytes)) {
    err = kErrMissing;
    return;
  }
  Lines lines(bytes);
  std::string_view line;
  // The first line is read and dropped; the second is the count line, whose number stands after
  // its first blank.
  if (!lines.Next(line) || !lines.Next(line)) {
    err = kErrBadFile;
    return;
  }
  const size_t blank = line.find(' ');
  const double count = blank == std::string_view::npos ? 0 : WholePart(ValNumber(std::string(line.substr(blank))));
  // The upper bound also keeps the cast to int32_t and the size of the landing table in range.
  if (count < 1 || count > kMaxProgramListFileRecords) {
    err = kErrBadFile;
    return;
  }
  for (int i = 3; i <= 6; ++i)
    if (!lines.Next(line)) {
      err = kErrBadFile;
      return;
    }
  const int32_t n = static_cast<int32_t>(count);
  const int32_t first = recordIndex;
  // Where each record of the file lands (a skipped one: where the next kept
  // one lands), and the jumps and calls whose targets are file indexes.
  std::vector<int32_t> landing(static_cast<size_t>(n) + 1);
  std::vector<int32_t> jumps;
  int32_t r = first;
  // The count is the index of the last record, so a count of 3 means four record lines, 0 to 3.
  for (int32_t i = 0; i <= n; ++i) {
    if (!lines.Next(line)) {
      err = kErrBadFile;
      return;
    }
    int16_t slot = 0;
    if ((err = SeekForWriting(r, slot)) != 0) return;
    ProgramRecord rec;
    rec.stepNo = lineNo;
    if (!ParseRecordLine(line, rec)) {
      err = kErrBadFile;
      return;
    }
    gProgramStore[slot] = rec;
    // The mark goes to the block that is current, so it has to be set before the next seek.
    gProgramStore.MarkCurrentBlockChanged();
    // With first at 10 and record 1 skipped, records 0 to 3 land at 10, 11, 11 and 12; a jump to
    // record 1 then leads to 11, where record 2 stands.
    landing[static_cast<size_t>(i)] = r;
    // r stays where it is, so the next record overwrites the skipped one.
    if (IsSkippedCode(rec.code)) continue;
    if (rec.code == kCmdJump || rec.code == kCmdCall) jumps.push_back(r);
    ++r;
  }
  // Done in a second pass because a jump may lead forward to a record whose landing place was not
  // yet known when the jump was read.
  for (int32_t at : jumps) {
    int16_t slot = 0;
    if ((err = SeekForWriting(at, slot)) != 0) return;
    ProgramRecord& rec = gProgramStore[slot];
    // Checked before x is used as an index into landing, which holds n + 1 entries.
    if (rec.x < 0 || rec.x > n) {
      err = kErrBadFile;
      return;
    }
    rec.x = landing[static_cast<size_t>(rec.x)];
    gProgramStore.MarkCurrentBlockChanged();
  }
  r = r - 1;
  // When all records were skipped, r is now first - 1, and the record there belongs to the list
  // compiled before; it must not be taken for this file's end record.
  if (r >= first) {
    int16_t slot = 0;
    if ((err = SeekForWriting(r, slot)) != 0) return;
    if (gProgramStore[slot].code == kCmdReturn) r = r - 1;
  }
  recordIndex = r;
}
