// Foreign-format imports: a DXF of 100,000 mixed entities (goal under 1.5 s,
// aim 0.3 s), a DXF of 1,000,000 lines, a DXF of 2,000 INSERTs of one block,
// HPGL plots of 10,000, 100,000 and 1,000,000 commands (goal: ten times
// hp2xx's speed) and a mixed HPGL plot of about 80 MB (same goal). The
// inputs are written at bench time by scripts/gen-import-corpus, the mixed
// plot here. Peak memory is the counter "peak_rss_mb". The peers read the
// same files once per iteration, alternating with ours: ezdxf
// (python3-ezdxf) each DXF ("x_ezdxf" its median time over ours; goal ten
// times on the 100k drawing, ahead of it on the others), LibreCAD the 100k
// drawing (its load, goal five times, "x_librecad"; its load and printing
// beside it, "x_librecad_print"), hp2xx each plot ("ratio_min",
// "ratio_median"; goal ten times, from a fresh process's first import too;
// timed in its cheapest output, a small picture, after one run of its vector
// mode that must draw the plot's strokes over the plot's extent: a peer of
// reading a plot and keeping its vectors, not of building records). Beside
// the peak memory, "store_allowance_mb": what the element store keeps in
// memory before its blocks go to its file.
// A peer that is not installed is said once and its ratio left out; one that
// fails, or a missed goal, fails the bench (exit code 1).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <algorithm>
#include <optional>
#include <set>
#include <string_view>

#include <QByteArray>
#include <QFile>

#include "core/ports.h"
#include "neutral_drawing_ports.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "files/dxf/dxf_import.h"
#include "files/dxf/import_host.h"
#include "files/hpgl/hpgl_import.h"
#include "files/ports.h"
#include "files/state.h"
#include "fresh_process.h"
#include "peer_runs.h"
#include "platform/system_figures.h"
#include "startup/state.h"

namespace {


class QuietUi final : public UiServices {
 public:
  int16_t MessageBox(const std::string&, int16_t, const std::string&) override { return kAnswerNo; }
  void SetStatusPanel(int32_t, const std::string&) override {}
  void ShowProgress(const std::string&) override {}
  void SetProgress(int16_t) override {}
  void HideProgress() override {}
};

// The whole table: the fit never asks.
class WideTable final : public ForeignImportHost {
 public:
  void WorkArea(float& w, float& h) override { w = h = 1e9f; }
};

std::string Folder() {
  static const std::string folder = [] {
    const std::string pattern = bench_support::MakeBenchFolder("zarn-import-bench");
    static QuietUi ui;
    static ViewHooks view;
    static DrawingFileHooks fileHooks;
    static FileCommandHooks fileCommands;
    static WideTable host;
    UiPort().Install(&ui);
    ViewHooksPort().Install(&view);
    FileHooksPort().Install(&fileHooks);
    FileCommandPort().Install(&fileCommands);
    ForeignImportPort().Install(&host);
    gRecentListEnabled = 0;
    gDxfLayerAssignment = 0;
    gStrokeFontCount = 1;
    SizeRecordStoreBlocks();
    return pattern;
  }();
  return folder;
}

std::string Generated(const char* kind, int n) {
  const std::string path = Folder() + "/" + kind + "_" + std::to_string(n);
  if (!std::filesystem::exists(path)) {
    // The generator is ours: the distribution's interpreter when there is
    // one, so a stand-in python3 on PATH (a failing peer) leaves it alone.
    const char* python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    const std::string cmd = std::string(python) + " '" + ZARN_BENCH_SOURCE_DIR + "/../scripts/gen-import-corpus' " +
                            kind + " " + std::to_string(n) + " '" + path + "'";
    if (std::system(cmd.c_str()) != 0) {
      std::fprintf(stderr, "gen-import-corpus failed: %s\n", cmd.c_str());
      std::abort();
    }
  }
  return path;
}

void FreshDrawing() {
  CloseElementStore();
  gElementCount = 1;
  gDeletedElementCount = 0;
  gElementStoreHasRoom = -1;
  gTextCount = 1;
  gTextTableHasRoom = -1;
  OpenElementStore();
}

double PeakRssMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// What the element store keeps in memory at most before its blocks go to
// its file, as hp2xx keeps its vectors in its swap file: the drawing's
// memory beyond its records is ours.
double ElementStoreAllowanceMb() {
  return static_cast<double>(gElementStore.blocksInMemory) * gElementStore.blockLength * ElementRecord::kSize / 1048576.0;
}

// The ezdxf run on a file: it prints the model space's entity count, which
// a good run must show as the generator's.
std::string EzdxfCommand(const std::string& path) {
  static const std::string python = bench_support::PythonWith("ezdxf");
  if (python.empty()) return std::string();
  return python + " -c 'import ezdxf,sys; d = ezdxf.readfile(sys.argv[1]); print(\"entities\", len(d.modelspace()))' '" +
         path + "'";
}

// LibreCAD on a DXF, as its command line gives one: dxf2pdf loads the
// drawing and prints it, fitted to the page, into a PDF beside it (named
// after it, so the files are linked or written under names ending in
// ".dxf"). Two rows: its load, on a copy of the drawing whose layers are all
// off and frozen (so nothing of it is printed) with one line on a layer of
// its own after every other element, which a good run prints, having read
// the whole file; and its load and the printing of every element, on the
// drawing itself, whose PDF must be larger than the one-line drawing's by
// more than a byte an element. The same run on a drawing of one line (the
// program's start-up, an almost empty page) is taken off each time.
struct LibreCadPeer {
  std::string drawing, drawingPdf, frozen, frozenPdf, oneLine, oneLinePdf;
  int elements = 0;
  // On a file it cannot read, LibreCAD shows a box and waits: a run that
  // has not ended after a minute is a failed one.
  static std::string Command(const std::string& dxf) {
    return "QT_QPA_PLATFORM=offscreen timeout 60 librecad dxf2pdf -a '" + dxf + "'";
  }
  // One round: the one-line drawing, the frozen copy, then the drawing;
  // their differences from the first are added to loads and prints. False
  // when a run failed (said, and the bench failed).
  bool Round(benchmark::State& state, std::vector<double>& loads, std::vector<double>& prints) const {
    for (const std::string* pdf : {&drawingPdf, &frozenPdf, &oneLinePdf}) std::filesystem::remove(*pdf);
    bench_support::PeerRun empty = bench_support::RunPeer(Command(oneLine));
    bench_support::PeerRun load = bench_support::RunPeer(Command(frozen));
    bench_support::PeerRun full = bench_support::RunPeer(Command(drawing));
    std::error_code ec1, ec2;
    const auto emptySize = std::filesystem::file_size(oneLinePdf, ec1);
    const auto fullSize = std::filesystem::file_size(drawingPdf, ec2);
    if (empty.exitCode == 0 && (ec1 || emptySize == 0 || PdfStrokes(oneLinePdf) != 1)) empty.exitCode = -1;
    // Of the frozen copy only the last line is on the page.
    if (load.exitCode == 0 && PdfStrokes(frozenPdf) != 1) load.exitCode = -1;
    if (full.exitCode == 0 && (ec2 || ec1 || fullSize < emptySize + static_cast<uintmax_t>(elements)))
      full.exitCode = -1;
    if (!bench_support::PeerSucceeded(state, "librecad (one line)", empty) ||
        !bench_support::PeerSucceeded(state, "librecad (layers frozen, the last line printed)", load) ||
        !bench_support::PeerSucceeded(state, "librecad (printing every element)", full))
      return false;
    loads.push_back(std::max(0.0, load.seconds - empty.seconds));
    prints.push_back(std::max(0.0, full.seconds - empty.seconds));
    return true;
  }
  // The strokes ("S" after a path) in the page streams of a small PDF as Qt
  // writes them (deflated), -1 when one cannot be read.
  static int PdfStrokes(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray pdf = f.readAll();
    int strokes = 0;
    for (qsizetype at = pdf.indexOf("stream"); at >= 0; at = pdf.indexOf("stream", at)) {
      qsizetype from = at + 6;
      if (from < pdf.size() && pdf[from] == '\r') ++from;
      if (from < pdf.size() && pdf[from] == '\n') ++from;
      const qsizetype to = pdf.indexOf("endstream", from);
      if (to < 0) return -1;
      QByteArray packed = pdf.mid(from, to - from);
      // qUncompress wants the size ahead of the zlib data: a bound will do.
      const quint32 bound = 1u << 20;
      packed.prepend(QByteArray::fromRawData("\0\0\0\0", 4));
      packed[0] = static_cast<char>(bound >> 24);
      packed[1] = static_cast<char>(bound >> 16 & 0xFF);
      packed[2] = static_cast<char>(bound >> 8 & 0xFF);
      packed[3] = static_cast<char>(bound & 0xFF);
      const QByteArray page = qUncompress(packed);
      for (const QByteArray& line : page.split('\n'))
        if (line.trimmed() == "S") ++strokes;
      at = to + 9;
    }
    return strokes;
  }
};

// The drawing's copy with every layer its elements name off (a negative
// colour) and frozen (flag 1) in a layer table before its elements, and one
// line on a layer of its own ("zarn_end", not in the table) after them.
void WriteFrozenCopy(const std::string& path, const std::string& out) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) std::abort();
  std::string text;
  char buf[1 << 16];
  size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) text.append(buf, n);
  std::fclose(in);
  // Group code and value lines alternate; the codes 8 name the layers.
  std::vector<std::string_view> lines;
  for (size_t at = 0; at <= text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string_view l(text.data() + at, end - at);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    lines.push_back(l);
    at = end + 1;
  }
  std::set<std::string> layers{"0"};
  size_t entities = 0, entitiesEnd = 0;
  for (size_t k = 0; k + 1 < lines.size(); k += 2) {
    std::string_view code = lines[k];
    while (!code.empty() && code.front() == ' ') code.remove_prefix(1);
    if (code == "8") layers.emplace(lines[k + 1]);
    if (code == "2" && lines[k + 1] == "ENTITIES" && k >= 2) entities = k - 2;
    if (code == "0" && lines[k + 1] == "ENDSEC" && entities != 0 && entitiesEnd == 0 && k > entities) entitiesEnd = k;
  }
  if (entities == 0 || entitiesEnd == 0) std::abort();
  std::string o;
  o.reserve(text.size() + 4096);
  const auto put = [&](std::string_view code, std::string_view value) {
    o.append(code).append("\r\n").append(value).append("\r\n");
  };
  const auto copy = [&](size_t from, size_t to) {
    for (size_t k = from; k < to; ++k) o.append(lines[k]).append("\r\n");
  };
  copy(0, entities);
  put("0", "SECTION");
  put("2", "TABLES");
  put("0", "TABLE");
  put("2", "LAYER");
  put("70", std::to_string(layers.size()));
  for (const std::string& name : layers) {
    put("0", "LAYER");
    put("2", name);
    put("70", "1");
    put("62", "-7");
    put("6", "CONTINUOUS");
  }
  put("0", "ENDTAB");
  put("0", "ENDSEC");
  copy(entities, entitiesEnd);
  for (const auto& [code, value] : std::initializer_list<std::pair<const char*, const char*>>{
           {"0", "LINE"}, {"8", "zarn_end"}, {"10", "0"}, {"20", "0"}, {"30", "0"}, {"11", "500"}, {"21", "300"},
           {"31", "0"}})
    put(code, value);
  copy(entitiesEnd, lines.size() - (lines.back().empty() ? 1 : 0));
  std::FILE* f = std::fopen(out.c_str(), "wb");
  if (f == nullptr || std::fwrite(o.data(), 1, o.size(), f) != o.size() || std::fclose(f) != 0) std::abort();
}

// The LibreCAD peer for the drawing, or none (said once) when it is not
// installed.
std::optional<LibreCadPeer> LibreCadFor(const std::string& path, int elements) {
  if (!bench_support::PeerPresent("librecad", "Debian package librecad")) return std::nullopt;
  LibreCadPeer p;
  const std::string base = Folder() + "/librecad_" + std::filesystem::path(path).filename().string();
  p.drawing = base + ".dxf";
  p.drawingPdf = base + ".pdf";
  p.frozen = base + "_frozen.dxf";
  p.frozenPdf = base + "_frozen.pdf";
  p.oneLine = Folder() + "/librecad_one_line.dxf";
  p.oneLinePdf = Folder() + "/librecad_one_line.pdf";
  p.elements = elements;
  std::error_code ec;
  std::filesystem::remove(p.drawing, ec);
  std::filesystem::create_symlink(path, p.drawing, ec);
  if (ec) std::abort();
  WriteFrozenCopy(path, p.frozen);
  std::FILE* f = std::fopen(p.oneLine.c_str(), "wb");
  if (f == nullptr) std::abort();
  std::fputs("0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n10\n21\n10\n0\nENDSEC\n0\nEOF\n", f);
  std::fclose(f);
  return p;
}

// Ours and the peers alternate on the file, one run each per iteration.
// Goals: ours under goalSeconds (0: none), ezdxf's median time at least
// ezdxfGoal times ours, LibreCAD's load (when librecadGoal is not 0) at
// least librecadGoal times ours.
void RunDxf(benchmark::State& state, const char* kind, int n, double goalSeconds, double ezdxfGoal,
            double librecadGoal) {
  const std::string path = Generated(kind, n);
  const std::string peer = EzdxfCommand(path);
  const std::optional<LibreCadPeer> librecad = librecadGoal > 0 ? LibreCadFor(path, n) : std::nullopt;
  std::vector<double> ours, theirs, librecads, librecadPrints;
  for (auto _ : state) {
    state.PauseTiming();
    if (!peer.empty()) {
      const bench_support::PeerRun run = bench_support::RunPeer(peer);
      // A good run read every entity of the model space: the generator wrote n.
      if (!bench_support::PeerSucceeded(state, "ezdxf", run, "entities " + std::to_string(n) + "\n")) break;
      theirs.push_back(run.seconds);
    }
    if (librecad && !librecad->Round(state, librecads, librecadPrints)) break;
    FreshDrawing();
    const auto start = std::chrono::steady_clock::now();
    state.ResumeTiming();
    ImportDxfFile(path);
    benchmark::DoNotOptimize(gElementCount);
    ours.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["elements"] = gElementCount - 1;
  state.counters["peak_rss_mb"] = PeakRssMb();
  if (ours.empty()) return;
  state.counters["ours_min_ms"] = bench_support::Min(ours) * 1e3;
  if (goalSeconds > 0) bench_support::AtMost(state, "ours_median_ms", bench_support::Median(ours) * 1e3, goalSeconds * 1e3);
  else state.counters["ours_median_ms"] = bench_support::Median(ours) * 1e3;
  if (theirs.size() == ours.size()) {
    state.counters["ezdxf_min_s"] = bench_support::Min(theirs);
    state.counters["ezdxf_median_s"] = bench_support::Median(theirs);
    bench_support::AtLeast(state, "x_ezdxf", bench_support::Median(theirs) / bench_support::Median(ours), ezdxfGoal);
  }
  if (librecad && librecads.size() == ours.size()) {
    state.counters["librecad_min_s"] = bench_support::Min(librecads);
    state.counters["librecad_median_s"] = bench_support::Median(librecads);
    bench_support::AtLeast(state, "x_librecad", bench_support::Median(librecads) / bench_support::Median(ours),
                           librecadGoal);
    // Beside it, no goal: its load and the printing of every element.
    state.counters["librecad_print_min_s"] = bench_support::Min(librecadPrints);
    state.counters["librecad_print_median_s"] = bench_support::Median(librecadPrints);
    state.counters["x_librecad_print"] = bench_support::Median(librecadPrints) / bench_support::Median(ours);
  }
}

// The 100k drawing: ten times ezdxf, five times LibreCAD; the others at
// least ezdxf's speed.
void BM_DxfMixed100k(benchmark::State& s) { RunDxf(s, "mixed", 100000, 1.5, 10.0, 5.0); }
void BM_DxfLines1M(benchmark::State& s) { RunDxf(s, "lines", 1000000, 0, 1.0, 0); }
void BM_DxfInserts2000(benchmark::State& s) { RunDxf(s, "inserts", 2000, 0, 1.0, 0); }

// What a reader that draws the whole plot draws: its pen-down pieces and the
// box of their ends (and of the circles), in plotter units. exact: a plot of
// straight pieces alone, whose reader's figures are these; otherwise the
// reader draws at least these pieces (its circles as chords, its labels as
// strokes) and its extent holds the box.
struct PlotFigures {
  int64_t strokes = 0;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool exact = true;
  bool any = false;
  void Grow(double xa, double ya, double xb, double yb) {
    if (!any) x0 = xa, y0 = ya, x1 = xb, y1 = yb;
    any = true;
    x0 = std::min(x0, xa), y0 = std::min(y0, ya), x1 = std::max(x1, xb), y1 = std::max(y1, yb);
  }
};

// The figures gen-import-corpus writes beside a plot ("<plot>.figures").
PlotFigures FiguresOf(const std::string& plot) {
  PlotFigures f;
  std::FILE* in = std::fopen((plot + ".figures").c_str(), "rb");
  long long strokes = 0;
  if (in == nullptr || std::fscanf(in, "strokes %lld extent %lf %lf %lf %lf", &strokes, &f.x0, &f.y0, &f.x1, &f.y1) != 5)
    std::abort();
  std::fclose(in);
  f.strokes = strokes;
  return f;
}

// A mixed plot of about `bytes` bytes, as plotting programs write them: pen
// changes, moves, polylines of absolute and relative pairs (some of them
// blank-separated or signed), circles and labels, in plotter units, and a
// last piece beyond them all; its figures into figures.
std::string MixedPlot(size_t bytes, PlotFigures& figures) {
  const std::string path = Folder() + "/hpgl_mixed_" + std::to_string(bytes >> 20) + "mb";
  figures = PlotFigures{};
  figures.exact = false;
  std::string out = "IN;SP1;";
  out.reserve(bytes + 256);
  char line[256];
  int px = 0, py = 0;
  // A piece drawn from the pen to (x, y).
  const auto draw = [&](int x, int y) {
    figures.Grow(std::min(px, x), std::min(py, y), std::max(px, x), std::max(py, y));
    ++figures.strokes;
    px = x, py = y;
  };
  for (uint32_t i = 0; out.size() < bytes; ++i) {
    const int x = static_cast<int>(i * 37 % 30000), y = static_cast<int>(i * 101 % 20000);
    int n = 0;
    switch (i % 8) {
      case 0:
        n = std::snprintf(line, sizeof line, "SP%u;PU%d,%d;", i / 8 % 8 + 1, x, y);
        px = x, py = y;
        break;
      case 1:
        n = std::snprintf(line, sizeof line, "PD%d,%d,%d,%d,%d,%d;", x + 40, y, x + 40, y + 40, x, y + 40);
        draw(x + 40, y), draw(x + 40, y + 40), draw(x, y + 40);
        break;
      case 2:  // the pen is down
        n = std::snprintf(line, sizeof line, "PA%d,%d;PU;", x, y);
        draw(x, y);
        break;
      case 3:
        n = std::snprintf(line, sizeof line, "PR%d,%d;PD;PR%d,%d,-%d,%d;PU;", 15, -7, 120, 0, 60, 35);
        px += 15, py -= 7;
        draw(px + 120, py), draw(px - 60, py + 35);
        break;
      case 4: {
        const int r = 10 + static_cast<int>(i % 90);
        n = std::snprintf(line, sizeof line, "PA%d,%d;CI%d;", x, y, r);
        figures.Grow(x - r, y - r, x + r, y + r);
        // A circle is drawn as chords of HP-GL's default 5 degrees.
        figures.strokes += 72;
        px = x, py = y;
        break;
      }
      case 5: n = std::snprintf(line, sizeof line, "PA%d,%d;LBPart %u, row %u\x03", x, y, i, i / 30000); break;
      case 6:
        n = std::snprintf(line, sizeof line, "PU%d %d;PD%d %d %d %d;", x, y, x + 25, y + 5, x + 50, y);
        px = x, py = y;
        draw(x + 25, y + 5), draw(x + 50, y);
        break;
      default:  // the pen is down
        n = std::snprintf(line, sizeof line, "PA%d,%d;PD;PA%d,%d,%d,%d;PU;", x, y, x + 8, y + 8, x + 16, y);
        draw(x, y), draw(x + 8, y + 8), draw(x + 16, y);
        break;
    }
    out.append(line, static_cast<size_t>(n));
  }
  // The last piece lies beyond all the others: a reader that stops early
  // has a smaller extent.
  out += "PU40000,30000;PD40010,30010;PU;";
  px = 40000, py = 30000;
  draw(40010, 30010);
  if (std::filesystem::exists(path)) return path;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) std::abort();
  return path;
}

using bench_support::Median;
using bench_support::Min;

// Why hp2xx's run did not draw the plot's figures ("" when it did): its
// extent ("Coordinate range: (x0, y0) ... (x1, y1)" in its messages, plotter
// units) and its pen-down moves.
std::string Hp2xxDrewTheWholePlot(const std::string& messages, int64_t strokes, const PlotFigures& want) {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  const size_t at = messages.find("Coordinate range:");
  if (at == std::string::npos ||
      std::sscanf(messages.c_str() + at, "Coordinate range: (%lf, %lf) ... (%lf, %lf)", &x0, &y0, &x1, &y1) != 4)
    return "no extent said";
  char said[256];
  std::snprintf(said, sizeof said, "drew %lld strokes in (%g, %g) ... (%g, %g), the plot has %lld in (%g, %g) ... (%g, %g)",
                static_cast<long long>(strokes), x0, y0, x1, y1, static_cast<long long>(want.strokes), want.x0, want.y0,
                want.x1, want.y1);
  // Its extent is printed to a tenth of a unit.
  constexpr double kUnit = 0.5;
  if (want.exact) {
    if (strokes != want.strokes || std::abs(x0 - want.x0) > kUnit || std::abs(y0 - want.y0) > kUnit ||
        std::abs(x1 - want.x1) > kUnit || std::abs(y1 - want.y1) > kUnit)
      return said;
  } else if (strokes < want.strokes || x0 > want.x0 + kUnit || y0 > want.y0 + kUnit || x1 < want.x1 - kUnit ||
             y1 < want.y1 - kUnit) {
    return said;
  }
  return std::string();
}

// hp2xx as the peer of reading a plot and keeping its vectors, not of
// building records: it reads the whole plot and keeps every vector in its
// swap file whatever its output, and its modes differ only in the output
// they make from them. The timed run is its cheapest output, the picture
// mode into a small picture of fixed size (20 x 20 mm at 10 dpi) in a file,
// whose messages still say the extent of what it read (a mode that draws on
// the screen ends at once without a display). What it drew is counted once
// per plot in a run of its vector mode (HP-GL out, true size), which writes
// each piece as a pen-down move ("PD", the only "D" of its output), counted
// as it comes through a pipe (the vectors of the large plots would fill
// gigabytes): a good plot is read whole, its strokes and the extent of their
// ends those of the plot (hp2xx exits 0 on a file it cannot open, and on a
// plot it reads only in part). Its messages, swap file and picture stay in
// the bench's folder.
std::string Hp2xxMessages(const std::string& messages) {
  std::string said;
  if (std::FILE* f = std::fopen(messages.c_str(), "rb")) {
    char buf[4096];
    for (size_t n = 0; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) said.append(buf, n);
    std::fclose(f);
  }
  return said;
}

// The vector-mode run that shows hp2xx reads the whole plot: once per plot,
// untimed; false when it did not (said, and the bench failed).
bool Hp2xxReadsTheWholePlot(benchmark::State& state, const std::string& path, const PlotFigures& figures) {
  static std::set<std::string> checked;
  if (checked.count(path)) return true;
  const std::string messages = Folder() + "/hp2xx-vectors.log";
  const std::string command = "set -o pipefail; hp2xx -t -m hpgl -f - -s '" + Folder() + "/hp2xx.swp' '" + path +
                              "' 2>'" + messages + "' | tr -cd D | wc -c";
  std::filesystem::remove(messages);
  bench_support::PeerRun run = bench_support::RunPeer("bash -c \"" + command + "\"");
  const std::string said = Hp2xxMessages(messages);
  if (run.exitCode == 0) {
    const std::string why = Hp2xxDrewTheWholePlot(said, std::atoll(run.output.c_str()), figures);
    if (!why.empty()) run.exitCode = -1;
    run.output = why;
  } else {
    run.output = said;
  }
  if (!bench_support::PeerSucceeded(state, "hp2xx (vector mode)", run)) return false;
  checked.insert(path);
  return true;
}

// One timed run of hp2xx on the plot in its picture mode, its time added to
// theirs; false when it failed (said, and the bench failed): it must end
// well, write its picture and say the plot's extent.
bool Hp2xxRun(benchmark::State& state, const std::string& path, const PlotFigures& figures,
              std::vector<double>& theirs) {
  if (!Hp2xxReadsTheWholePlot(state, path, figures)) return false;
  const std::string picture = Folder() + "/hp2xx.pbm";
  std::filesystem::remove(picture);
  // Its messages are its output here: the picture goes to its file.
  bench_support::PeerRun run = bench_support::RunPeer("hp2xx -m pbm -d 10 -w 20 -h 20 -f '" + picture + "' -s '" +
                                                      Folder() + "/hp2xx.swp' '" + path + "'");
  const std::string said = run.output;
  if (run.exitCode == 0) {
    std::error_code ec;
    const bool drawn = std::filesystem::file_size(picture, ec) > 0 && !ec;
    // Its strokes were counted in the vector mode; the extent is said here.
    PlotFigures extent = figures;
    extent.exact = false;
    extent.strokes = 0;
    const std::string why = !drawn ? "no picture written" : Hp2xxDrewTheWholePlot(said, 0, extent);
    if (!why.empty()) run.exitCode = -1;
    run.output = why;
  } else {
    run.output = said;
  }
  if (!bench_support::PeerSucceeded(state, "hp2xx", run)) return false;
  theirs.push_back(run.seconds);
  return true;
}

// Ours and hp2xx alternate on the same file, one run each per iteration, so
// both see the same load; the counters give min and median of each and the
// ratios of hp2xx's time over ours.
void RunHpgl(benchmark::State& state, const std::string& path, const PlotFigures& figures) {
  const bool peer = bench_support::PeerPresent("hp2xx", "Debian package hp2xx");
  gHpglImportInch = -1;
  std::vector<double> ours, theirs;
  for (auto _ : state) {
    state.PauseTiming();
    if (peer && !Hp2xxRun(state, path, figures, theirs)) break;
    FreshDrawing();
    const auto start = std::chrono::steady_clock::now();
    state.ResumeTiming();
    ImportHpglFile(path, 1);
    benchmark::DoNotOptimize(gElementCount);
    ours.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["elements"] = gElementCount - 1;
  state.counters["mb"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
  state.counters["peak_rss_mb"] = PeakRssMb();
  state.counters["store_allowance_mb"] = ElementStoreAllowanceMb();
  state.counters["ours_min_ms"] = Min(ours) * 1e3;
  state.counters["ours_median_ms"] = Median(ours) * 1e3;
  if (!theirs.empty() && theirs.size() == ours.size()) {
    state.counters["hp2xx_min_s"] = Min(theirs);
    state.counters["hp2xx_median_s"] = Median(theirs);
    state.counters["ratio_min"] = Min(theirs) / Min(ours);
    bench_support::AtLeast(state, "ratio_median", Median(theirs) / Median(ours), 10.0);
  }
}

// The user's first import in a fresh process against repeats here. Goal:
// the first within 1.3 x of a repeat.
template <typename Import>
void FirstImport(benchmark::State& state, const std::string& row, const std::string& path, Import&& import) {
  if (bench_support::IsFreshChild()) {
    FreshDrawing();
    bench_support::FreshChildRow(state, [&] { import(bench_support::FreshInput()); });
    return;
  }
  bench_support::FreshParentRow(state, row, path, FreshDrawing, [&] { import(path); }, 1.3);
  state.counters["peak_rss_mb"] = PeakRssMb();
}

void BM_DxfMixed100kFirst(benchmark::State& state) {
  Folder();
  const std::string path = bench_support::IsFreshChild() ? std::string() : Generated("mixed", 100000);
  FirstImport(state, "BM_DxfMixed100kFirst", path, [](const std::string& p) { ImportDxfFile(p); });
}

// The plot of 1M commands as a user meets it: the first import of a fresh
// process, against repeats (goal: within 1.3 x) and against hp2xx, run once
// a round before the fresh process (goal: ten times its speed, "x_hp2xx"
// its median over the first imports').
void BM_Hpgl1MFirst(benchmark::State& state) {
  Folder();
  gHpglImportInch = -1;
  const auto import = [](const std::string& p) { ImportHpglFile(p, 1); };
  if (bench_support::IsFreshChild()) {
    FreshDrawing();
    bench_support::FreshChildRow(state, [&] { import(bench_support::FreshInput()); });
    return;
  }
  const std::string path = Generated("hpgl", 1000000);
  const bool peer = bench_support::PeerPresent("hp2xx", "Debian package hp2xx");
  std::vector<double> theirs;
  const std::vector<double> firsts = bench_support::FreshParentRow(
      state, "BM_Hpgl1MFirst", path, FreshDrawing, [&] { import(path); }, 1.3,
      [&] { return !peer || Hp2xxRun(state, path, FiguresOf(path), theirs); });
  state.counters["peak_rss_mb"] = PeakRssMb();
  if (!firsts.empty() && theirs.size() == firsts.size()) {
    state.counters["hp2xx_min_s"] = Min(theirs);
    state.counters["hp2xx_median_s"] = Median(theirs);
    bench_support::AtLeast(state, "x_hp2xx", Median(theirs) / Median(firsts), 10.0);
  }
}

void BM_Hpgl(benchmark::State& state) {
  const std::string path = Generated("hpgl", static_cast<int>(state.range(0)));
  RunHpgl(state, path, FiguresOf(path));
}
void BM_Hpgl1M(benchmark::State& state) {
  const std::string path = Generated("hpgl", 1000000);
  RunHpgl(state, path, FiguresOf(path));
}
void BM_HpglMixed80MB(benchmark::State& state) {
  PlotFigures figures;
  const std::string path = MixedPlot(size_t{80} << 20, figures);
  RunHpgl(state, path, figures);
}

BENCHMARK(BM_DxfMixed100k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DxfLines1M)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DxfInserts2000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Hpgl)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Hpgl1M)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HpglMixed80MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DxfMixed100kFirst)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Hpgl1MFirst)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

ZARN_BENCH_MAIN_WITH_GOALS()
