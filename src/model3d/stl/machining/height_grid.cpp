// The height grid, its serpentine orders and its grid text.
#include "model3d/stl/machining/height_grid.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "core/services/user_abort.h"
#include "core/text/number_text.h"
#include "model3d/stl/stl_facet_file.h"

namespace {

// The maker and the controller the NC text names in its REM line.
constexpr const char* kNcTextMaker = "Talvo";
constexpr const char* kNcTextController = "Zarn";

std::string Mm(int32_t v) { return FormatFixed2Compact(static_cast<float>(v) / 100.0f); }

// Rounding is needed because the product can fall just short: 0.29 * 100 is slightly below 29 in
// binary and would be cut to 28.
int32_t FromMm(double v) { return static_cast<int32_t>(std::nearbyint(v * 100.0)); }

// The grid rewritten from the lines of its new order, as its text would be read back.
void ReplaceByLines(HeightGrid& grid, const std::vector<std::string>& lines) {
  // Passing through text gives the new grid the same rounding and the same spare points at the end
  // as one read from a file.
  MemoryGridText text;
  text.Write(lines, true);
  int32_t nx = 0, ny = 0;
  int16_t error = 0, rowMode = 0;
  GridExtents e;
  ReadGridFile(grid, text, nx, ny, error, rowMode, e);
}

}  // namespace

// Odd rows run backwards, so consecutive points are neighbours on the path. With nx 4, row 1 puts
// column 0 at index 7 and column 3 at index 4.
int32_t SerpentineIndexRows(int32_t a, int32_t b, int32_t nx) {
  return b % 2 == 0 ? a + b * nx : b * nx + nx - a - 1;
}

// The same by columns: with ny 3, column 1 puts row 0 at index 5 and row 2 at index 3.
int32_t SerpentineIndexColumns(int32_t a, int32_t b, int32_t ny) {
  return a % 2 == 0 ? b + a * ny : a * ny + ny - b - 1;
}

void GetGridExtents(const HeightGrid& grid, int32_t nx, int32_t ny, GridExtents& e) {
  // A grid that was read back is longer than nx * ny; counting its zero points at the end would
  // pull the limits to 0.
  const size_t n = std::min(grid.size(), static_cast<size_t>(std::max(0, nx * ny)));
  if (n == 0) {
    e = {};
    return;
  }
  e = {grid[0].x, grid[0].x, grid[0].y, grid[0].y, grid[0].z, grid[0].z};
  for (size_t k = 1; k < n; ++k) {
    const GridPoint& p = grid[k];
    e.xMin = std::min(e.xMin, p.x), e.xMax = std::max(e.xMax, p.x);
    e.yMin = std::min(e.yMin, p.y), e.yMax = std::max(e.yMax, p.y);
    e.zMin = std::min(e.zMin, p.z), e.zMax = std::max(e.zMax, p.z);
  }
}

bool MemoryGridText::Write(const std::vector<std::string>& lines, bool newFile) {
  if (newFile) lines_.clear();
  lines_.insert(lines_.end(), lines.begin(), lines.end());
  return true;
}

bool MemoryGridText::Read(std::vector<std::string>& lines) {
  lines = lines_;
  return true;
}

bool FileGridText::Write(const std::vector<std::string>& lines, bool newFile) {
  // Binary mode keeps the written line ends as they are on every platform.
  std::ofstream f(path_, newFile ? std::ios::binary | std::ios::trunc : std::ios::binary | std::ios::app);
  for (const std::string& l : lines) f << l << "\r\n";
  // Flushing first lets a failed write show in the returned state.
  f.flush();
  return static_cast<bool>(f);
}

bool FileGridText::Read(std::vector<std::string>& lines) {
  lines.clear();
  std::ifstream f(path_, std::ios::binary);
  if (!f) return false;
  for (std::string l; std::getline(f, l);) {
    // getline stops at the line feed, so the carriage return written by Write is still on the
    // line.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  return true;
}

std::string GridLine(const GridPoint& p, bool fixed) {
  auto f = [&](int32_t v) { return fixed ? FormatFixed2(static_cast<float>(v) / 100.0f) : Mm(v); };
  return f(p.x) + "," + f(p.y) + "," + f(p.z);
}

bool WriteGridFile(const HeightGrid& grid, GridText& text, int32_t count, bool newFile) {
  std::vector<std::string> lines;
  // A count beyond the grid is cut to its size, and a negative one writes no lines.
  const int32_t n = std::min<int32_t>(count, static_cast<int32_t>(grid.size()));
  lines.reserve(static_cast<size_t>(std::max(0, n)));
  for (int32_t k = 0; k < n; ++k) lines.push_back(GridLine(grid[static_cast<size_t>(k)]));
  return text.Write(lines, newFile);
}

bool WriteGridInterior(const HeightGrid& grid, GridText& text, int32_t firstColumn, int32_t firstRow,
                       int32_t lastColumn, int32_t lastRow, int32_t nx, int32_t ny, bool rowsDirection,
                       bool newFile) {
  std::vector<std::string> lines;
  for (int32_t b = firstRow; b <= lastRow; ++b)
    for (int32_t a = firstColumn; a <= lastColumn; ++a) {
      // a and b are columns and rows of the whole grid, so nx and ny must be its full counts, not
      // those of the inner part.
      const int32_t k = rowsDirection ? SerpentineIndexRows(a, b, nx) : SerpentineIndexColumns(a, b, ny);
      if (k >= 0 && static_cast<size_t>(k) < grid.size()) lines.push_back(GridLine(grid[static_cast<size_t>(k)]));
    }
  return text.Write(lines, newFile);
}

void ReadGridFile(HeightGrid& grid, GridText& text, int32_t& nx, int32_t& ny, int16_t& error, int16_t& rowMode,
                  GridExtents& e) {
  std::vector<std::string> lines;
  rowMode = 0;
  // An unreadable or empty text leaves five zero points and zero extents; nx and ny keep the
  // caller's values.
  if (!text.Read(lines) || lines.empty()) {
    grid.assign(5, GridPoint{});
    e = {};
    return;
  }
  // Five zero points follow the ones read, so grid.size() is not the number of points.
  grid.assign(lines.size() + 5, GridPoint{});
  bool found = false;
  for (size_t k = 0; k < lines.size(); ++k) {
    double v[3] = {0, 0, 0};
    SplitThreeNumbers(lines[k], v, ",", error);
    GridPoint& p = grid[k];
    p = {FromMm(v[0]), FromMm(v[1]), FromMm(v[2])};
    if (k == 0) {
      e = {p.x, p.x, p.y, p.y, p.z, p.z};
      continue;
    }
    // The second point tells the direction: the same y as the first means the text runs along rows
    // (-1), otherwise along columns (0).
    if (k == 1) rowMode = p.y == grid[0].y ? -1 : 0;
    if (!found) {
      if (rowMode != 0 && p.y != grid[0].y) {
        // The first point off the first row has that row's length as its index. In a text of 12
        // points whose y changes at k = 4, nx is 4 and ny becomes 12 / 4 = 3.
        nx = static_cast<int32_t>(k);
        found = true;
      } else if (rowMode == 0 && p.x != grid[0].x) {
        ny = static_cast<int32_t>(k);
        found = true;
      }
    }
    e.xMin = std::min(e.xMin, p.x), e.xMax = std::max(e.xMax, p.x);
    e.yMin = std::min(e.yMin, p.y), e.yMax = std::max(e.yMax, p.y);
    e.zMin = std::min(e.zMin, p.z), e.zMax = std::max(e.zMax, p.z);
  }
  const double count = static_cast<double>(lines.size());
  if (rowMode != 0) {
    // Without a change of row nx still has the caller's value; the test keeps a 0 from being
    // divided by.
    if (nx > 0) ny = static_cast<int32_t>(std::nearbyint(count / nx));
  } else if (ny > 0) {
    nx = static_cast<int32_t>(std::nearbyint(count / ny));
  }
}

void ReorderGridRows(HeightGrid& grid, int32_t nx, int32_t ny, int16_t& error) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(std::max(0, nx * ny)));
  for (int32_t i = 0; i < ny; ++i)
    for (int32_t j = 0; j < nx; ++j) {
      PollUserAbort(error);
      // The lines are gathered apart from the grid, so a stop here leaves the grid unchanged.
      if (error == 126) return;
      // Turning every odd row round is its own inverse, so the same index formula leads from row
      // order to the serpentine and back.
      lines.push_back(GridLine(grid[static_cast<size_t>(SerpentineIndexRows(j, i, nx))]));
    }
  ReplaceByLines(grid, lines);
}

void ReorderGridColumns(HeightGrid& grid, int32_t nx, int32_t ny, int16_t& error) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(std::max(0, nx * ny)));
  // Takes the columns in pairs, the first with rising rows and the second with falling ones; with
  // an odd nx the last has no partner. For nx 3 and ny 2 the source indexes are 0, 3, 4, 1, 2, 5.
  for (int32_t i = 0; i < nx; i += 2) {
    PollUserAbort(error);
    if (error == 126) return;
    for (int32_t r = 0; r < ny; ++r) lines.push_back(GridLine(grid[static_cast<size_t>(i + r * nx)], true));
    if (i + 1 < nx)
      for (int32_t r = ny - 1; r >= 0; --r) lines.push_back(GridLine(grid[static_cast<size_t>(i + 1 + r * nx)], true));
  }
  ReplaceByLines(grid, lines);
}

void WriteNcTextStart(GridText& text, int32_t feed, int32_t x, int32_t y, int32_t safety, bool continueFile) {
  std::vector<std::string> lines;
  if (continueFile) {
    lines.push_back("M05");
  } else {
    // Appended in place: GCC 12 takes the moves of a chain of "+" for writes
    // past the string's own buffer (-Warray-bounds).
    std::string rem = "REM: ";
    rem.append(kNcTextMaker).append(" generated NC-program for ").append(kNcTextController);
    lines.push_back(rem);
    lines.push_back(rem);
  }
  lines.push_back("M10 O6.1");
  lines.push_back("G00 Z" + Mm(safety));
  // x, y and safety are hundredths of a mm and go through Mm; feed is written as it is, without
  // the division by 100.
  lines.push_back("G00 X" + Mm(x) + " Y" + Mm(y) + " Z" + Mm(safety) + " F" +
                  FormatFixed2Compact(static_cast<float>(feed)));
  // Continuing appends to the existing text; otherwise the text is started anew.
  text.Write(lines, !continueFile);
}

void WriteNcTextEnd(GridText& text, int32_t x, int32_t y, int32_t safety) {
  // Z goes to the safety height before X and Y move, so the tool is clear of the work on its way
  // back.
  text.Write({"M10 O6.0", "G01 Z" + Mm(safety), "G01 X" + Mm(x) + " Y" + Mm(y)}, false);
}
