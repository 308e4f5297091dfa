// Converts a Hershey font (".jhf") into a single-stroke font file (".QFN").
//
//   qfn_converter <input.jhf> <output.QFN>
//
// A Hershey glyph is a left and a right bound and a polyline with pen-ups, in
// units around the glyph's centre, y growing downward, the base line at y = 9.
// The QFN grid is 64 by 64 with y downward: every glyph is scaled by one factor
// per font so that the font's whole height and its widest glyph fit, x counted
// from the glyph's left bound. The design height is the base line's grid y.
//
// Glyph bytes: the advance width, a zero byte, then one pair per point: the
// first point of each stroke as a move (128 + x, 128 + y), the others as draws
// (x, y). Entries follow for the OEM (code page 850) characters 32 to 255:
// the font's ASCII glyphs, the German umlauts composed from their base letter
// and the dot of the "i", a sharp s and a degree sign of our own; the rest are
// empty.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Point {
  double x;
  double y;
};
using Stroke = std::vector<Point>;

struct Glyph {
  bool present = false;
  double left = 0;
  double right = 0;
  std::vector<Stroke> strokes;
};

constexpr double kBaseLine = 9;  // Hershey y of the base line
constexpr int kGlyphCount = 224;
constexpr size_t kMaxFileBytes = 32000;

bool ReadJhf(const std::string& path, std::vector<Glyph>& glyphs) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t p = 0;
  auto skipNewlines = [&] {
    while (p < all.size() && (all[p] == '\n' || all[p] == '\r')) ++p;
  };
  for (;;) {
    skipNewlines();
    if (p + 8 > all.size()) break;
    int count = 0;
    try {
      count = std::stoi(all.substr(p + 5, 3));
    } catch (...) {
      return false;
    }
    p += 8;
    // A long glyph may go on in the next lines.
    std::string coords;
    while (coords.size() < static_cast<size_t>(2 * count) && p < all.size()) {
      if (all[p] != '\n' && all[p] != '\r') coords += all[p];
      ++p;
    }
    if (count < 1 || coords.size() < static_cast<size_t>(2 * count)) return false;
    Glyph g;
    g.present = true;
    g.left = coords[0] - 'R';
    g.right = coords[1] - 'R';
    Stroke current;
    for (int k = 1; k < count; ++k) {
      const char a = coords[2 * k], b = coords[2 * k + 1];
      if (a == ' ' && b == 'R') {
        if (!current.empty()) g.strokes.push_back(current);
        current.clear();
        continue;
      }
      current.push_back({static_cast<double>(a - 'R'), static_cast<double>(b - 'R')});
    }
    if (!current.empty()) g.strokes.push_back(current);
    glyphs.push_back(g);
  }
  return !glyphs.empty();
}

void Bounds(const Glyph& g, double& minX, double& maxX, double& minY, double& maxY) {
  minX = minY = 1e9;
  maxX = maxY = -1e9;
  for (const Stroke& s : g.strokes)
    for (const Point& p : s) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
}

const Glyph* Ascii(const std::vector<Glyph>& font, char c) {
  const size_t i = static_cast<size_t>(static_cast<unsigned char>(c) - 32);
  return i < font.size() && font[i].present ? &font[i] : nullptr;
}

// The dot of the "i" as a stroke centred on (0, 0), and the y of its centre.
Stroke DotOfI(const std::vector<Glyph>& font, double& dotY) {
  Stroke dot = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  dotY = -12;
  const Glyph* i = Ascii(font, 'i');
  if (!i || i->strokes.size() < 2) return dot;
  // The dot is the stroke highest up.
  const Stroke* best = nullptr;
  double bestY = 1e9;
  for (const Stroke& s : i->strokes) {
    double y = 0;
    for (const Point& p : s) y += p.y;
    y /= static_cast<double>(s.size());
    if (y < bestY) {
      bestY = y;
      best = &s;
    }
  }
  Glyph only;
  only.strokes = {*best};
  double minX, maxX, minY, maxY;
  Bounds(only, minX, maxX, minY, maxY);
  const double cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
  dot.clear();
  for (const Point& p : *best) dot.push_back({p.x - cx, p.y - cy});
  // A dot of a single point still has to be drawn.
  if (dot.size() == 1) dot = {{-0.5, 0}, {0.5, 0}};
  dotY = cy;
  return dot;
}

Glyph WithUmlaut(const Glyph& base, const Stroke& dot, double dotY) {
  Glyph g = base;
  double minX, maxX, minY, maxY;
  Bounds(base, minX, maxX, minY, maxY);
  const double cx = (minX + maxX) / 2;
  const double d = std::max(2.0, std::round((maxX - minX) / 4));
  for (double side : {-d, d}) {
    Stroke s;
    for (const Point& p : dot) s.push_back({p.x + cx + side, p.y + dotY});
    g.strokes.push_back(s);
  }
  return g;
}

// A sharp s in the proportions of the lower-case "b": a stem from the base
// line, a small upper bowl and a larger lower one ending at the base line.
Glyph SharpS(const std::vector<Glyph>& font) {
  Glyph g;
  g.present = true;
  const Glyph* b = Ascii(font, 'b');
  g.left = b ? b->left : -10;
  g.right = b ? b->right : 9;
  g.strokes = {
      {{-6, 9}, {-6, -6}, {-5, -10}, {-3, -12}, {0, -12}, {2, -11}, {3, -9}, {3, -7}, {2, -5}, {0, -4}, {-2, -4}},
      {{0, -4}, {3, -3}, {5, -1}, {6, 1}, {6, 4}, {5, 7}, {3, 9}, {0, 9}, {-2, 8}},
  };
  return g;
}

Glyph DegreeSign() {
  Glyph g;
  g.present = true;
  g.left = -5;
  g.right = 5;
  Stroke ring;
  for (int k = 0; k <= 8; ++k) {
    const double a = k * 3.14159265358979 / 4;
    ring.push_back({2.5 * std::cos(a), -9 + 2.5 * std::sin(a)});
  }
  g.strokes = {ring};
  return g;
}

// The 224 glyphs of the QFN file, for the OEM characters 32 to 255.
std::vector<Glyph> OemGlyphs(const std::vector<Glyph>& font) {
  std::vector<Glyph> out(kGlyphCount);
  for (int code = 32; code < 127; ++code)
    if (const Glyph* g = Ascii(font, static_cast<char>(code))) out[static_cast<size_t>(code - 32)] = *g;
  double dotY = 0;
  const Stroke dot = DotOfI(font, dotY);
  const Glyph* capital = Ascii(font, 'A');
  double minX, maxX, capTop, maxY;
  if (capital) Bounds(*capital, minX, maxX, capTop, maxY);
  else capTop = -12;
  // Code page 850 positions of the German letters.
  const std::map<int, std::pair<char, bool>> umlauts = {
      {0x84, {'a', false}}, {0x94, {'o', false}}, {0x81, {'u', false}},
      {0x8E, {'A', true}},  {0x99, {'O', true}},  {0x9A, {'U', true}},
  };
  for (const auto& [code, how] : umlauts) {
    const Glyph* base = Ascii(font, how.first);
    if (!base) continue;
    out[static_cast<size_t>(code - 32)] = WithUmlaut(*base, dot, how.second ? capTop - 3 : dotY);
  }
  out[0xE1 - 32] = SharpS(font);
  out[0xF8 - 32] = DegreeSign();
  return out;
}

int Clamp63(long v) { return static_cast<int>(std::clamp<long>(v, 0, 63)); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qfn_converter <input.jhf> <output.QFN>\n");
    return 2;
  }
  std::vector<Glyph> font;
  if (!ReadJhf(argv[1], font)) {
    std::fprintf(stderr, "qfn_converter: cannot read the Hershey font %s\n", argv[1]);
    return 1;
  }
  const std::vector<Glyph> glyphs = OemGlyphs(font);

  // One scale for the whole font: its full height and its widest glyph fit the grid.
  double top = -16, bottom = 16, widest = 1;
  for (const Glyph& g : glyphs) {
    if (!g.present) continue;
    widest = std::max(widest, g.right - g.left);
    for (const Stroke& s : g.strokes)
      for (const Point& p : s) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
        widest = std::max(widest, p.x - g.left);
      }
  }
  const double scale = std::min({2.0, 63.0 / (bottom - top), 63.0 / widest});
  const int designHeight = static_cast<int>(std::lround(scale * (kBaseLine - top)));

  std::vector<uint8_t> file = {static_cast<uint8_t>(designHeight & 0xFF), static_cast<uint8_t>(designHeight >> 8), 0,
                               0};
  for (const Glyph& g : glyphs) {
    std::vector<uint8_t> bytes;
    if (g.present) {
      bytes.push_back(static_cast<uint8_t>(Clamp63(std::lround(scale * (g.right - g.left)))));
      bytes.push_back(0);
      for (const Stroke& s : g.strokes) {
        int lastX = -1, lastY = -1;
        for (size_t k = 0; k < s.size(); ++k) {
          const int x = Clamp63(std::lround(scale * (s[k].x - g.left)));
          const int y = Clamp63(std::lround(scale * (s[k].y - top)));
          if (k > 0 && x == lastX && y == lastY) continue;
          if (k == 0) {
            bytes.push_back(static_cast<uint8_t>(128 + x));
            bytes.push_back(static_cast<uint8_t>(128 + y));
          } else {
            bytes.push_back(static_cast<uint8_t>(x));
            bytes.push_back(static_cast<uint8_t>(y));
          }
          lastX = x;
          lastY = y;
        }
      }
    }
    file.push_back(static_cast<uint8_t>(bytes.size() & 0xFF));
    file.push_back(static_cast<uint8_t>(bytes.size() >> 8));
    file.insert(file.end(), bytes.begin(), bytes.end());
  }
  if (file.size() > kMaxFileBytes) {
    std::fprintf(stderr, "qfn_converter: %s needs %zu bytes, more than a QFN file may hold\n", argv[1], file.size());
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "qfn_converter: cannot write %s\n", argv[2]);
    std::remove(argv[2]);
    return 1;
  }
  return 0;
}
