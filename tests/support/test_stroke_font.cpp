// A small QFN font written from readable glyph lines and read as font 0.
#include "support/test_stroke_font.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/geometry/stroke_fonts.h"
#include "core/state.h"

namespace {

// Low byte first: 300 (0x012C) goes out as 2C 01. Bits above the sixteenth are dropped.
void Put16(std::vector<uint8_t>& out, int v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// The QFN bytes of the font lines: design height, a word nobody reads, then
// per character from 32 its byte count and bytes (advance, 0, pairs).
std::vector<uint8_t> QfnOf(const std::vector<std::string>& lines) {
  int height = 0;
  std::map<int, std::vector<uint8_t>> glyphs;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string key;
    in >> key;
    if (key == "font-height") {
      in >> height;
      continue;
    }
    int code = 0, advance = 0;
    in >> code >> advance;
    std::vector<uint8_t>& g = glyphs[code];
    // Assigning starts the glyph anew, so a second line for the same code replaces the first.
    g = {static_cast<uint8_t>(advance), 0};
    std::string pair;
    while (in >> pair) {
      if (pair == "end") {
        // Reading goes on after an end pair, so more strokes may follow it. An l64,0 would give
        // the same two bytes.
        g.push_back(64);
        g.push_back(0);
        continue;
      }
      int x = 0, y = 0;
      std::sscanf(pair.c_str() + 1, "%d,%d", &x, &y);
      const int shift = pair[0] == 'm' ? 128 : 0;
      // Pen up is marked by 128 on both bytes: m3,5 becomes 131, 133 and l3,5 stays 3, 5.
      // Coordinates must therefore keep to 0 to 127.
      g.push_back(static_cast<uint8_t>(x + shift));
      g.push_back(static_cast<uint8_t>(y + shift));
    }
  }
  std::vector<uint8_t> out;
  Put16(out, height);
  Put16(out, 0);
  // A character without a glyph still writes a count of 0, which keeps the later ones in their
  // places. Codes outside 32 to 255 are left out.
  for (int code = 32; code < 256; ++code) {
    const auto it = glyphs.find(code);
    const std::vector<uint8_t> none;
    const std::vector<uint8_t>& g = it == glyphs.end() ? none : it->second;
    Put16(out, static_cast<int>(g.size()));
    out.insert(out.end(), g.begin(), g.end());
  }
  return out;
}

}  // namespace

void LoadTestStrokeFont(const std::vector<std::string>& fontLines) {
  // Comes before the empty check, so an empty list clears the font state and loads nothing.
  ResetStrokeFontState();
  if (fontLines.empty()) return;
  const std::vector<uint8_t> bytes = QfnOf(fontLines);
  const std::string path =
      (std::filesystem::temp_directory_path() / ("test_font_" + std::to_string(::getpid()) + ".qfn")).string();
  {
    // The block closes the stream, so the bytes are in the file before ReadQfnFile opens it.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  ReadQfnFile(0, path);
  std::filesystem::remove(path);
  gStrokeFontCount = 1;
}
