// Single-stroke fonts: the one decoder of QFN glyph bytes that every painter,
// printer, exporter and engraving cycle uses, and the parser of QFN files.
//
// A glyph is its advance width, one byte nobody reads, then stroke pairs
// (b1, b2) on a 64 by 64 grid, y growing downward: b1 128..191 moves the pen to
// (b1 - 128, b2 - 128), b1 0..63 draws to (b1, b2), any other b1 ends the glyph.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Glyph k of a font is the OEM character 32 + k.
constexpr int kStrokeGlyphCount = 224;
// Only the first 32,000 bytes of a QFN file are read.
constexpr size_t kQfnMaxBytes = 32000;

enum class StrokeStep { kMove, kDraw, kEnd };

// What the pair (b1, b2) means; x and y are set for moves and draws.
inline StrokeStep DecodeStrokePair(uint8_t b1, uint8_t b2, int& x, int& y) {
  if (b1 >= 128 && b1 <= 191) {
    x = b1 - 128;
    y = b2 - 128;
    return StrokeStep::kMove;
  }
  if (b1 <= 63) {
    x = b1;
    y = b2;
    return StrokeStep::kDraw;
  }
  return StrokeStep::kEnd;
}

// Calls visit(x, y, draw) for the stroke pairs of one glyph's `count` bytes,
// from byte 2 on while a whole pair lies before the glyph's last byte, up to
// the first end pair. Never reads past glyph[count - 1].
template <class F>
void ForEachStrokePoint(const uint8_t* glyph, size_t count, F&& visit) {
  for (size_t p = 2; p + 1 < count; p += 2) {
    int x = 0, y = 0;
    const StrokeStep step = DecodeStrokePair(glyph[p], glyph[p + 1], x, y);
    if (step == StrokeStep::kEnd) return;
    visit(x, y, step == StrokeStep::kDraw);
  }
}

struct QfnGlyph {
  uint16_t start = 0;    // offset of the glyph's first byte in the font's byte area
  uint16_t count = 0;    // number of glyph bytes, 0 for a character without glyph
  uint16_t advance = 0;  // glyph byte 0
};

struct QfnFont {
  int16_t designHeight = 0;  // y of the base line and the unit text heights scale to
  std::array<QfnGlyph, kStrokeGlyphCount> glyphs{};
  std::vector<uint8_t> bytes;  // the glyph bytes one after the other
};

// Reads the first kQfnMaxBytes bytes of a file. False when it cannot be
// opened or read.
bool ReadQfnFileBytes(const std::string& path, std::vector<uint8_t>& data);

// Parses QFN data: the design height, then one entry (16-bit count, count
// bytes) per character from 32 on. Reading stops after the 224th entry, at the
// end of the data, and at an entry whose bytes run past the data (that glyph
// stays empty); glyphs not reached stay empty.
void ParseQfn(const uint8_t* data, size_t size, QfnFont& font);

struct QfnFileEntry {
  std::string path;  // folder + "/" + name
  std::string name;  // the file name as found
  int64_t size = 0;
};

// The regular files of folder whose names end in ".qfn" in any case, hidden
// ones left out, in the order the folder listing gives them.
std::vector<QfnFileEntry> ListQfnFiles(const std::string& folder);
