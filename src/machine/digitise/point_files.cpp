// Surface point files and digitised STL files, and their save steps.
#include "machine/digitise/point_files.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <memory>

#include "core/records/byte_io.h"
#include "core/services/error_report.h"
#include "core/services/ui_services.h"
#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/operator_question.h"
#include "machine/ports.h"
#include "platform/codepage.h"
#include "startup/state.h"

namespace {

// Turns digitised points into text or binary STL files and runs the save dialogs around them. A
// save step asks for a name on the window thread, remembers the chosen folder in a global, writes
// the file and reports a failed write back on the window thread. An STL is built in a fixed order:
// BeginStlFile announces the facet count, each facet is then appended, and EndStlFile commits only
// if the count was met. The grid writer therefore works out its count beforehand and still writes
// a facet where a cell is degenerate or a point is absent.
constexpr const char* kStlCopyright = "Copyright (C) talvo75 developers";
constexpr int16_t kDialogCancelled = 32755;

// Runtime error numbers of a failed file write.
int16_t RuntimeErrorOf(int err) {
  // Errno values without a case of their own, 0 included, end as 75, so a failed write always has
  // a number to report.
  switch (err) {
    case ENOSPC: case EDQUOT: case EFBIG: return 61;
    case EACCES: case EPERM: case EROFS: return 70;
    case ENOENT: case ENOTDIR: return 76;
    case EIO: return 57;
    default: return 75;
  }
}

std::string Upper(std::string s) {
  // Only a to z change, whatever the locale, so the bytes of UTF-8 characters in a file name stay
  // as they are.
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

void ReportSaveError(int16_t n) {
  CallOnZarnWindowThread([n]() -> int16_t {
    ReportRuntimeError(n);
    return 0;
  });
}

}  // namespace

bool AskDigitiseSaveName(int32_t title, int32_t filter, const std::string& defaultExtension,
                         const std::string& suffix, std::string& path, int32_t& filterIndex) {
  FileDialogRequest r;
  r.save = true;
  r.initialFolder = CurrentSurfaceFolder();
  r.defaultExtension = defaultExtension;
  r.title = LoadResText(title);
  r.filter = LoadResText(filter);
  r.filterIndex = 1;
  r.fileName = LoadResText(texts::kNoNamePlaceholder) + suffix;
  // The lambda holds its own reference to this pair and a copy of the request, so neither depends
  // on this function's stack frame.
  auto chosen = std::make_shared<std::pair<std::string, int32_t>>();
  const int16_t answer = CallOnZarnWindowThread([r, chosen]() -> int16_t {
    std::string p;
    if (!Ui().FileDialog(r, p)) return kDialogCancelled;
    chosen->first = p;
    chosen->second = Ui().LastFileFilterIndex();
    return 0;
  });
  // On a cancelled dialog path and filterIndex keep the caller's values; they are set together
  // only after an answer of 0.
  if (answer != 0) return false;
  path = chosen->first;
  filterIndex = chosen->second;
  return true;
}

std::string StlHeaderText() {
  // Appended in place: GCC 12 takes the moves of a chain of "+" for writes
  // past the string's own buffer (-Warray-bounds).
  std::string text = "Binary STL-File by ";
  text.append(kProductName).append(", ").append(kStlCopyright);
  return text;
}

void StringToByteArray(const std::string& text, std::vector<uint8_t>& bytes, int16_t mode, uint8_t pad) {
  if (text.empty()) return;
  const std::string ansi = Utf8ToAnsi(text);
  if (mode == 0) {
    const size_t n = std::min(ansi.size(), bytes.size());
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(ansi[i]);
  } else if (mode == 1) {
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = i < ansi.size() ? static_cast<uint8_t>(ansi[i]) : pad;
  } else if (mode == 2) {
    bytes.assign(ansi.begin(), ansi.end());
  }
}

std::string SurfacePointLine(const SurfacePointRecord& p, int indent) {
  // Coordinates are whole hundredths of a millimetre: 1234 is passed to the formatter as 12.34.
  auto mm = [](int32_t v) { return FormatFixed2Compact(static_cast<float>(v) / 100.0f); };
  return std::string(static_cast<size_t>(indent), ' ') + mm(p.x) + ", " + mm(p.y) + ", " + mm(p.z);
}

bool WriteSurfacePointFile(const std::string& path, const std::vector<SurfacePointRecord>& points, int32_t last,
                           int indent, int16_t& runtimeError) {
  std::string text;
  // last is an index, not a count, and is also capped by the list's size: last = 2 writes three
  // lines, last = -1 gives an empty text.
  for (int32_t i = 0; i <= last && i < static_cast<int32_t>(points.size()); ++i)
    text += SurfacePointLine(points[static_cast<size_t>(i)], indent) + "\r\n";
  int err = 0;
  if (ReplaceFileContents(path, text, &err)) return true;
  runtimeError = RuntimeErrorOf(err);
  return false;
}

bool BeginStlFile(const std::string& path, uint32_t facetCount, StlFile& file) {
  file.announced = facetCount;
  file.written = 0;
  if (!file.writer.Open(path)) return false;
  // 80 bytes of text and 4 of count. The text is padded in a vector of its own, so that even a
  // longer one is cut at 80 and cannot run into the count at offset 80.
  std::vector<uint8_t> head(84, 0);
  std::vector<uint8_t> text(80, 0);
  StringToByteArray(StlHeaderText(), text, 1, 0);
  std::copy(text.begin(), text.end(), head.begin());
  ByteSink sink(head.data() + 80);
  sink(facetCount);
  return file.writer.Write(head.data(), head.size());
}

void WriteStlFacetFloats(StlFile& file, const std::array<float, 12>& values) {
  uint8_t rec[50];
  ByteSink sink(rec);
  // Twelve floats take 48 bytes and the zero attribute word 2, which fills the 50-byte record
  // exactly.
  for (float v : values) sink(v);
  sink(static_cast<uint16_t>(0));
  file.writer.Write(rec, sizeof rec);
  // Counts the facets handed over, whatever Write returned; EndStlFile compares this number with
  // the announced one.
  ++file.written;
}

void WriteStlFacet(StlFile& file, const FacetTriangle& t, double nx, double ny, double nz) {
  // Normal and vertices are both divided by 100 here, so a caller with a unit normal must multiply
  // it by 100 first. The vertices follow from index 3: y of the second vertex (i = 1, c = 1) goes
  // to index 7.
  std::array<float, 12> v{static_cast<float>(nx / 100), static_cast<float>(ny / 100), static_cast<float>(nz / 100)};
  for (size_t i = 0; i < 3; ++i)
    for (size_t c = 0; c < 3; ++c) v[3 + 3 * i + c] = static_cast<float>(t[i][c] / 100);
  WriteStlFacetFloats(file, v);
}

bool EndStlFile(StlFile& file, int16_t& runtimeError) {
  // A count that does not match the facets would make the file unreadable:
  // such a file is not put in place.
  if (file.written != file.announced) {
    file.writer.Abandon();
    runtimeError = 75;
    return false;
  }
  if (file.writer.Commit()) return true;
  // A failed commit for which the writer holds no error number counts as EIO and gives 57.
  runtimeError = RuntimeErrorOf(file.writer.error() ? file.writer.error() : EIO);
  return false;
}

bool ComputeSurfaceFacetNormal(int16_t facet, const FacetTriangle& t, double& nx, double& ny, double& nz,
                               int16_t orientation, int32_t k, int32_t L) {
  (void)k;
  double a[3], b[3];
  // Both edges start at the first vertex, and N is a x b. For (0,0,0), (100,0,0), (0,100,0) they
  // are (-1,0,0) and (0,-1,0), so N is (0,0,1).
  for (size_t c = 0; c < 3; ++c) {
    a[c] = (t[0][c] - t[1][c]) / 100;
    b[c] = (t[0][c] - t[2][c]) / 100;
  }
  double n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  const bool even = L % 2 == 0;
  // Kind 1: +N for facet 1 of even pairs; every flip of kind, facet or
  // parity turns the sign.
  bool positive = (orientation == 1) == even;
  // Facet 2 runs through its corners the other way round, so its raw N points opposite to that of
  // facet 1. With orientation 1 and L = 1, facet 1 takes -N and facet 2 takes +N.
  if (facet == 2) positive = !positive;
  const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  // Coinciding or collinear corners give no direction; leaving here avoids a division by zero. The
  // grid writer ignores the false and writes the facet with a zero normal, which keeps the count
  // right.
  if (len == 0) {
    nx = ny = nz = 0;
    return false;
  }
  const double s = (positive ? 1.0 : -1.0) / len;
  nx = n[0] * s, ny = n[1] * s, nz = n[2] * s;
  return true;
}

bool WriteSurfaceGridStl(int32_t a, int32_t b, const std::vector<SurfacePointRecord>& points,
                         const std::string& path, int16_t& runtimeError) {
  // Two facets per cell, multiplied in 64 bits: 3 x 4 points have 2 x 3 cells and 12 facets. A
  // side of 0 or 1 gives none.
  const int64_t count = 2LL * std::max(0, a - 1) * std::max(0, b - 1);
  StlFile file;
  if (!BeginStlFile(path, static_cast<uint32_t>(count), file)) {
    runtimeError = RuntimeErrorOf(file.writer.error());
    return false;
  }
  // The lines run along the longer side, n points on each of m lines; equal sides count as a >= b.
  // The swap mirrors the grid, which the orientation makes up for in the normals.
  const int32_t n = a >= b ? a : b, m = a >= b ? b : a;
  const int16_t orientation = a >= b ? 1 : 2;
  auto point = [&](int64_t number) -> std::array<double, 3> {
    const size_t i = static_cast<size_t>(number - 1);
    // A number outside the list gives the origin instead of a read past the end, so the announced
    // facet count still holds.
    if (i >= points.size()) return {0, 0, 0};
    const SurfacePointRecord& p = points[i];
    return {static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z)};
  };
  for (int32_t L = 0; L + 1 < m; ++L) {
    for (int32_t k = 0; k + 1 < n; ++k) {
      const int64_t base = static_cast<int64_t>(L) * n;
      // Every second line runs backwards, so the neighbours are counted from the end of the next
      // line. With n = 3, L = 0, k = 0 the corners are points 1, 2, 6 and 5: 6 lies beside 1, and
      // 5 beside 2.
      const std::array<double, 3> c[4] = {point(base + k + 1), point(base + k + 2), point(base + 2 * n - k),
                                          point(base + 2 * n - k - 1)};
      const FacetTriangle f1{c[0], c[1], c[2]}, f2{c[1], c[2], c[3]};
      int16_t facet = 1;
      for (const FacetTriangle* f : {&f1, &f2}) {
        double nx = 0, ny = 0, nz = 0;
        ComputeSurfaceFacetNormal(facet++, *f, nx, ny, nz, orientation, k, L);
        WriteStlFacet(file, *f, nx * 100, ny * 100, nz * 100);
      }
    }
  }
  return EndStlFile(file, runtimeError);
}

std::string WithExtension(const std::string& name, const std::string& ext) {
  // "part.STL" with ".stl" stays as it is, "part" becomes "part.stl".
  if (name.size() >= ext.size() && Upper(name.substr(name.size() - ext.size())) == Upper(ext)) return name;
  return name + ext;
}

std::string FolderOfPath(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

void SaveDigitisedPointFile() {
  if (gDigitisedPointLast < 0) return;
  ManualControlView& view = ZarnManualView();
  view.ReleaseCursorClip();
  std::string path;
  int32_t filter = 1;
  // The name is used as the dialog returns it, with "txt" as the default extension; WithExtension
  // has no part in this step.
  if (AskDigitiseSaveName(texts::kSaveSurfaceFile, texts::kSurfaceFileFilter, "txt", ".txt", path, filter)) {
    gSurfacePath = FolderOfPath(path);
    int16_t runtimeError = 0;
    if (!WriteSurfacePointFile(path, gDigitisedPoints, gDigitisedPointLast, 14, runtimeError))
      ReportSaveError(runtimeError);
  }
  view.ClipCursorToManualWindow();
}

void SaveSurfaceArea(int32_t a, int32_t b, int32_t last, int indent) {
  ManualControlView& view = ZarnManualView();
  view.ReleaseCursorClip();
  std::string path;
  int32_t filter = 1;
  // No default extension is given, because the type is known only once the filter is chosen;
  // WithExtension adds the fitting one below.
  if (AskDigitiseSaveName(texts::kSaveSurfaceFile, texts::kSurfaceOrStlFileFilter, "", "", path, filter)) {
    int16_t runtimeError = 0;
    bool ok = true;
    // Filter 1 is the point text, any other index the STL. Each type remembers its folder in its
    // own global.
    if (filter != 1) {
      gStlPath = FolderOfPath(path);
      ok = WriteSurfaceGridStl(a, b, gSurfacePoints, WithExtension(path, ".stl"), runtimeError);
    } else {
      gSurfacePath = FolderOfPath(path);
      ok = WriteSurfacePointFile(WithExtension(path, ".txt"), gSurfacePoints, last, indent, runtimeError);
    }
    if (!ok) ReportSaveError(runtimeError);
  }
  view.ClipCursorToManualWindow();
  // The points go after a cancelled dialog or a failed write too, so a second save needs a new
  // scan.
  gSurfacePoints.clear();
  view.ClearAsyncKeyStates();
}
