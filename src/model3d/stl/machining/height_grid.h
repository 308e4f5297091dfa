// The height grid of the STL milling passes: points (x, y, z) in hundredths
// of a millimetre, their serpentine orders, and the grid text (one "x,y,z"
// line in millimetres per point) the passes keep their copies in. The text
// lives in memory; the file form gives the same lines on disk.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct GridPoint {
  int32_t x = 0, y = 0, z = 0;
};
using HeightGrid = std::vector<GridPoint>;

// ResetModel3dState (model3d/state.h) puts them back as at program start.
inline HeightGrid gStlHeightGrid;

struct GridExtents {
  int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0, zMin = 0, zMax = 0;
};

// Even rows left to right, odd rows right to left.
int32_t SerpentineIndexRows(int32_t column, int32_t row, int32_t nx);
// Even columns upward, odd columns downward.
int32_t SerpentineIndexColumns(int32_t column, int32_t row, int32_t ny);
void GetGridExtents(const HeightGrid& grid, int32_t nx, int32_t ny, GridExtents& e);

// Where grid text goes: lines without their CR LF.
class GridText {
 public:
  virtual ~GridText() = default;
  // newFile: start afresh, else append. False when the text could not be written.
  virtual bool Write(const std::vector<std::string>& lines, bool newFile) = 0;
  virtual bool Read(std::vector<std::string>& lines) = 0;
};
class MemoryGridText final : public GridText {
 public:
  bool Write(const std::vector<std::string>& lines, bool newFile) override;
  bool Read(std::vector<std::string>& lines) override;

 private:
  std::vector<std::string> lines_;
};
// The same lines in a text file, CR LF line ends.
class FileGridText final : public GridText {
 public:
  explicit FileGridText(std::string path) : path_(std::move(path)) {}
  bool Write(const std::vector<std::string>& lines, bool newFile) override;
  bool Read(std::vector<std::string>& lines) override;

 private:
  std::string path_;
};

// "x,y,z" of a point in millimetres; compact two decimals, or always two
// (fixed) as the column reorder writes them.
std::string GridLine(const GridPoint& p, bool fixed = false);
// Points 0 .. count - 1.
bool WriteGridFile(const HeightGrid& grid, GridText& text, int32_t count, bool newFile);
// The part of the grid between the bounds, row by row, each point taken from
// its serpentine place (rows when rowsDirection, else columns).
bool WriteGridInterior(const HeightGrid& grid, GridText& text, int32_t firstColumn, int32_t firstRow,
                       int32_t lastColumn, int32_t lastRow, int32_t nx, int32_t ny, bool rowsDirection,
                       bool newFile);
// The grid back from its text. nx (row mode) or ny is found from the first
// change of y (or x); a dimension no change reveals keeps the caller's value.
void ReadGridFile(HeightGrid& grid, GridText& text, int32_t& nx, int32_t& ny, int16_t& error, int16_t& rowMode,
                  GridExtents& e);
// Row serpentine order and back (odd rows reversed); column serpentine order.
// Both poll the user's stop (126).
void ReorderGridRows(HeightGrid& grid, int32_t nx, int32_t ny, int16_t& error);
void ReorderGridColumns(HeightGrid& grid, int32_t nx, int32_t ny, int16_t& error);

// The optional NC text of the level machining (start lines and end lines).
void WriteNcTextStart(GridText& text, int32_t feed, int32_t x, int32_t y, int32_t safety, bool continueFile);
void WriteNcTextEnd(GridText& text, int32_t x, int32_t y, int32_t safety);
