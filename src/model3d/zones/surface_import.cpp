// The surface point-file import.
#include "model3d/zones/surface_import.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "cam/geometry/element_edit.h"
#include "core/drawing_state.h"
#include "core/services/error_report.h"
#include "core/services/message_services.h"
#include "core/services/status_bar.h"
#include "core/services/ui_services.h"
#include "core/services/view_hooks.h"
#include "core/stores/store_state.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/state.h"
#include "drawing/state.h"
#include "files/binary_io.h"
#include "files/file_hooks.h"
#include "files/file_progress.h"
#include "files/state.h"
#include "model3d/zones/surface_state.h"
#include "platform/c_numbers.h"
#include "platform/codepage.h"
#include "startup/state.h"

namespace {

// An empty or damaged file ("Datei zu kurz oder fehlerhaft.").
constexpr int16_t kErrEmptyFile = 45;
constexpr int16_t kErrNoSizeAcross = 172;
// The store was full and the seek has told the user already.
constexpr int16_t kErrStoreFullTold = -2;
constexpr int16_t kZoneGridResolution = 250;
constexpr float kHalfPi = 1.570796f;
constexpr float kThreeHalfPi = 4.712389f;

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// The number a field begins with ("7mm" gives 7), in 1/100 mm rounded half
// up: 0 and the value, 1 for a field that begins with no number (its value
// is 0), 2 for a value beyond 32 bits.
int LeadingFieldValue(std::string_view field, int32_t& out) {
  out = 0;
  field = Trim(field);
  // Digits, not "inf" or "nan": a word is no coordinate.
  const size_t lead = !field.empty() && (field.front() == '+' || field.front() == '-') ? 1 : 0;
  if (field.size() <= lead || !(std::isdigit(static_cast<unsigned char>(field[lead])) || field[lead] == '.')) return 1;
  double v = 0;
  if (ReadCNumber(field, v) == 0) return 1;
  const double hundredths = std::floor(v * 100.0 + 0.5);
  if (!(hundredths >= std::numeric_limits<int32_t>::min() && hundredths <= std::numeric_limits<int32_t>::max()))
    return 2;
  out = static_cast<int32_t>(hundredths);
  return 0;
}

// True when every span of the points read fits 32 bits, so that moving them
// to the origin and measuring the zone cannot overflow.
bool SpansFit(int32_t count) {
  if (count == 0) return true;
  int64_t lo[3], hi[3];
  for (int a = 0; a < 3; ++a) lo[a] = std::numeric_limits<int64_t>::max(), hi[a] = std::numeric_limits<int64_t>::min();
  for (int32_t i = 0; i < count; ++i) {
    const SurfacePointRecord& p = gSurfacePoints[static_cast<size_t>(i)];
    const int32_t v[3] = {p.x, p.y, p.z};
    for (int a = 0; a < 3; ++a) lo[a] = std::min<int64_t>(lo[a], v[a]), hi[a] = std::max<int64_t>(hi[a], v[a]);
  }
  for (int a = 0; a < 3; ++a)
    if (hi[a] - lo[a] > std::numeric_limits<int32_t>::max()) return false;
  return true;
}

// Lines of a file read in large blocks; CR LF, a lone CR and a lone LF each
// end one line, so empty lines come through as lines; a last line without
// its line end is a line too.
class PointLineReader {
 public:
  explicit PointLineReader(std::FILE* f) : f_(f), buffer_(1 << 20) {}
  bool Next(std::string& line) {
    line.clear();
    bool any = false;
    for (;;) {
      if (begin_ == end_ && !Fill()) return any;
      if (skipLf_) {
        skipLf_ = false;
        if (buffer_[begin_] == '\n') {
          ++begin_;
          ++consumed_;
          continue;
        }
      }
      any = true;
      const char* start = buffer_.data() + begin_;
      const size_t n = end_ - begin_;
      size_t i = 0;
      while (i < n && start[i] != '\r' && start[i] != '\n') ++i;
      line.append(start, i);
      if (i < n) {
        skipLf_ = start[i] == '\r';
        begin_ += i + 1;
        consumed_ += static_cast<int64_t>(i + 1);
        return true;
      }
      begin_ = end_;
      consumed_ += static_cast<int64_t>(n);
    }
  }
  int64_t consumed() const { return consumed_; }
  bool failed() const { return failed_; }

 private:
  bool Fill() {
    if (eof_) return false;
    const size_t got = std::fread(buffer_.data(), 1, buffer_.size(), f_);
    begin_ = 0;
    end_ = got;
    if (got == 0) {
      eof_ = true;
      failed_ = std::ferror(f_) != 0;
    }
    return got != 0;
  }

  std::FILE* f_;
  std::vector<char> buffer_;
  size_t begin_ = 0, end_ = 0;
  int64_t consumed_ = 0;
  bool skipLf_ = false, eof_ = false, failed_ = false;
};

struct FileCloser {
  std::FILE* f;
  ~FileCloser() {
    if (f) std::fclose(f);
  }
};

bool HasHighBytes(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

int64_t FileLengthOf(std::FILE* f) {
  if (std::fseek(f, 0, SEEK_END) != 0) return -1;
  const long n = std::ftell(f);
  std::fseek(f, 0, SEEK_SET);
  return n;
}

// A new element from the blank record with what every element of the
// import shares.
ElementRecord ImportElement(int16_t type, int16_t layer, int32_t zoneId) {
  ElementRecord e = gBlankElement;
  e.type = type;
  e.layer = layer;
  e.color = gLayerColors[static_cast<size_t>(layer)];
  e.lineWidth = 1;
  e.viewCode = gSectionState1;
  e.viewFlag = gSectionState2;
  e.visible = -1;
  e.zoneId = zoneId;
  return e;
}

// Appends e; error -1 when the store has no room, kErrStoreFullTold when
// the seek could not grow it.
bool AppendImported(const ElementRecord& e, int16_t& error) {
  if (gElementStoreHasRoom == 0) {
    error = -1;
    return false;
  }
  int16_t seekError = 0;
  if (!AppendElement(e, seekError)) {
    error = kErrStoreFullTold;
    return false;
  }
  return true;
}

int32_t KeyOf(const SurfacePointRecord& p, bool alongY) { return alongY ? p.x : p.y; }

void WidenBounds(SurfacePointBounds& b, const SurfacePointRecord& p) {
  b.maxX = std::max(b.maxX, p.x);
  b.maxY = std::max(b.maxY, p.y);
  b.maxZ = std::max(b.maxZ, p.z);
  b.minX = std::min(b.minX, p.x);
  b.minY = std::min(b.minY, p.y);
  b.minZ = std::min(b.minZ, p.z);
}

int32_t AbsDifference(int32_t a, int32_t b) {
  return static_cast<int32_t>(std::min<int64_t>(std::llabs(static_cast<int64_t>(a) - b), 2147483647));
}

}  // namespace

std::string SurfImportPromptText() {
  return LoadResText(texts::kOnlyOneSection) + "\r\n\r\n" +
         LoadResText(gSurfImportAlongY == 0 ? texts::kSizeInY : texts::kSizeInX);
}

int32_t SurfImportSizeOfEntry(double millimetres) {
  // The float's own error must not cut 12.35 down to 1234.
  const double hundredths = std::floor(millimetres * 100.0 + 1e-7);
  return static_cast<int32_t>(std::clamp(hundredths, -2147483648.0, 2147483647.0));
}

SurfacePointLine ParseSurfacePointLine(std::string_view line, SurfacePointRecord& point) {
  point.x = point.y = point.z = 0;
  line = Trim(line);
  if (line.empty()) return SurfacePointLine::kEmpty;
  // x before the first comma (the whole line without one), y up to the
  // second, z everything after it; each field the number it begins with, 0
  // without one. A line in which no field begins with a number (a heading,
  // a comment) is no point at (0, 0, 0), as an empty line is none.
  const size_t comma = line.find(',');
  const size_t second = comma == std::string_view::npos ? comma : line.find(',', comma + 1);
  const std::string_view fields[3] = {
      line.substr(0, comma),
      comma == std::string_view::npos
          ? std::string_view{}
          : line.substr(comma + 1, second == std::string_view::npos ? std::string_view::npos : second - comma - 1),
      second == std::string_view::npos ? std::string_view{} : line.substr(second + 1)};
  int32_t* out[3] = {&point.x, &point.y, &point.z};
  bool any = false, beyond = false;
  for (size_t k = 0; k < 3; ++k) {
    const int r = LeadingFieldValue(fields[k], *out[k]);
    any |= r != 1;
    beyond |= r == 2;
  }
  if (!any) return SurfacePointLine::kNotAPoint;
  return beyond ? SurfacePointLine::kOutOfRange : SurfacePointLine::kPoint;
}

void ReadSurfacePointFile(const std::string& path, int16_t& error, int16_t& fileError, bool showProgress) {
  error = 0;
  fileError = 0;
  std::FILE* f = OpenFileReadShared(path);
  if (f == nullptr) {
    fileError = RuntimeErrorOfErrno(errno);
    return;
  }
  FileCloser closer{f};
  const int64_t length = FileLengthOf(f);
  PointLineReader reader(f);
  ProgressCounter progress(showProgress, length);
  std::string line;
  int64_t lineNumber = 0;
  // Every line counts towards the limit, a point or not; the lines after it
  // are left unread.
  while (lineNumber < kMaxSurfacePoints && reader.Next(line)) {
    // A byte-order mark says how the text is written; it is no part of the
    // first point.
    if (++lineNumber == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
    if (HasHighBytes(line)) line = OemToUtf8(line);
    if (static_cast<size_t>(gSurfacePointCount) >= gSurfacePoints.size())
      gSurfacePoints.resize(std::min<size_t>(gSurfacePoints.size() * 2 + 4096, kMaxSurfacePoints + 1));
    progress.Show(reader.consumed());
    switch (ParseSurfacePointLine(line, gSurfacePoints[static_cast<size_t>(gSurfacePointCount)])) {
      case SurfacePointLine::kPoint:
        ++gSurfacePointCount;
        break;
      case SurfacePointLine::kEmpty:
      case SurfacePointLine::kNotAPoint:
        break;
      case SurfacePointLine::kOutOfRange:
        // A coordinate beyond the drawing's range is a damaged file, not a
        // surface.
        error = kErrEmptyFile;
        return;
    }
  }
  if (reader.failed()) {
    fileError = RuntimeErrorOfErrno(EIO);
    return;
  }
  if (gSurfacePointCount == 0 || !SpansFit(gSurfacePointCount)) {
    error = kErrEmptyFile;
    return;
  }
}

namespace {

template <typename Key>
void StableSortRange(int32_t first, int32_t last, Key key) {
  if (last - first < 1 || first < 0 || last >= static_cast<int32_t>(gSurfacePoints.size())) return;
  std::stable_sort(gSurfacePoints.begin() + first, gSurfacePoints.begin() + last + 1,
                   [&](const SurfacePointRecord& a, const SurfacePointRecord& b) { return key(a) < key(b); });
}

}  // namespace

void SortSurfacePointsByY(int32_t first, int32_t last) {
  StableSortRange(first, last, [](const SurfacePointRecord& p) { return p.y; });
}
void SortSurfacePointsByX(int32_t first, int32_t last) {
  StableSortRange(first, last, [](const SurfacePointRecord& p) { return p.x; });
}

void SortAndGroupSurfacePoints(int16_t alongY, SurfacePointBounds& bounds) {
  const bool y = alongY != 0;
  const int32_t last = gSurfacePointCount;
  if (y) SortSurfacePointsByX(0, last);
  else SortSurfacePointsByY(0, last);
  int32_t row = 1;
  int32_t i = 0;
  while (i <= last) {
    const int32_t key = KeyOf(gSurfacePoints[static_cast<size_t>(i)], y);
    int32_t end = i;
    while (end <= last && KeyOf(gSurfacePoints[static_cast<size_t>(end)], y) == key) {
      SurfacePointRecord& p = gSurfacePoints[static_cast<size_t>(end)];
      p.row = row;
      WidenBounds(bounds, p);
      ++end;
    }
    if (y) SortSurfacePointsByY(i, end - 1);
    else SortSurfacePointsByX(i, end - 1);
    i = end;
    ++row;
  }
}

void ShiftSurfacePointsToOrigin(const SurfacePointBounds& bounds) {
  // In 64 bits: the reader refused every file whose spans leave 32 bits, so
  // each result fits.
  const auto shifted = [](int32_t v, int32_t by) { return static_cast<int32_t>(static_cast<int64_t>(v) - by); };
  for (int32_t i = 0; i <= gSurfacePointCount; ++i) {
    SurfacePointRecord& p = gSurfacePoints[static_cast<size_t>(i)];
    p.x = shifted(p.x, bounds.minX);
    p.y = shifted(p.y, bounds.minY);
    p.z = shifted(p.z, bounds.maxZ);
  }
}

void CreateSurfaceSectionContour(int16_t alongY, int32_t& index, int32_t rowNumber, int32_t heightRange,
                                 int32_t lengthY, int16_t layer, int32_t zoneId, int16_t& error) {
  error = 0;
  const int32_t s = index;
  int32_t end = s;
  while (end < gSurfacePointCount && gSurfacePoints[static_cast<size_t>(end + 1)].row == rowNumber) ++end;
  index = end;
  auto at = [](int32_t i) -> SurfacePointRecord& { return gSurfacePoints[static_cast<size_t>(i)]; };

  // Repeats of the point just before are dropped.
  for (int32_t i = s + 1; i <= end; ++i) {
    const SurfacePointRecord& a = at(i - 1);
    SurfacePointRecord& b = at(i);
    if (a.x == b.x && a.y == b.y && a.z == b.z) b.row = -1;
  }
  std::vector<int32_t> kept;
  for (int32_t i = s; i <= end; ++i)
    if (at(i).row != -1) kept.push_back(i);

  // Flat runs keep their two ends; only the kept points are counted, so the
  // count always says what stays.
  if (gSurfImportOptimize != 0 && kept.size() > 1) {
    std::vector<int32_t> optimised;
    size_t k = 0;
    while (k < kept.size()) {
      size_t e = k;
      while (e + 1 < kept.size() && at(kept[e + 1]).z == at(kept[k]).z) ++e;
      optimised.push_back(kept[k]);
      for (size_t m = k + 1; m < e; ++m) at(kept[m]).row = -1;
      if (e > k) optimised.push_back(kept[e]);
      k = e + 1;
    }
    kept.swap(optimised);
  }
  if (kept.size() <= 1) return;

  static constexpr int16_t kKindTypes[4] = {kElLine, kElPolygon, kElCurveInterpolation, kElCurveApproximation};
  const int16_t kind = std::clamp<int16_t>(gSurfImportElementKind, 0, 3);
  const int16_t type = kept.size() == 2 ? int16_t{kElLine} : kKindTypes[kind];
  const bool run = type != kElLine;
  auto u = [&](const SurfacePointRecord& p) { return alongY != 0 ? lengthY - p.y : p.x; };
  auto h = [&](const SurfacePointRecord& p) { return gSurfImportNegative != 0 ? heightRange - p.z : p.z; };

  ElementRecord e = ImportElement(type, layer, zoneId);
  e.linePattern = -1;
  e.section = -1;
  e.zoneSection = rowNumber;
  for (size_t k = 1; k < kept.size(); ++k) {
    const SurfacePointRecord& a = at(kept[k - 1]);
    const SurfacePointRecord& b = at(kept[k]);
    e.x1 = u(a);
    e.y1 = h(a);
    e.x2 = u(b);
    e.y2 = h(b);
    e.runSeq = run ? static_cast<int32_t>(k) : 0;
    if (!AppendImported(e, error)) return;
  }
}

namespace {

// The progress of the creation: floor(i x 100 / last) when it changes.
class CreationProgress {
 public:
  CreationProgress(bool shown, int32_t last) : shown_(shown), last_(std::max(last, 1)) {}
  void Show(int32_t i) {
    if (!shown_) return;
    const auto percent = static_cast<int16_t>(static_cast<int64_t>(i) * 100 / last_);
    if (percent == shown_percent_) return;
    shown_percent_ = percent;
    SetProgressPercent(percent);
  }

 private:
  bool shown_;
  int32_t last_;
  int16_t shown_percent_ = -1;
};

// Steps 6 to 14 of the import, after the points were read: the settings,
// the sort, the zone, its sections and their contours.
void CreateImportedZone(SurfaceImportDialogs& dialogs, bool minimized, int16_t& error) {
  dialogs.ShowFrmSurface();
  View().SetBusyPointer(true);
  if (!minimized) ShowProgressWindow(LoadResText(texts::kCreatingSections));
  gSurfacePointCount -= 1;
  gSurfacePoints.resize(static_cast<size_t>(gSurfacePointCount) + 1);
  gSurfacePoints.shrink_to_fit();

  SurfacePointBounds bounds;
  const bool alongY = gSurfImportAlongY != 0;
  SortAndGroupSurfacePoints(gSurfImportAlongY, bounds);
  ShiftSurfacePointsToOrigin(bounds);
  const int32_t heightRange = AbsDifference(bounds.maxZ, bounds.minZ);
  const int32_t spanX = AbsDifference(bounds.maxX, bounds.minX);
  const int32_t spanY = AbsDifference(bounds.maxY, bounds.minY);
  gSurfImportSizeAcross = alongY ? spanX : spanY;
  const int32_t lengthY = alongY ? spanY : 0;
  const int32_t width = alongY ? spanY : spanX;

  auto close = [&] {
    CloseProgress(minimized);
    View().SetBusyPointer(false);
  };
  // The negative form turns a height z into H - z, up to twice the height
  // range: a surface that deep cannot be turned over in the record.
  if (gSurfImportNegative != 0 && 2 * static_cast<int64_t>(heightRange) > std::numeric_limits<int32_t>::max()) {
    error = kErrEmptyFile;
    return close();
  }
  if (gSurfImportSizeAcross == 0) {
    View().SetBusyPointer(false);
    dialogs.ShowFrmSurfImport();
    View().SetBusyPointer(true);
    if (gSurfImportSizeAcross <= 0) {
      error = kErrNoSizeAcross;
      return close();
    }
  }

  const int16_t layer = gCurrentLayer > 8 || gCurrentLayer < 1 ? int16_t{1} : gCurrentLayer;
  const int32_t zoneId = gMaxZoneId + 1;
  ElementRecord zone = ImportElement(kElZoneRectangle, layer, zoneId);
  zone.linePattern = gLineDashPatterns[2];
  zone.section = gCurrentSection;
  zone.word112 = kZoneGridResolution;
  if (alongY) {
    zone.y1 = lengthY;
    zone.x2 = lengthY;
    zone.angle1 = kThreeHalfPi;
  } else {
    zone.x2 = width;
    zone.angle2 = kHalfPi;
  }
  zone.y2 = gSurfImportSizeAcross;
  if (!AppendImported(zone, error)) return close();
  gMaxZoneId = zoneId;

  CreationProgress progress(!minimized, gSurfacePointCount);
  int32_t i = 0;
  while (i <= gSurfacePointCount) {
    const SurfacePointRecord& p = gSurfacePoints[static_cast<size_t>(i)];
    const int32_t row = p.row;
    ElementRecord section = ImportElement(kElZoneSection, layer, zoneId);
    section.color = gLayerColors[10];
    section.linePattern = gLineDashPatterns[1];
    section.section = gCurrentSection;
    section.zoneSection = row;
    if (alongY) {
      section.x1 = section.x2 = p.x;
      section.y1 = lengthY;
    } else {
      section.y1 = section.y2 = p.y;
      section.x2 = width;
    }
    if (!AppendImported(section, error)) return close();
    progress.Show(i);
    CreateSurfaceSectionContour(gSurfImportAlongY, i, row, heightRange, lengthY, layer, zoneId, error);
    if (error != 0) return close();
    ++i;
  }
  close();
}

}  // namespace

void ImportSurfacePointFile(const std::string& path, SurfaceImportDialogs& dialogs) {
  const bool minimized = FileHooks().IsMainWindowMinimized();
  View().SetBusyPointer(true);
  if (!minimized) ShowProgressWindow(LoadResText(texts::kLoadingSurfaceFile));
  SetUndoPoint();
  gSurfacePoints.assign(4096, SurfacePointRecord{});
  gSurfacePointCount = 0;
  int16_t error = 0, fileError = 0;
  ReadSurfacePointFile(path, error, fileError, !minimized);
  CloseProgress(minimized);
  View().SetBusyPointer(false);

  if (fileError != 0) {
    ReportRuntimeError(fileError);
  } else if (error == 0 && gSurfacePointCount < 3) {
    ShowMessageBox(LoadResText(texts::kTooFewPoints), kMbIconInformation,
                   FormatResText1(texts::kNoticeTitle, kProductName));
  } else if (error == 0) {
    CreateImportedZone(dialogs, minimized, error);
  }
  if (error > 0) ReportControllerError(error);
  else if (error == -1) ShowStoreFullMessage();
  gSurfacePoints.clear();
  gSurfacePoints.shrink_to_fit();
  gSurfacePointCount = 0;
}
