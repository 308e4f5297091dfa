// Real-world import cases: every folder under tests/golden/import-corpus/
// holds an "input" made the way the file it stands for was made (LibreCAD's
// arcs, a polyface and a polygon mesh, a FreeCAD title block, plots without
// IN or with scaled user units, a plotutils graph, STL and foreign CNC
// programs; scripts/gen-import-corpus writes them), "expected" (what this
// program imports: element counts, extents, total length, the messages
// shown) and "peer" (what another program reads from the same file: ezdxf,
// hp2xx, admesh, the plain line count). The import must match its golden
// summary, and the peer's reading within the drawing's resolution wherever
// the peer file does not name the difference as a known loss.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "core/state.h"
#include "files/din_program_file.h"
#include "files/dxf/dxf_import.h"
#include "files/hpgl/hpgl_import.h"
#include "files/state.h"
#include "files/stl_file.h"
#include "import_fixture.h"
#include "startup/state.h"
#include "support/golden.h"
#include "support/test_stroke_font.h"
#include "support/build_paths.h"

namespace {

// ZARN_IMPORT_CORPUS names another folder of cases in the same form, to run
// the comparison over a collection of real files kept outside the tree.
const std::string kCorpusDir = std::getenv("ZARN_IMPORT_CORPUS") != nullptr
                                   ? std::string(std::getenv("ZARN_IMPORT_CORPUS"))
                                   : std::string(TestSourceDir()) + "/tests/golden/import-corpus";
constexpr double kPi = 3.14159265358979323846;

// Every printable character 20 units wide in a font 40 units high, as the
// peer lays texts out.
std::vector<std::string> MonospaceFont() {
  std::vector<std::string> lines = {"font-height 40"};
  for (int c = 32; c < 127; ++c) lines.push_back("glyph " + std::to_string(c) + " 20 end");
  return lines;
}

std::string Mm(double hundredths) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", hundredths / 100.0);
  return b;
}

struct Box {
  bool any = false;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  void Widen(double x, double y) {
    if (!any) x0 = x1 = x, y0 = y1 = y;
    any = true;
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
  std::string Line(const char* key) const {
    return std::string(key) + " " + Mm(x0) + " " + Mm(y0) + " " + Mm(x1) + " " + Mm(y1);
  }
};

// The imported elements as the summary lines the peer writes too; with
// arcMiddles also the middle of every arc (counter-clockwise from its second
// angle), sorted, which tells which way an arc bulges where its ends do not.
std::vector<std::string> DrawingSummary(const std::vector<ElementRecord>& elements, bool arcMiddles = false) {
  int64_t segments = 0, curves = 0, points = 0, texts = 0;
  double length = 0;
  Box box, starts;
  std::vector<std::pair<std::string, std::string>> middles;
  for (const ElementRecord& r : elements) {
    if (r.deleted != 0) continue;
    if (r.type == kElLine || r.type == kElPolygon) {
      ++segments;
      length += std::hypot(static_cast<double>(r.x2) - r.x1, static_cast<double>(r.y2) - r.y1);
      box.Widen(r.x1, r.y1), box.Widen(r.x2, r.y2);
    } else if (r.type == kElPoint) {
      ++points;
      box.Widen(r.x1, r.y1);
    } else if (r.type == kElCircle || r.type == kElArc) {
      ++curves;
      const double rad = std::hypot(static_cast<double>(r.x1) - r.x2, static_cast<double>(r.y1) - r.y2);
      double start = 0, sweep = 2 * kPi;
      if (r.type == kElArc) {
        start = r.angle2;
        sweep = static_cast<double>(r.angle1) - r.angle2;
        if (sweep <= 0) sweep += 2 * kPi;
      }
      length += rad * sweep;
      if (r.type == kElArc)
        middles.emplace_back(Mm(r.x2 + rad * std::cos(start + sweep / 2)), Mm(r.y2 + rad * std::sin(start + sweep / 2)));
      box.Widen(r.x2 + rad * std::cos(start), r.y2 + rad * std::sin(start));
      box.Widen(r.x2 + rad * std::cos(start + sweep), r.y2 + rad * std::sin(start + sweep));
      for (double q = std::ceil(start / (kPi / 2)) * (kPi / 2); q < start + sweep; q += kPi / 2)
        box.Widen(r.x2 + rad * std::cos(q), r.y2 + rad * std::sin(q));
    } else if (r.type == kElStrokeEngraving) {
      ++texts;
      starts.Widen(r.x1, r.y1);
    }
  }
  std::vector<std::string> out = {"segments " + std::to_string(segments), "curves " + std::to_string(curves),
                                  "points " + std::to_string(points), "texts " + std::to_string(texts)};
  if (box.any) out.push_back(box.Line("extents"));
  out.push_back("length " + Mm(length));
  if (starts.any) out.push_back(starts.Line("text-starts"));
  if (arcMiddles && !middles.empty()) {
    std::sort(middles.begin(), middles.end(), [](const auto& a, const auto& b) {
      return std::pair{std::stod(a.first), std::stod(a.second)} < std::pair{std::stod(b.first), std::stod(b.second)};
    });
    std::string line = "arc-middles";
    for (const auto& [x, y] : middles) line += " " + x + " " + y;
    out.push_back(line);
  }
  return out;
}

// Summary lines as key -> numbers.
std::map<std::string, std::vector<double>> Parse(const std::vector<std::string>& lines) {
  std::map<std::string, std::vector<double>> out;
  for (const std::string& l : lines) {
    std::istringstream in(l);
    std::string key;
    in >> key;
    std::vector<double> values;
    for (double v = 0; in >> v;) values.push_back(v);
    out[key] = values;
  }
  return out;
}

class ImportCorpus : public ImportTest, public ::testing::WithParamInterface<std::string> {
 protected:
  std::string Dir() const { return kCorpusDir + "/" + GetParam(); }
  std::string Kind() const { return GetParam().substr(0, GetParam().find('_')); }

  std::vector<std::string> Run() {
    const std::string input = Dir() + "/input";
    std::vector<std::string> out;
    const std::string kind = Kind();
    if (kind == "dxf" || kind == "hpgl") {
      LoadTestStrokeFont(MonospaceFont());
      host.areaWidth = host.areaHeight = 1e9f;
      gHpglImportInch = -1;  // plotter units of 0.025 mm, as the peer counts them
      if (kind == "dxf") ImportDxfFile(input);
      else ImportHpglFile(input, 1);
      out = DrawingSummary(Elements(), kind == "hpgl");
    } else if (kind == "stl") {
      ImportStlModel(DetectStlFileKind(input), input, 0, 0, -1);
      out.push_back("facets " + std::to_string(gTriangleCount));
      if (gTriangleCount > 0) {
        StlExtents e;
        ComputeRotatedTriangleExtents(0, gTriangleCount - 1, 0, 0, 0, 1, 1, 1, e);
        out.push_back("size " + Mm((e.maxX - e.minX) * 100.0) + " " + Mm((e.maxY - e.minY) * 100.0) + " " +
                      Mm((e.maxZ - e.minZ) * 100.0));
      }
    } else {
      LoadCncProgramText(input, kCncFromOemCodePage);
      const std::string text = hooks.CncEditorText();
      // A line ends at LF, alone or after CR, as programs of other systems
      // and of both kinds mixed end them; the text after the last end is
      // one line more.
      const int64_t lines = 1 + std::count(text.begin(), text.end(), '\n');
      out.push_back("lines " + std::to_string(lines));
    }
    for (const RecordedBox& b : ui.boxes) {
      std::string prompt;
      for (char c : b.prompt) prompt += c == '\n' ? std::string("|") : std::string(1, c);
      out.push_back("box " + prompt);
    }
    return out;
  }
};

TEST_P(ImportCorpus, MatchesItsSummaryAndThePeer) {
  const std::vector<std::string> ours = Run();
  std::string text;
  for (const std::string& l : ours) text += l + "\n";
  EXPECT_TRUE(MatchesGolden(Dir(), text));

  std::vector<std::string> peerLines;
  ASSERT_TRUE(ReadGoldenLines(Dir() + "/peer", peerLines));
  std::map<std::string, std::vector<double>> peer = Parse(peerLines), mine = Parse(ours);
  if (peer.count("refused")) return;
  std::vector<std::string> lost;
  if (peer.count("lost")) {
    for (const std::string& l : peerLines) {
      if (l.rfind("lost ", 0) != 0) continue;
      std::istringstream in(l.substr(5, l.find(':') - 5));
      for (std::string k; in >> k;) lost.push_back(k);
    }
  }
  for (const auto& [key, values] : peer) {
    if (key == "other" || key == "lost" || std::find(lost.begin(), lost.end(), key) != lost.end()) continue;
    SCOPED_TRACE(key);
    ASSERT_TRUE(mine.count(key)) << "the import has no " << key << " where the peer reads one";
    const std::vector<double>& m = mine[key];
    ASSERT_EQ(m.size(), values.size());
    if (key == "arc-middles") {
      // Each of the peer's middles is one of ours within a twentieth of a
      // millimetre, in any order (points that round alike may sort apart).
      std::vector<bool> used(m.size() / 2, false);
      for (size_t i = 0; i + 1 < values.size(); i += 2) {
        size_t found = used.size();
        for (size_t j = 0; j < used.size() && found == used.size(); ++j)
          if (!used[j] && std::fabs(m[2 * j] - values[i]) <= 0.05 && std::fabs(m[2 * j + 1] - values[i + 1]) <= 0.05)
            found = j;
        EXPECT_LT(found, used.size()) << "no arc of the import has its middle at " << values[i] << " "
                                      << values[i + 1];
        if (found < used.size()) used[found] = true;
      }
      continue;
    }
    // Counts exactly; places within a twentieth of a millimetre and a fifth
    // of a percent of the span, lengths within half a percent (the peer
    // draws arcs as chords).
    double span = 0;
    for (size_t i = 0; i + 2 < values.size(); ++i) span = std::max(span, std::fabs(values[i + 2] - values[i]));
    for (size_t i = 0; i < values.size(); ++i) {
      double tolerance = 0;
      if (key == "length") tolerance = 0.05 + 0.005 * std::fabs(values[i]);
      else if (key == "extents" || key == "text-starts" || key == "size") tolerance = 0.05 + 0.002 * span;
      EXPECT_NEAR(m[i], values[i], tolerance) << "value " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportCorpus, ::testing::ValuesIn(GoldenCases(kCorpusDir)), GoldenCaseName);

}  // namespace
