// Loading the single-stroke fonts.
#include "core/geometry/stroke_fonts.h"

#include <algorithm>
#include <cctype>

#include "core/geometry/stroke_font_state.h"
#include "core/path_helpers.h"
#include "core/text/strings.h"
#include "platform/folders.h"

namespace {

// Cuts or pads with blanks to a fixed length, which is the form kept in the font records.
// TrimmedStrokeFontName takes the blanks off again.
std::string PaddedName(const std::string& name) {
  std::string s = name.substr(0, kStrokeFontNameLength);
  s.resize(kStrokeFontNameLength, ' ');
  return s;
}

// The three vectors are assigned separately, so the index is checked against each. The sign test
// comes first because a negative index would turn into a huge size_t.
bool ValidFont(int16_t f) {
  return f >= 0 && static_cast<size_t>(f) < gStrokeFont.size() &&
         static_cast<size_t>(f) < gStrokeGlyphs.size() && static_cast<size_t>(f) < gStrokeBytes.size();
}

}  // namespace

void ResetStrokeFontState() {
  gStrokeFont.assign(1, StrokeFontRecord{});
  gStrokeGlyphs.assign(1, StrokeGlyphTable{});
  gStrokeBytes.assign(1, std::vector<uint8_t>{});
  gStrokeFontCount = 0;
  gDefaultStrokeFont = 0;
}

std::string TrimmedStrokeFontName(int16_t f) {
  if (f < 0 || static_cast<size_t>(f) >= gStrokeFont.size()) return "";
  const std::string& n = gStrokeFont[static_cast<size_t>(f)].name;
  const size_t b = n.find_first_not_of(' ');
  // Nothing but blanks; without this return b would be npos and substr would throw.
  if (b == std::string::npos) return "";
  return n.substr(b, n.find_last_not_of(' ') - b + 1);
}

void LoadQfnFonts() {
  gStrokeFont.assign(1, StrokeFontRecord{});
  gStrokeGlyphs.assign(1, StrokeGlyphTable{});
  gStrokeBytes.assign(1, std::vector<uint8_t>{});
  gStrokeFontCount = 0;

  const std::string folder = AddTrailingBackslash(GetProgramFolder());
  const std::vector<QfnFileEntry> files = ListQfnFiles(folder);
  if (files.empty()) return;
  // Font indices are int16_t throughout, so the list is capped where the casts below still fit.
  const size_t count = std::min<size_t>(files.size(), INT16_MAX);
  gStrokeFontCount = static_cast<int16_t>(count);
  gStrokeFont.assign(count, StrokeFontRecord{});
  gStrokeGlyphs.assign(count, StrokeGlyphTable{});

  int64_t longest = 0;
  for (size_t i = 0; i < count; ++i) {
    const std::string& name = files[i].name;
    // Drops the last four characters, the length of ".QFN".
    gStrokeFont[i].name = PaddedName(UpperAscii(name.substr(0, name.size() - 4)));
    longest = std::max(longest, files[i].size);
  }
  // Nothing beyond the first 32,000 bytes of a file is kept.
  const size_t area = static_cast<size_t>(std::min<int64_t>(longest, kQfnMaxBytes));
  // Every font gets an area as long as the largest file needs, zero-filled: files of 5,000 and
  // 9,000 bytes both get 9,000.
  gStrokeBytes.assign(count, std::vector<uint8_t>(area, 0));

  // The sort has to come before any file is read: it moves the font records alone, and glyphs and
  // bytes loaded earlier would end up under another font's index.
  SortStrokeFonts();

  gDefaultStrokeFont = 0;
  for (size_t i = 0; i < count; ++i) {
    const int16_t f = static_cast<int16_t>(i);
    const std::string name = TrimmedStrokeFontName(f);
    if (name == "ZARN") gDefaultStrokeFont = f;
    // File names keep their own case on disk; find the file this name came from.
    std::string path = folder + name + ".QFN";
    // After the sort, index i no longer matches files[i], so the file is found by name and the
    // first match wins. A name that was cut to the fixed length finds no match and keeps the path
    // built above.
    for (const auto& file : files)
      if (UpperAscii(file.name.substr(0, file.name.size() - 4)) == name) {
        path = file.path;
        break;
      }
    ReadQfnFile(f, path);
    // Needs the design height, glyph table and bytes that ReadQfnFile has just stored.
    ComputeGlyphExtents(f);
  }
}

void ReadQfnFile(int16_t f, const std::string& path) {
  if (!ValidFont(f)) return;
  std::vector<uint8_t> data;
  // On a failed read the font keeps its name and index, with its other data left as it was.
  if (!ReadQfnFileBytes(path, data)) return;
  QfnFont font;
  ParseQfn(data.data(), data.size(), font);

  const size_t i = static_cast<size_t>(f);
  gStrokeFont[i].designHeight = font.designHeight;
  std::vector<uint8_t>& area = gStrokeBytes[i];
  // The file may have grown since the folder was listed.
  if (area.size() < font.bytes.size()) area.resize(font.bytes.size(), 0);
  std::copy(font.bytes.begin(), font.bytes.end(), area.begin());
  for (size_t k = 0; k < kStrokeGlyphCount; ++k) {
    StrokeGlyphRecord& g = gStrokeGlyphs[i][k];
    g.start = font.glyphs[k].start;
    g.count = font.glyphs[k].count;
    g.advance = font.glyphs[k].advance;
  }
}

void SortStrokeFonts() {
  // A stable sort, as the bubble sort that orders the names, keeps equal names
  // in listing order.
  const size_t n = std::min<size_t>(gStrokeFont.size(), static_cast<size_t>(std::max<int16_t>(gStrokeFontCount, 0)));
  std::stable_sort(gStrokeFont.begin(), gStrokeFont.begin() + static_cast<std::ptrdiff_t>(n),
                   [](const StrokeFontRecord& a, const StrokeFontRecord& b) {
                     return UpperAscii(a.name) < UpperAscii(b.name);
                   });
}

// Measures each glyph against the line y = designHeight, with y growing downwards. With height 40
// and strokes from y = 10 to 48, top is 30 and bottom -8; if no glyph reaches lower, the full
// height is 48.
void ComputeGlyphExtents(int16_t f) {
  if (!ValidFont(f)) return;
  const size_t i = static_cast<size_t>(f);
  const int H = gStrokeFont[i].designHeight;
  const std::vector<uint8_t>& area = gStrokeBytes[i];
  int fontTop = 0, fontBottom = 0;
  for (StrokeGlyphRecord& g : gStrokeGlyphs[i]) {
    // Starting both at H gives a glyph without strokes no extent above or below that line, for a
    // height within 0 to 63.
    int lo = H, hi = H;
    // A glyph whose bytes would run past the font's area is not read and counts as having no
    // strokes.
    if (g.count >= 3 && static_cast<size_t>(g.start) + g.count <= area.size()) {
      ForEachStrokePoint(area.data() + g.start, g.count, [&](int, int y, bool) {
        lo = std::min(lo, y);
        hi = std::max(hi, y);
      });
    }
    lo = std::clamp(lo, 0, 63);
    hi = std::clamp(hi, 0, 63);
    g.top = static_cast<int16_t>(H - lo);
    g.bottom = static_cast<int16_t>(H - hi);
    fontTop = std::max(fontTop, static_cast<int>(g.top));
    fontBottom = std::min(fontBottom, static_cast<int>(g.bottom));
  }
  gStrokeFont[i].top = static_cast<int16_t>(fontTop);
  gStrokeFont[i].bottom = static_cast<int16_t>(fontBottom);
  // fontBottom starts at 0 and can only fall, so subtracting it adds the depth below the line.
  gStrokeFont[i].fullHeight = static_cast<int16_t>(H - fontBottom);
}
