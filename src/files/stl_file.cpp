// STL exchange. Both readers append through the triangle store's paging
// accessor; the binary reader takes the file in large blocks, the ASCII
// reader runs once over the file with a line reader that splits lines at CR,
// LF or CR LF (so files with any line ends read the same, without a copy).
#include "files/stl_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "core/drawing_state.h"
#include "core/geometry/mesh_matrix.h"
#include "core/mode_state.h"
#include "core/records/byte_io.h"
#include "core/services/error_report.h"
#include "core/services/message_services.h"
#include "core/services/view_hooks.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/store_walk.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "core/text/number_format.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "files/binary_io.h"
#include "files/drawing_load.h"
#include "files/file_hooks.h"
#include "files/file_progress.h"
#include "files/import_outcome.h"
#include "files/state.h"
#include "platform/file_system.h"
#include "startup/state.h"

namespace {

constexpr size_t kHeaderBytes = 80, kFacetBytes = 50;
// Facets read at a time: a buffer that stays in the heap and the cache,
// not a second image of the file beside the records.
constexpr size_t kFacetsPerBlock = 1280;
constexpr size_t kLineChunk = 1 << 20;
constexpr int kDetectPieces = 10;
constexpr float kZoneHeightAngle = 1.570796f;
constexpr int16_t kZoneWord112 = 250;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && IsBlank(s[a])) ++a;
  while (b > a && IsBlank(s[b - 1])) --b;
  return s.substr(a, b - a);
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// True when the whole token is one decimal number (a sign, digits with or
// without a point, an exponent): "blah", "1,5" and "nan" are none.
bool IsWholeNumber(std::string_view t) {
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  if (i >= t.size() || !(std::isdigit(static_cast<unsigned char>(t[i])) || t[i] == '.')) return false;
  double v = 0;
  const auto r = std::from_chars(t.data() + i, t.data() + t.size(), v, std::chars_format::general);
  return r.ptr == t.data() + t.size() && (r.ec == std::errc() || r.ec == std::errc::result_out_of_range);
}

// The leading decimal number of a token; 0 when it does not start with one.
float LeadingNumber(std::string_view t) {
  size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  if (i >= t.size() || !(std::isdigit(static_cast<unsigned char>(t[i])) || t[i] == '.')) return 0.0f;
  double v = 0;
  const auto r = std::from_chars(t.data() + i, t.data() + t.size(), v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // Val's answer: the largest value of the range with its sign, or 0.
    return 0.0f;
  }
  if (r.ec != std::errc()) return 0.0f;
  if (negative) v = -v;
  if (v > 3.4028234663852886e38) return std::numeric_limits<float>::max();
  if (v < -3.4028234663852886e38) return std::numeric_limits<float>::lowest();
  return static_cast<float>(v);
}

void Widen(StlExtents& e, bool& first, float x, float y, float z) {
  if (first) {
    e = {x, x, y, y, z, z};
    first = false;
    return;
  }
  e.maxX = std::max(e.maxX, x), e.minX = std::min(e.minX, x);
  e.maxY = std::max(e.maxY, y), e.minY = std::min(e.minY, y);
  e.maxZ = std::max(e.maxZ, z), e.minZ = std::min(e.minZ, z);
}

void WidenByTriangle(StlExtents& e, bool& first, const TriangleRecord& t) {
  Widen(e, first, t.x1, t.y1, t.z1);
  Widen(e, first, t.x2, t.y2, t.z2);
  Widen(e, first, t.x3, t.y3, t.z3);
}

// The reader's frame: busy pointer and progress window.
class ReadScope {
 public:
  explicit ReadScope(int32_t caption) : minimized_(FileHooks().IsMainWindowMinimized()) {
    View().SetBusyPointer(true);
    if (!minimized_) {
      ShowProgressWindow(LoadResText(caption));
      SetProgressPercent(0);
    }
  }
  ~ReadScope() {
    CloseProgress(minimized_);
    View().SetBusyPointer(false);
  }
  bool minimized() const { return minimized_; }

 private:
  bool minimized_;
};

// Lines of a file read in large chunks; CR, LF and CR LF each end a line.
class LineReader {
 public:
  explicit LineReader(std::FILE* f) : f_(f), buffer_(kLineChunk) {}
  // False at the end of the file.
  bool Next(std::string_view& line) {
    for (;;) {
      for (size_t i = begin_; i < end_; ++i) {
        const char c = buffer_[i];
        if (c == '\r' || c == '\n') {
          line = std::string_view(buffer_.data() + begin_, i - begin_);
          consumed_ += i + 1 - begin_;
          begin_ = i + 1;
          return true;
        }
      }
      // No line end in the rest: move it to the front and read on.
      const size_t rest = end_ - begin_;
      if (eof_) {
        if (rest == 0) return false;
        line = std::string_view(buffer_.data() + begin_, rest);
        consumed_ += rest;
        begin_ = end_;
        return true;
      }
      if (rest == buffer_.size()) buffer_.resize(buffer_.size() * 2);
      std::memmove(buffer_.data(), buffer_.data() + begin_, rest);
      begin_ = 0;
      end_ = rest;
      const size_t n = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, f_);
      if (n == 0) {
        eof_ = true;
        failed_ = std::ferror(f_) != 0;
      }
      end_ += n;
    }
  }
  int64_t consumed() const { return static_cast<int64_t>(consumed_); }
  bool failed() const { return failed_; }

 private:
  std::FILE* f_;
  std::vector<char> buffer_;
  size_t begin_ = 0, end_ = 0, consumed_ = 0;
  bool eof_ = false, failed_ = false;
};

// Closes a FILE at the end of a scope.
struct FileCloser {
  std::FILE* f;
  ~FileCloser() {
    if (f) std::fclose(f);
  }
};

int64_t FileLength(std::FILE* f) {
  if (std::fseek(f, 0, SEEK_END) != 0) return -1;
  const long n = std::ftell(f);
  if (std::fseek(f, 0, SEEK_SET) != 0) return -1;
  return n;
}

std::string AsciiLine(const TriangleRecord& t, int which) {
  const float* v = which == 0 ? &t.nx : which == 1 ? &t.x1 : which == 2 ? &t.x2 : &t.x3;
  return FormatStlNumber(v[0]) + " " + FormatStlNumber(v[1]) + " " + FormatStlNumber(v[2]);
}

}  // namespace

int16_t DetectStlFileKind(const std::string& path) {
  std::FILE* f = OpenFileReadShared(path);
  if (!f) return kStlNone;
  FileCloser closer{f};
  const int64_t length = FileLength(f);
  if (length < 0) return kStlNone;
  // Ten raw pieces, each ended by a CR or an LF (so CR LF gives an empty one).
  std::vector<char> chunk(1 << 16);
  std::string piece;
  int pieces = 0;
  bool reading = true;
  while (reading && pieces < kDetectPieces) {
    const size_t n = std::fread(chunk.data(), 1, chunk.size(), f);
    if (n == 0) {
      reading = false;
      if (!piece.empty()) ++pieces;  // the last piece, without its end
      if (StartsWithNoCase(Trim(piece), "FACET NORMAL")) return kStlAscii;
      break;
    }
    for (size_t i = 0; i < n && pieces < kDetectPieces; ++i) {
      const char c = chunk[i];
      if (c == '\r' || c == '\n') {
        if (StartsWithNoCase(Trim(piece), "FACET NORMAL")) return kStlAscii;
        piece.clear();
        ++pieces;
      } else if (piece.size() < 256) {
        piece.push_back(c);
      }
    }
  }
  if (length <= 84) return kStlNone;
  uint8_t header[84];
  if (std::fseek(f, 0, SEEK_SET) != 0 || std::fread(header, 1, sizeof header, f) != sizeof header) return kStlNone;
  const uint32_t count = static_cast<uint32_t>(GetI32LE(header + kHeaderBytes));
  return length == 84 + 50 * static_cast<int64_t>(count) ? kStlBinary : kStlNone;
}

bool ParseThreeNumbers(std::string_view text, float& x, float& y, float& z) {
  x = y = z = 0.0f;
  bool numbers = true;
  const auto read = [&](std::string_view word) {
    numbers = numbers && IsWholeNumber(word);
    return LeadingNumber(word);
  };
  const auto skip = [](std::string_view s) {
    size_t i = 0;
    while (i < s.size() && IsBlank(s[i])) ++i;
    return s.substr(i);
  };
  const auto blankAt = [](std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i)
      if (IsBlank(s[i])) return i;
    return std::string_view::npos;
  };
  std::string_view rest = skip(text);
  const size_t b1 = blankAt(rest);
  if (b1 == std::string_view::npos) return numbers;
  x = read(rest.substr(0, b1));
  rest = skip(rest.substr(b1));
  const size_t b2 = blankAt(rest);
  if (b2 == std::string_view::npos) return numbers;
  y = read(rest.substr(0, b2));
  rest = skip(rest.substr(b2));
  z = read(rest.substr(0, blankAt(rest)));
  return numbers;
}

bool IsDamagedTriangle(const TriangleRecord& t) {
  // A vertex that is no number or lies beyond 10 km can't be drawn: the
  // zone's size in hundredths of a millimetre would not fit its record.
  constexpr float kFarthest = 1.0e7f;
  for (const float v : {t.x1, t.y1, t.z1, t.x2, t.y2, t.z2, t.x3, t.y3, t.z3})
    if (!(std::abs(v) < kFarthest)) return true;
  return false;
}

bool IsProperTriangle(const TriangleRecord& t) {
  if (IsDamagedTriangle(t)) return false;
  const auto same = [](float ax, float ay, float az, float bx, float by, float bz) {
    return ax == bx && ay == by && az == bz;
  };
  return !same(t.x1, t.y1, t.z1, t.x2, t.y2, t.z2) && !same(t.x2, t.y2, t.z2, t.x3, t.y3, t.z3) &&
         !same(t.x1, t.y1, t.z1, t.x3, t.y3, t.z3);
}

void ReadAsciiStlTriangles(const std::string& path, StlExtents& extents, int16_t& error, int64_t* damaged) {
  error = 0;
  int64_t refused = 0;
  if (damaged) *damaged = 0;
  const ReadScope scope(texts::kLoadingStl);
  std::FILE* f = OpenFileReadShared(path);
  if (!f) {
    error = 1;
    return;
  }
  FileCloser closer{f};
  const int64_t length = FileLength(f);
  ProgressCounter progress(!scope.minimized(), length);
  LineReader lines(f);
  TriangleRecord t;
  int vertex = -1;  // -1 waiting for a facet or vertex line
  bool words = true;  // every vertex word of this facet so far a number
  bool first = true;
  std::string_view raw;
  while (lines.Next(raw)) {
    const std::string_view line = Trim(raw);
    if (line.empty()) continue;
    if (StartsWithNoCase(line, "FACET NORMAL")) {
      // A normal that is no number costs nothing: the facet's vertices are
      // what is drawn, and some writers give "nan" for a normal.
      ParseThreeNumbers(line.substr(12), t.nx, t.ny, t.nz);
      vertex = 0;
    } else if (StartsWithNoCase(line, "VERTEX")) {
      if (vertex < 0) vertex = 0;  // the previous facet's normal stays
      if (vertex == 0) words = true;
      float* v = vertex == 0 ? &t.x1 : vertex == 1 ? &t.x2 : &t.x3;
      words = ParseThreeNumbers(line.substr(6), v[0], v[1], v[2]) && words;
      if (++vertex == 3) {
        vertex = -1;
        // A vertex word that is no number would read as 0 and put a corner
        // where the file has none: the facet is damaged.
        if (!words || IsDamagedTriangle(t)) {
          ++refused;
        } else if (IsProperTriangle(t)) {
          if (!AppendTriangle(t)) {
            error = -1;
            return;
          }
          WidenByTriangle(extents, first, t);
        }
        progress.Show(lines.consumed());
      }
    }
  }
  if (damaged) *damaged = refused;
  if (lines.failed()) error = 1;
}

void ReadBinaryStlTriangles(const std::string& path, StlExtents& extents, int16_t& error, int64_t* damaged) {
  error = 0;
  if (damaged) *damaged = 0;
  const ReadScope scope(texts::kLoadingStl);
  std::FILE* f = OpenFileReadShared(path);
  uint8_t header[84];
  if (!f || std::fread(header, 1, sizeof header, f) != sizeof header) {
    if (f) std::fclose(f);
    error = 1;
    return;
  }
  FileCloser closer{f};
  const uint32_t count = static_cast<uint32_t>(GetI32LE(header + kHeaderBytes));
  ProgressCounter progress(!scope.minimized(), count);
  ExpectTriangles(count);
  std::vector<uint8_t> block(kFacetsPerBlock * kFacetBytes);
  bool first = true;
  for (uint32_t done = 0; done < count;) {
    const size_t want = std::min<size_t>(kFacetsPerBlock, count - done);
    if (std::fread(block.data(), kFacetBytes, want, f) != want) {
      error = 1;
      return;
    }
    for (size_t i = 0; i < want; ++i) {
      TriangleRecord t;
      DecodeRecord(block.data() + i * kFacetBytes, t);
      if (IsDamagedTriangle(t)) {
        if (damaged) ++*damaged;
      } else if (IsProperTriangle(t)) {
        if (!AppendTriangle(t)) {
          error = -1;
          return;
        }
        WidenByTriangle(extents, first, t);
      }
      progress.Step();
    }
    done += static_cast<uint32_t>(want);
  }
}

void ImportStlModel(int16_t kind, const std::string& path, int32_t x, int32_t y, int16_t placing) {
  // Opened by the user (placing -1), a file that gives no model says why;
  // the zone conversion reads its own file and reports for itself.
  int64_t damaged = 0;
  const auto refused = [&] {
    ImportSkips skips;
    if (damaged > 0) skips[LoadResText(damaged == 1 ? texts::kDamagedFacet : texts::kDamagedFacets)] = damaged;
    return skips;
  };
  const auto tellNothing = [&](int16_t error) {
    if (placing != -1 || error < 0) return;  // a full store has shown its message
    if (error != 0 || RegularFileSize(path) < 0) ShowCannotLoadFileMessage(path);
    else ReportImportOutcome(path, true, refused(), texts::kStlImportTitle);
  };
  const int32_t first = gTriangleCount;
  StlExtents e;
  int16_t error = 0;
  if (kind == kStlAscii) {
    ReadAsciiStlTriangles(path, e, error, &damaged);
  } else if (kind == kStlBinary) {
    ReadBinaryStlTriangles(path, e, error, &damaged);
  } else {
    tellNothing(0);
    return;
  }
  const int32_t last = gTriangleCount - 1;
  if (error != 0 || last < first) {
    gTriangleCount = first;
    tellNothing(error);
    return;
  }
  // The model to the origin: x and y from 0, its top at z = 0.
  WalkPagedRecords(gTriangleStore, first, last, [&](TriangleRecord& t, int32_t) {
    t.x1 -= e.minX, t.x2 -= e.minX, t.x3 -= e.minX;
    t.y1 -= e.minY, t.y2 -= e.minY, t.y3 -= e.minY;
    t.z1 -= e.maxZ, t.z2 -= e.maxZ, t.z3 -= e.maxZ;
    return WalkStep::kChanged;
  });
  if (placing == -1) SetUndoPoint();
  if (gElementStoreHasRoom == 0) {
    ShowStoreFullMessage();
    return;
  }
  ElementRecord z;
  z.type = kElZoneStl;
  z.layer = gCurrentLayer > 8 ? int16_t{1} : gCurrentLayer;
  z.color = gLayerColors[static_cast<size_t>(std::clamp<int16_t>(z.layer, 0, 10))];
  z.visible = -1;
  const auto hundredths = [](float a, float b) {
    return static_cast<int32_t>(std::floor(std::abs(static_cast<double>(a) - b) * 100 + 0.5));
  };
  z.x2 = hundredths(e.maxX, e.minX);
  z.y2 = hundredths(e.maxY, e.minY);
  z.angle1 = 0;
  z.angle2 = kZoneHeightAngle;
  z.lineWidth = 1;
  z.linePattern = FileHooks().LineDashPattern(2);
  z.section = gCurrentSection;
  z.viewCode = gSectionViewState;
  z.word112 = kZoneWord112;
  z.triFirst = first;
  z.triLast = last;
  z.stlScaleX = z.stlScaleY = z.stlScaleZ = 1.0f;
  z.x1 = x;
  z.y1 = y;
  if (placing != 0 && gLatheMode != 0) {
    DrawingDisplaySettings display;
    FileHooks().GetDisplaySettings(display);
    switch (display.latheFlags) {
      case 1: z.x1 = x - z.x2 / 2; break;
      case 2: z.x1 = x - z.x2, z.y1 = y - z.y2 / 2; break;
      case 5: z.x1 = x - z.x2 / 2, z.y1 = y - z.y2; break;
      default: z.y1 = y - z.y2 / 2; break;
    }
  }
  gCurrentElement = z;
  if (!AppendElement(gCurrentElement)) return;
  // The zone just read is the one the STL commands and the save work on.
  gCurrentZoneElement = gCurrentElement;
  if (placing == -1 && damaged > 0) ReportImportOutcome(path, false, refused(), texts::kStlImportTitle);
}

void ComputeRotatedTriangleExtents(int32_t first, int32_t last, float angleX, float angleY, float angleZ,
                                   float scaleX, float scaleY, float scaleZ, StlExtents& extents) {
  Matrix4x4 m;
  BuildScaleRotateTranslateMatrix({}, {scaleX, scaleY, scaleZ}, {angleX, angleY, angleZ}, m);
  bool firstTriangle = true;
  WalkPagedRecords(gTriangleStore, first, last, [&](TriangleRecord& stored, int32_t) {
    TriangleRecord t = stored;
    TransformTriangleVertices(t, m);
    WidenByTriangle(extents, firstTriangle, t);
    return WalkStep::kNext;
  });
}

bool SaveStlZoneFile(int16_t mode, const ElementRecord& zone, const std::string& path) {
  if (zone.type != kElZoneStl) return true;
  const bool minimized = FileHooks().IsMainWindowMinimized();
  View().SetBusyPointer(true);
  if (!minimized) ShowProgressWindow(LoadResText(texts::kSavingStl));
  const int32_t first = zone.triFirst, last = zone.triLast;
  const int64_t count = last >= first ? int64_t{last} - first + 1 : 0;
  ProgressCounter progress(!minimized, 2 * count);
  const float s = zone.stlScaleX;
  const Vector3D scale{s, s, s}, angles{zone.stlRotX, zone.stlRotY, zone.stlRotZ};
  Matrix4x4 place;
  BuildScaleRotateTranslateMatrix({}, scale, angles, place);
  StlExtents e;
  bool firstTriangle = true;
  WalkPagedRecords(gTriangleStore, first, last, [&](TriangleRecord& stored, int32_t) {
    TriangleRecord t = stored;
    TransformTriangleVertices(t, place);
    WidenByTriangle(e, firstTriangle, t);
    progress.Step();
    return WalkStep::kNext;
  });
  // Written with the lowest corner at the origin and the top at z = 0, as
  // after an import; normals are only turned, never moved or scaled.
  Matrix4x4 final, turn;
  BuildScaleRotateTranslateMatrix({-static_cast<double>(e.minX), -static_cast<double>(e.minY),
                                   -static_cast<double>(e.maxZ)},
                                  scale, angles, final);
  BuildScaleRotateTranslateMatrix({}, {1, 1, 1}, angles, turn);
  SafeFileWriter out;
  bool ok = out.Open(path);
  std::string buffer;
  const auto flush = [&] {
    ok = ok && out.Write(buffer.data(), buffer.size());
    buffer.clear();
  };
  const std::string eol = "\r\n";
  if (mode == 1) {
    buffer.append("solid ").append(kProductName).append(eol);
  } else {
    // Appended in place: GCC 12 takes the moves of a chain of "+" for writes
    // past the string's own buffer (-Warray-bounds).
    std::string header = "Binary STL-File by ";
    header.append(kProductName).append(", ").append(kLegalNotice);
    header.resize(kHeaderBytes, '\0');
    buffer += header;
    uint8_t n[4];
    PutI32LE(n, static_cast<int32_t>(count));
    buffer.append(reinterpret_cast<const char*>(n), 4);
  }
  WalkPagedRecords(gTriangleStore, first, last, [&](TriangleRecord& stored, int32_t) {
    TriangleRecord t = stored;
    TriangleRecord normal = stored;
    TransformTriangleVertices(t, final);
    TransformTriangleVertices(normal, turn);
    t.nx = normal.nx, t.ny = normal.ny, t.nz = normal.nz;
    if (mode == 1) {
      buffer += "facet normal " + AsciiLine(t, 0) + eol + "  outer loop" + eol;
      for (int v = 1; v <= 3; ++v) buffer += "    vertex " + AsciiLine(t, v) + eol;
      buffer += "  endloop" + eol + "endfacet" + eol;
    } else {
      uint8_t facet[kFacetBytes] = {};
      EncodeRecord(t, facet);
      buffer.append(reinterpret_cast<const char*>(facet), kFacetBytes);
    }
    if (buffer.size() >= kLineChunk) flush();
    progress.Step();
    return ok ? WalkStep::kNext : WalkStep::kStop;
  });
  if (mode == 1) buffer.append("endsolid ").append(kProductName).append(eol);
  flush();
  ok = ok && out.Commit();
  if (!ok) out.Abandon();
  CloseProgress(minimized);
  View().SetBusyPointer(false);
  return ok;
}

std::string FormatStlNumber(float value) {
  std::string s = DecimalTextSingle(value);
  if (!s.empty() && s[0] == '.') s.insert(0, "0");
  else if (s.size() >= 2 && (s[0] == '-' || s[0] == '+') && s[1] == '.') s.insert(1, "0");
  return s;
}
