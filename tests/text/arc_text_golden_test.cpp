// Golden cases of texts on arcs: the element's fields in, the glyphs the
// walk places out (index, code, origin, rotation), laid out in DejaVu Sans
// through the real rich-text engine (type 50) or in a small stroke font
// (type 51). Every case is also painted and printed on recording devices,
// and the two call lists must be the same.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "core/geometry/stroke_fonts.h"
#include "core/ports.h"
#include "core/state.h"
#include "platform/recording_backend.h"
#include "platform_qt/richtext/qt_rich_text_lines.h"
#include "support/golden.h"
#include "support/verb_table.h"
#include "support/test_ports.h"
#include "text/arc_text_painters.h"
#include "text/arc_text_walk.h"
#include "text/state.h"
#include "support/build_paths.h"

namespace {

const std::string kDir = std::string(TestSourceDir()) + "/tests/golden/arctext";

// Design height 20, descender 5; glyph advances 10, "i" 4, "W" 16; every
// glyph a move to its top left corner and a stroke down to the baseline.
void InstallGoldenStrokeFont() {
  ResetStrokeFontState();
  gStrokeFont[0].designHeight = 20;
  gStrokeFont[0].fullHeight = 25;
  gStrokeBytes[0] = {10, 0, 128, 128, 0, 20};
  for (auto& g : gStrokeGlyphs[0]) g = {0, 0, 0, 6, 10};
  gStrokeGlyphs[0]['i' - 32].advance = 4;
  gStrokeGlyphs[0]['W' - 32].advance = 16;
  gStrokeFontCount = 1;
  gDefaultStrokeFont = 0;
}

// "key value" lines; the text is the rest of its line.
struct ArcCase {
  int type = 50;
  int32_t cx = 0, cy = 0, sx = 0, sy = 0, height = 500;
  float start = 0, end = 0, slant = 0;
  int16_t flags = 0, font = 0, spacing = 0, mirror = 0;
  std::string text;
};

// A short number of the case.
template <int16_t ArcCase::*Field>
void Short(ArcCase& c, std::istringstream& in, const std::string&) {
  int v = 0;
  in >> v;
  c.*Field = static_cast<int16_t>(v);
}

// The keys, one row each; "#" lines are gone already, a key not here fails
// the case.
constexpr VerbRow<void (*)(ArcCase&, std::istringstream& in, const std::string& rest)> kArcKeys[] = {
    {"type", [](ArcCase& c, std::istringstream& in, const std::string&) { in >> c.type; }},
    {"centre", [](ArcCase& c, std::istringstream& in, const std::string&) { in >> c.cx >> c.cy; }},
    {"start", [](ArcCase& c, std::istringstream& in, const std::string&) { in >> c.sx >> c.sy; }},
    {"angles", [](ArcCase& c, std::istringstream& in, const std::string&) { in >> c.start >> c.end; }},
    {"flags", Short<&ArcCase::flags>},
    {"height", [](ArcCase& c, std::istringstream& in, const std::string&) { in >> c.height; }},
    {"slant", [](ArcCase& c, std::istringstream& in, const std::string&) { in >> c.slant; }},
    {"font", Short<&ArcCase::font>},
    {"spacing", Short<&ArcCase::spacing>},
    {"mirror", Short<&ArcCase::mirror>},
    {"text", [](ArcCase& c, std::istringstream&, const std::string& rest) { c.text = rest; }},
};
static_assert(VerbsUnique(kArcKeys));

bool ReadCase(const std::string& dir, ArcCase& c) {
  std::vector<std::string> lines;
  if (!ReadGoldenLines(dir + "/input", lines)) return false;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    const size_t sp = line.find(' ');
    const std::string key = line.substr(0, sp), rest = sp == std::string::npos ? "" : line.substr(sp + 1);
    std::istringstream in(rest);
    const auto* row = FindVerb(kArcKeys, key);
    if (row == nullptr) return false;
    row->handler(c, in, rest);
  }
  // Control characters are written as \xNN in the input.
  for (size_t at; (at = c.text.find("\\x")) != std::string::npos;)
    c.text.replace(at, 4, 1, static_cast<char>(std::stoi(c.text.substr(at + 2, 2), nullptr, 16)));
  return true;
}

struct ListSink final : ArcGlyphSink {
  std::ostringstream out;
  int n = 0;
  void Glyph(const PlacedGlyph& g) override {
    ++n;
    out << "glyph " << g.index << " code " << g.code << " at " << g.x << " " << g.y << " rotation " << g.rotation
        << "\n";
  }
};

std::string Calls(const RecordingBackend& dev) {
  std::string s;
  for (const RecordedCall& c : dev.calls) s += c.ToString() + "\n";
  return s;
}

class ArcTextGolden : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    ResetTextState();
    InstallGoldenStrokeFont();
  }
  void TearDown() override {
    ResetTextState();
    ResetStrokeFontState();
  }
  QtRichTextLines qtLines;
  ScopedPort<RichTextLines> scope{RichTextLinesPort(), &qtLines};
};

TEST_P(ArcTextGolden, GlyphsAlongTheArcOnScreenAndInPrint) {
  const std::string dir = kDir + "/" + GetParam();
  ArcCase c;
  ASSERT_TRUE(ReadCase(dir, c));
  ListSink list;
  RecordingBackend screen, printer;
  if (c.type == 50) {
    WalkRtfTextOnArc(c.cx, c.cy, c.sx, c.sy, c.start, c.end, c.flags, c.text, list);
    DrawRtfTextOnArc(&screen, c.cx, c.cy, c.sx, c.sy, c.start, c.end, 255, c.flags, c.text);
    PrintRtfTextOnArc(&printer, c.cx, c.cy, c.sx, c.sy, c.start, c.end, 255, c.flags, c.text);
  } else {
    WalkStrokeTextOnArc(c.cx, c.cy, c.sx, c.sy, c.start, c.end, c.height, c.font, c.spacing, c.mirror, c.flags,
                        c.text, list);
    DrawStrokeTextOnArc(&screen, c.cx, c.cy, c.sx, c.sy, c.start, c.end, c.slant, c.height, 255, c.font, c.spacing,
                        c.mirror, c.flags, c.text);
    PrintStrokeTextOnArc(&printer, c.cx, c.cy, c.sx, c.sy, c.start, c.end, c.slant, c.height, 255, c.font,
                         c.spacing, c.mirror, c.flags, c.text);
  }
  EXPECT_TRUE(MatchesGolden(dir, list.out.str()));
  EXPECT_EQ(Calls(printer), Calls(screen)) << "the printed text is the one on screen";
  EXPECT_EQ(list.n > 0, !screen.calls.empty()) << "every placed glyph is drawn";
  EXPECT_EQ(rtbTempSL.Text(), "") << "the layout box is emptied";
}

INSTANTIATE_TEST_SUITE_P(Cases, ArcTextGolden, ::testing::ValuesIn(GoldenCases(kDir)), GoldenCaseName);

}  // namespace
