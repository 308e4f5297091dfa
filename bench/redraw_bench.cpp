// A full repaint of a drawing of 100,000 mixed elements (lines, polygons,
// circles, arcs, rectangles, slots, ellipses, curves, points) into a 1920 by
// 1080 drawing frame, through the painter backend and through the recording
// backend (the painters' own cost without pixels). Frames per second are the
// iterations per second. Over the same drawing: the updates that paint on the
// overlay over the cached frame (a rubber band, a hover highlight, the
// pointer cross), each shown on the screen, and a scroll by one step.
// Goals: FullRedraw >= 30 frames per second; rubber band, hover and pointer
// move under 1 ms each; a scroll step under 5 ms. With REDRAW_BENCH_SAVE set
// to a path, the program writes the drawing there as a drawing file instead
// (exit code 1 when it cannot);
// with REDRAW_BENCH_IMAGE set to a path, it writes the repainted frame there
// as a picture, painted on one band thread and again on two and on eight
// (those files get ".bands2" and ".bands8" before the suffix), so two builds'
// pictures, and the band counts', can be compared pixel for pixel. FullRedrawSize repaints drawings of 10,000
// to 1,000,000 elements, for the growth. FullRedrawAgainstPeers alternates
// ours (two band threads) with two peers and two floors, all on two
// threads as well, each thread the rows of one band (split where the
// strokes' pixels halve), the strokes (the frame's primitives as recorded,
// mapped to pixels, circles and arcs as the backend's own chords) sorted
// into the bands beforehand. The peer is plain QPainter as a careful program
// uses it to paint the same picture: per band the strokes in their order,
// the pen set where it changes, solid strokes that follow each other with
// one pen in one call, dashed strokes with the backend's dash masks as dash
// patterns. Beside it the pen-grouped peer: per band the strokes grouped by
// pen, one pen set per group, its solid segments in one call (another
// picture where strokes of two pens cross: only its pixels are checked,
// not their colours). The floor writes the same pixels with the
// cheapest walk: each stroke's segments (dashes cut as the backend cuts
// them) walked beforehand into runs of steps that lie wholly in a band, so
// that the frame is only the clearing and the stores. The physical floor
// clears the frame and writes each pixel the strokes cover once, in its
// last colour ("overdraw": the floor's stores over the covered pixels).
// Ours and each peer's and floor's timed picture must be the same (within a
// pixel), else the bench fails; with REDRAW_BENCH_PEER_IMAGES set to a path
// prefix, the pictures are written there ("-ours.png", "-qpainter.png",
// "-qpainter-grouped.png", "-floor.png", "-physical.png").
// Goals: "x_qpainter" (the in-order QPainter's median over ours) >= 8 and
// "x_floor" (ours over the floor's) <= 1.5; a missed goal fails the bench
// (exit code 1). "x_qpainter_grouped" and "x_physical" (ours over the
// physical floor's) have none.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <map>
#include <vector>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/drawing_state.h"
#include "core/state.h"
#include "files/drawing_file.h"
#include "files/file_hooks.h"
#include "files/ports.h"

#include "core/stores/stores.h"
#include "core/ports.h"
#include "drawing/display/draw_frame.h"
#include "drawing/ports.h"
#include "drawing/display/frame_markers.h"
#include "drawing/ui/paint_surface.h"
#include "drawing/display/element_painter.h"
#include "drawing/display/redraw.h"
#include "drawing/display/view_window.h"
#include "drawing/state.h"
#include "peer_runs.h"
#include "platform/recording_backend.h"
#include "platform_qt/qpainter_backend.h"

namespace {

constexpr int32_t kElements = 100000;

// Deterministic pseudo-random numbers, so every run paints the same drawing.
struct Lcg {
  uint64_t s = 0x9E3779B97F4A7C15ull;
  int32_t Next(int32_t lo, int32_t hi) {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    return lo + static_cast<int32_t>((s >> 33) % static_cast<uint64_t>(hi - lo + 1));
  }
};

void Append(const ElementRecord& r) {
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(gElementCount, slot, block, -1, full);
  gElementStore[slot] = r;
  gElementStore.MarkCurrentBlockChanged();
  CommitNewElement();
}

// The largest table (92 by 45 cm), filled with a mix of every type the
// display paints itself.
void BuildDrawing(int32_t elements = kElements) {
  ResetCoreState();
  ResetDrawingState();
  SizeRecordStoreBlocks();
  OpenElementStore();
  Lcg rnd;
  const int32_t w = 92000, h = 45000;
  while (gElementCount <= elements) {
    ElementRecord r;
    r.layer = static_cast<int16_t>(rnd.Next(1, 9));
    r.color = gLayerColors[r.layer];
    r.visible = -1;
    r.lineWidth = static_cast<int16_t>(rnd.Next(1, 3));
    r.linePattern = rnd.Next(0, 3) == 0 ? gLineDashPatterns[rnd.Next(2, 8)] : int16_t{-1};
    r.x1 = rnd.Next(0, w);
    r.y1 = rnd.Next(0, h);
    r.x2 = r.x1 + rnd.Next(-3000, 3000);
    r.y2 = r.y1 + rnd.Next(-3000, 3000);
    const int32_t kind = rnd.Next(0, 99);
    if (kind < 40) {
      r.type = kElLine;
    } else if (kind < 60 || kind >= 97) {
      // A run of four sides: polygon, or (3 in 100) a curve.
      r.type = kind < 60 ? kElPolygon : (kind == 97 ? kElCurveInterpolation : kElCurveApproximation);
      for (int32_t k = 1; k <= 4 && gElementCount <= elements; ++k) {
        r.runSeq = k;
        Append(r);
        r.x1 = r.x2;
        r.y1 = r.y2;
        r.x2 = r.x1 + rnd.Next(-3000, 3000);
        r.y2 = r.y1 + rnd.Next(-3000, 3000);
      }
      continue;
    } else if (kind < 70) {
      r.type = kElCircle;
    } else if (kind < 80) {
      r.type = kElArc;
      r.angle1 = static_cast<float>(rnd.Next(0, 628)) / 100.0f;
      r.angle2 = static_cast<float>(rnd.Next(0, 628)) / 100.0f;
    } else if (kind < 85) {
      r.type = kElRectangle;
      r.x2 = rnd.Next(100, 5000);
      r.y2 = rnd.Next(100, 5000);
      r.angle1 = static_cast<float>(rnd.Next(0, 628)) / 100.0f;
      r.angle2 = r.angle1 + 1.5707964f;
    } else if (kind < 90) {
      r.type = kElSlot;
      r.y2 = rnd.Next(200, 1500);
      r.x2 = r.y2 + rnd.Next(0, 5000);
      r.angle1 = static_cast<float>(rnd.Next(0, 628)) / 100.0f;
      r.angle2 = r.angle1 + 1.5707964f;
    } else if (kind < 95) {
      r.type = kElEllipse;
    } else {
      r.type = kElPoint;
    }
    Append(r);
  }
  // The view of the whole table in a 1920 by 1080 frame (3 pixels of border).
  gViewXMin = 0;
  gViewYMin = 0;
  gViewXMax = w;
  gViewYMax = h;
  gViewScale = std::min(1077.0f / h, 1917.0f / w);
  gFrameWidthPx = static_cast<int32_t>(w * gViewScale);
  gFrameHeightPx = static_cast<int32_t>(h * gViewScale);
  gGridFlags = 2;
  gGridStepActive = 1000;
  ApplyDrawFrame(gFrameWidthPx, gFrameHeightPx, gViewXMin, gViewXMax, gViewYMin, gViewYMax, gViewScale);
}

// The application main() owns: a static one would be destroyed after Qt's
// own statics at exit and crash there.
QApplication& App() { return *static_cast<QApplication*>(QCoreApplication::instance()); }

// The ports a redraw uses besides the frame, with nothing behind them.
void InstallQuietPorts() {
  static PolygonCurveBuilder curves;
  static ViewHooks view;
  static NullViewControls controls;
  static DeferredPainters deferred;
  CurveBuilderPort().Install(&curves);
  ViewHooksPort().Install(&view);
  ViewControlsPort().Install(&controls);
  DeferredPaintersPort().Install(&deferred);
}

// User and system time of the whole process so far, in milliseconds.
double ProcessCpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

void FullRedraw(benchmark::State& state, int threads, int32_t elements) {
  App();
  InstallQuietPorts();
  BuildDrawing(elements);
  PaintSurface surface;
  surface.resize(1920, 1080);
  surface.SetBandThreads(threads);
  DrawFramePort().Install(&surface);
  RedrawDrawing();  // the first pass also writes the blocks the build left changed
  const double cpuBefore = ProcessCpuMs();
  for (auto _ : state) {
    RedrawDrawing();
    benchmark::DoNotOptimize(surface.PersistentImage().constBits());
  }
  const double cpuMs = ProcessCpuMs() - cpuBefore;
  DrawFramePort().Install(nullptr);
  state.SetItemsProcessed(state.iterations() * elements);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // The CPU a frame costs on all threads together: a shared machine moves
  // the frame rate far more than this.
  state.counters["cpu_ms"] = cpuMs / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  ResetCoreState();
}

// Argument: the threads painting the bands.
void BM_FullRedraw(benchmark::State& state) { FullRedraw(state, static_cast<int>(state.range(0)), kElements); }

// Argument: the elements of the drawing, painted on the default band threads.
void BM_FullRedrawSize(benchmark::State& state) {
  FullRedraw(state, QPainterBackend::DefaultBandThreads(), static_cast<int32_t>(state.range(0)));
}

// The bench drawing's frame as picture files, on one, two and eight band
// threads.
int SaveFramePictures(const std::string& path) {
  InstallQuietPorts();
  BuildDrawing();
  int failed = 0;
  for (const int threads : {1, 2, 8}) {
    PaintSurface surface;
    surface.resize(1920, 1080);
    surface.SetBandThreads(threads);
    DrawFramePort().Install(&surface);
    RedrawDrawing();
    std::string out = path;
    if (threads != 1) {
      const size_t dot = out.rfind('.');
      out.insert(dot == std::string::npos ? out.size() : dot, ".bands" + std::to_string(threads));
    }
    if (!surface.PersistentImage().save(QString::fromStdString(out))) failed = 1;
    DrawFramePort().Install(nullptr);
  }
  ResetCoreState();
  return failed;
}

// The application before any widget member.
struct AppFirst {
  AppFirst() { App(); }
};

// The drawing painted into a shown frame; the screen-only updates follow.
struct ShownDrawing : AppFirst {
  ShownDrawing() {
    InstallQuietPorts();
    BuildDrawing();
    surface.resize(1920, 1080);
    surface.show();
    DrawFramePort().Install(&surface);
    RedrawDrawing();
    QCoreApplication::processEvents();
  }
  ~ShownDrawing() {
    DrawFramePort().Install(nullptr);
    ResetCoreState();
  }
  // Paints on the overlay in XOR, as the interactive commands do.
  DrawDevice* Overlay() {
    surface.SetAutoRedraw(false);
    surface.SetDrawMode(kDrawModeXorPen);
    return surface.hDC();
  }
  // Shows the change on the screen.
  void Show() {
    surface.Refresh();
    QCoreApplication::processEvents();
  }
  PaintSurface surface;
};

// A window rubber band from a fixed corner to the pointer: the previous band
// XOR-ed away, the new one XOR-ed on.
void BM_RubberBandMove(benchmark::State& state) {
  ShownDrawing d;
  const int32_t x0 = 20000, y0 = 10000;
  int32_t x = 40000, y = 30000, step = 0;
  WinLongLineB(d.Overlay(), x0, y0, x, y, gSelectionColor);
  for (auto _ : state) {
    DrawDevice* dc = d.Overlay();
    WinLongLineB(dc, x0, y0, x, y, gSelectionColor);
    x = 40000 + (step % 200) * 50;
    y = 30000 - (step % 150) * 40;
    ++step;
    WinLongLineB(dc, x0, y0, x, y, gSelectionColor);
    d.Show();
  }
}

// The element under the pointer in the selection colour: the previous one
// XOR-ed away, the next one XOR-ed on.
void BM_HoverHighlight(benchmark::State& state) {
  ShownDrawing d;
  int32_t shown = 0, next = 1;
  const auto paint = [](int32_t index) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(index, slot, block, -1, full);
    int32_t colour = gSelectionColor;
    int16_t status = 0;
    DrawElementRecord(slot, colour, status);
  };
  for (auto _ : state) {
    d.Overlay();
    if (shown) paint(shown);
    paint(next);
    shown = next;
    next = next % 5000 + 1;
    d.Show();
  }
}

// The pointer cross over the whole frame follows the pointer: the old cross
// XOR-ed away, the new one on, the pointer's coordinates worked out.
void BM_PointerMove(benchmark::State& state) {
  ShownDrawing d;
  int32_t px = 900, py = 500, step = 0;
  const auto cross = [&](DrawDevice* dc) {
    WinLongLineDirect(dc, 0, py, gFrameWidthPx, py, gSelectionColor, kSolidPattern, 1);
    WinLongLineDirect(dc, px, 0, px, gFrameHeightPx, gSelectionColor, kSolidPattern, 1);
  };
  cross(d.Overlay());
  int64_t sum = 0;
  for (auto _ : state) {
    DrawDevice* dc = d.Overlay();
    cross(dc);
    px = 900 + step % 300;
    py = 500 + (step * 7) % 200;
    ++step;
    int32_t x = 0, y = 0;
    PixelToMillimeter(x, y, px, py);
    sum += x + y;
    cross(dc);
    d.Show();
  }
  benchmark::DoNotOptimize(sum);
}

// A scroll by one small step (a tenth of the view) at a view a quarter of
// the table wide, to the right and back.
void BM_ScrollStep(benchmark::State& state) {
  ShownDrawing d;
  const int32_t w = gViewXMax - gViewXMin, h = gViewYMax - gViewYMin;
  gViewScale *= 4.0f;
  gViewXMin = w / 3;
  gViewXMax = gViewXMin + w / 4;
  gViewYMin = h / 3;
  gViewYMax = gViewYMin + h / 4;
  ApplyDrawFrame(gFrameWidthPx, gFrameHeightPx, gViewXMin, gViewXMax, gViewYMin, gViewYMax, gViewScale);
  RedrawDrawing();
  int32_t dir = 1;
  for (auto _ : state) {
    const int32_t step = dir * (gViewXMax - gViewXMin) / 10;
    dir = -dir;
    ScrollDrawFrameBy(step, 0);
    QCoreApplication::processEvents();
  }
}

// A 1920 by 1080 frame that does nothing but log the primitives.
class LogFrame final : public NullDrawFrame {
 public:
  DrawDevice* hDC() override { return &log; }
  void Cls() override { log.Clear(); }
  bool AutoRedraw() const override { return true; }
  int16_t DrawMode() const override { return kDrawModeCopyPen; }
  int32_t BackColor() const override { return gTableColor; }
  int32_t Width() const override { return 1920; }
  int32_t Height() const override { return 1080; }
  int32_t ScaleWidth() const override { return 1920; }
  RecordingBackend log;
};

void BM_FullRedrawRecorded(benchmark::State& state) {
  InstallQuietPorts();
  BuildDrawing();
  LogFrame frame;
  DrawFramePort().Install(&frame);
  RedrawDrawing();
  size_t calls = 0;
  for (auto _ : state) {
    RedrawDrawing();
    calls = frame.log.calls.size();
  }
  DrawFramePort().Install(nullptr);
  state.SetItemsProcessed(state.iterations() * kElements);
  state.counters["calls"] = static_cast<double>(calls);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  ResetCoreState();
}

// One stroke of the recorded frame in pixels: a polyline (closed or not)
// with its pen, or points.
struct PixelStroke {
  enum class Kind { kPolyline, kPoints } kind = Kind::kPolyline;
  QRgb rgb = 0;
  int width = 1;
  int16_t pattern = kSolidPattern;
  std::vector<QPointF> points;
};

QPointF Px(int64_t x, int64_t y) {
  int32_t px = 0, py = 0;
  MillimeterToPixel(static_cast<int32_t>(x), static_cast<int32_t>(y), px, py);
  return QPointF(px, py);
}

// An ellipse of half-axes rx, ry (pixels) around c from angle a over sweep
// (radians, counter-clockwise on the drawing, so up on the screen), as the
// chords of the polygon the painter backend draws for it: no chord further
// than a quarter pixel from the curve, at least 8 corners round, at most
// 20,000.
void EllipseChords(QPointF c, double rx, double ry, double a, double sweep, std::vector<QPointF>& out) {
  const double r = std::max(rx, ry);
  double corners = 8.0;
  if (r > 0.25) corners = std::max(8.0, std::ceil(2.0 * M_PI / (2.0 * std::acos(1.0 - 0.25 / r))));
  corners = std::min(corners, 20000.0);
  const int n = std::max(1, static_cast<int>(std::ceil(corners * sweep / (2.0 * M_PI))));
  for (int k = 0; k <= n; ++k) {
    const double t = a + sweep * k / n;
    out.emplace_back(c.x() + rx * std::cos(t), c.y() - ry * std::sin(t));
  }
}

// The frame's primitives as pixel strokes; what they cannot show (texts)
// is counted in skipped.
std::vector<PixelStroke> StrokesOf(const std::vector<RecordedCall>& calls, int32_t gridColour, size_t& skipped) {
  std::vector<PixelStroke> out;
  skipped = 0;
  const DrawFrameMapping& f = CurrentDrawFrame();
  for (const RecordedCall& c : calls) {
    PixelStroke st;
    const std::string& n = c.name;
    auto pen = [&](size_t colour, size_t pattern, size_t width) {
      st.rgb = ColorFromWin(static_cast<int32_t>(c.Int(colour))).rgb();
      if (pattern != 0) st.pattern = static_cast<int16_t>(c.Int(pattern));
      if (width != 0) st.width = std::max<int>(1, static_cast<int>(c.Int(width)));
    };
    if (n == "WinLongLineVE" || n == "WinLongLine") {
      pen(4, n == "WinLongLineVE" ? 5 : 0, n == "WinLongLineVE" ? 6 : 0);
      st.points = {Px(c.Int(0), c.Int(1)), Px(c.Int(2), c.Int(3))};
    } else if (n == "WinLongLineDirect") {
      pen(4, 5, 6);
      st.points = {QPointF(c.Int(0), c.Int(1)), QPointF(c.Int(2), c.Int(3))};
    } else if (n == "WinLongArcVE" || n == "WinLongCircleVE" || n == "WinLongCircle") {
      const bool arc = n == "WinLongArcVE";
      pen(3, n == "WinLongCircle" ? 0 : (arc ? 6 : 6), n == "WinLongCircle" ? 0 : 7);
      const double r = std::abs(static_cast<double>(c.Int(2))) * f.scale;
      double rx = r, ry = r, a = 0, sweep = 2 * M_PI;
      if (arc) {
        a = c.Float(4);
        sweep = std::fmod(static_cast<double>(c.Float(5)) - a, 2 * M_PI);
        if (sweep <= 0) sweep += 2 * M_PI;
      } else if (n == "WinLongCircleVE") {
        if (c.Float(4) != 0) rx = r * std::abs(c.Float(4));
        if (c.Float(5) != 0) ry = r * std::abs(c.Float(5));
      }
      EllipseChords(Px(c.Int(0), c.Int(1)), rx, ry, a, sweep, st.points);
    } else if (n == "WinLongRectVE") {
      pen(6, 7, 8);
      const double x = c.Int(0), y = c.Int(1), a = c.Int(2), b = c.Int(3);
      const double da = c.Float(4), db = c.Float(5);
      const double ax = a * std::cos(da), ay = a * std::sin(da), bx = b * std::cos(db), by = b * std::sin(db);
      const double cx[5] = {x, x + ax, x + ax + bx, x + bx, x};
      const double cy[5] = {y, y + ay, y + ay + by, y + by, y};
      for (int k = 0; k < 5; ++k) st.points.push_back(Px(std::llround(cx[k]), std::llround(cy[k])));
    } else if (n == "DrawVarPointVE") {
      pen(2, 0, 0);
      const QPointF p = Px(c.Int(0), c.Int(1));
      const double s = std::max<int64_t>(0, c.Int(3)) + 1;
      out.push_back(st);
      out.back().points = {p - QPointF(s, 0), p + QPointF(s, 0)};
      st.points = {p - QPointF(0, s), p + QPointF(0, s)};
    } else if (n == "SetPixel") {
      st.kind = PixelStroke::Kind::kPoints;
      st.rgb = ColorFromWin(static_cast<int32_t>(c.Int(2))).rgb();
      st.points = {QPointF(c.Int(0), c.Int(1))};
    } else if (n == "cRasterZeichnen") {
      st.kind = PixelStroke::Kind::kPoints;
      st.rgb = ColorFromWin(gridColour).rgb();
      const int64_t step = c.Int(2);
      for (int64_t y = c.Int(1); step > 0 && y <= f.yMax; y += step)
        for (int64_t x = c.Int(0); x <= f.xMax; x += step) st.points.push_back(Px(x, y));
    } else {
      ++skipped;
      continue;
    }
    out.push_back(std::move(st));
  }
  return out;
}

// ---- The peer and the floor --------------------------------------------------
//
// Both paint the frame's strokes (as recorded, mapped to pixels, circles and
// arcs as the same chords the painter backend draws) into a 1920 by 1080
// picture on as many threads as ours, each thread the rows of one band: the
// strokes sorted into the bands and by pen beforehand, untimed.

constexpr int kPictureW = 1920, kPictureH = 1080;
constexpr int kPeerThreads = 2;
// Each bit of a dash mask covers this many pixels per pixel of pen width,
// as the painter backend draws it.
constexpr double kDashBitPixels = 3.0;

bool SolidPattern(int16_t p) { return p == -1 || p == 0; }

// The rows one thread paints, both inside.
struct Rows {
  int top = 0, bottom = -1;
};

// A stroke's pen: what a careful QPainter program sets once for all the
// strokes that share it.
struct PenKey {
  QRgb rgb = 0;
  int width = 1;
  int16_t pattern = kSolidPattern;
  auto operator<=>(const PenKey&) const = default;
};

// The QPainter pen for a key: flat ends (the backend's strokes end at their
// points) and the backend's dash mask as a dash pattern in pen widths,
// started where the mask's first dash starts.
QPen QPenOf(const PenKey& k) {
  QPen pen{QColor(k.rgb)};
  pen.setWidth(k.width);
  pen.setCapStyle(Qt::FlatCap);
  if (SolidPattern(k.pattern)) return pen;
  const auto mask = static_cast<uint16_t>(k.pattern);
  const auto on = [&](int i) { return (mask & (0x8000u >> ((i % 16 + 16) % 16))) != 0; };
  if (mask == 0xFFFFu) return pen;
  int s = 0;
  while (s < 16 && !(on(s) && !on(s - 1))) ++s;
  if (s == 16) {
    pen.setStyle(Qt::NoPen);
    return pen;
  }
  QList<qreal> runs;
  bool state = true;
  int len = 0;
  for (int i = 0; i < 16; ++i) {
    if (on(s + i) == state) {
      ++len;
    } else {
      runs << kDashBitPixels * len;
      state = !state;
      len = 1;
    }
  }
  runs << kDashBitPixels * len;
  pen.setDashPattern(runs);
  pen.setDashOffset(kDashBitPixels * (16 - s));
  return pen;
}

// The frame's pixels, as the backend clips its strokes to them.
QRect FrameRect() {
  const DrawFrameMapping& f = CurrentDrawFrame();
  return QRect(0, 0, std::max(0, f.widthPx) + 1, std::max(0, f.heightPx) + 1) & QRect(0, 0, kPictureW, kPictureH);
}

// The peer's input for one band: per pen, the solid strokes' segments in
// one list, the dashed strokes as polylines (the pattern runs on along each),
// the points.
struct PenGroup {
  QPen pen;
  std::vector<QLine> lines;
  std::vector<QPoint> polylinePoints;
  std::vector<std::pair<int, int>> polylines;  // first point, count
  std::vector<QPoint> points;
};
struct PeerBand {
  Rows rows;
  std::vector<PenGroup> groups;
};

QPoint Rounded(const QPointF& q) { return QPoint(static_cast<int>(std::lround(q.x())), static_cast<int>(std::lround(q.y()))); }

// Each stroke into the bands its rows (with its pen) reach, grouped by pen.
std::vector<PeerBand> PeerBandsOf(const std::vector<PixelStroke>& strokes, const std::vector<Rows>& rows) {
  std::vector<PeerBand> bands(rows.size());
  std::vector<std::map<PenKey, size_t>> groupOf(rows.size());
  for (size_t b = 0; b < rows.size(); ++b) bands[b].rows = rows[b];
  for (const PixelStroke& st : strokes) {
    if (st.points.empty()) continue;
    double lo = st.points[0].y(), hi = lo;
    for (const QPointF& q : st.points) {
      lo = std::min(lo, q.y());
      hi = std::max(hi, q.y());
    }
    lo -= st.width + 1;
    hi += st.width + 1;
    const PenKey key{st.rgb, st.kind == PixelStroke::Kind::kPoints ? 1 : st.width,
                     st.kind == PixelStroke::Kind::kPoints ? kSolidPattern : st.pattern};
    for (size_t b = 0; b < rows.size(); ++b) {
      if (hi < rows[b].top || lo > rows[b].bottom) continue;
      auto [it, fresh] = groupOf[b].try_emplace(key, bands[b].groups.size());
      if (fresh) bands[b].groups.push_back(PenGroup{QPenOf(key), {}, {}, {}, {}});
      PenGroup& g = bands[b].groups[it->second];
      if (st.kind == PixelStroke::Kind::kPoints) {
        for (const QPointF& q : st.points) g.points.push_back(Rounded(q));
      } else if (SolidPattern(st.pattern)) {
        for (size_t k = 1; k < st.points.size(); ++k) g.lines.emplace_back(Rounded(st.points[k - 1]), Rounded(st.points[k]));
      } else {
        g.polylines.emplace_back(static_cast<int>(g.polylinePoints.size()), static_cast<int>(st.points.size()));
        for (const QPointF& q : st.points) g.polylinePoints.push_back(Rounded(q));
      }
    }
  }
  return bands;
}

// The peer on one thread: its band's rows as a picture of their own (the
// same memory), cleared and painted pen by pen, clipped to the frame.
void PaintPeerBand(const PeerBand& band, const QRect& frame, uchar* bits, qsizetype bytesPerLine, QRgb back) {
  QImage view(bits + band.rows.top * bytesPerLine, kPictureW, band.rows.bottom - band.rows.top + 1, bytesPerLine,
              QImage::Format_RGB32);
  view.fill(back);
  QPainter p(&view);
  p.translate(0, -band.rows.top);
  p.setClipRect(frame);
  for (const PenGroup& g : band.groups) {
    p.setPen(g.pen);
    if (!g.lines.empty()) p.drawLines(g.lines.data(), static_cast<int>(g.lines.size()));
    for (const auto& [first, count] : g.polylines) p.drawPolyline(g.polylinePoints.data() + first, count);
    if (!g.points.empty()) p.drawPoints(g.points.data(), static_cast<int>(g.points.size()));
  }
}

// The timed peer's input for one band: the strokes that reach its rows in
// their order, each with its pen (set where it changes); solid strokes that
// follow each other with one pen go in one call of their segments, dashed
// ones as polylines (the pattern runs on along each), points as points.
struct OrderedCall {
  enum class Kind { kLines, kPolyline, kPoints } kind = Kind::kLines;
  size_t pen = 0;
  int first = 0, count = 0;  // in lines or points
};
struct OrderedBand {
  Rows rows;
  std::vector<QPen> pens;
  std::vector<OrderedCall> calls;
  std::vector<QLine> lines;
  std::vector<QPoint> points;
};

std::vector<OrderedBand> OrderedBandsOf(const std::vector<PixelStroke>& strokes, const std::vector<Rows>& rows) {
  std::vector<OrderedBand> bands(rows.size());
  std::vector<std::map<PenKey, size_t>> penOf(rows.size());
  for (size_t b = 0; b < rows.size(); ++b) bands[b].rows = rows[b];
  for (const PixelStroke& st : strokes) {
    if (st.points.empty()) continue;
    double lo = st.points[0].y(), hi = lo;
    for (const QPointF& q : st.points) {
      lo = std::min(lo, q.y());
      hi = std::max(hi, q.y());
    }
    lo -= st.width + 1;
    hi += st.width + 1;
    const bool points = st.kind == PixelStroke::Kind::kPoints;
    const PenKey key{st.rgb, points ? 1 : st.width, points ? kSolidPattern : st.pattern};
    const OrderedCall::Kind kind = points ? OrderedCall::Kind::kPoints
                                   : SolidPattern(st.pattern) ? OrderedCall::Kind::kLines
                                                              : OrderedCall::Kind::kPolyline;
    for (size_t b = 0; b < rows.size(); ++b) {
      if (hi < rows[b].top || lo > rows[b].bottom) continue;
      OrderedBand& band = bands[b];
      auto [it, fresh] = penOf[b].try_emplace(key, band.pens.size());
      if (fresh) band.pens.push_back(QPenOf(key));
      const bool joins = !band.calls.empty() && band.calls.back().pen == it->second &&
                         band.calls.back().kind == kind && kind != OrderedCall::Kind::kPolyline;
      if (!joins) {
        const int first = static_cast<int>(kind == OrderedCall::Kind::kLines ? band.lines.size() : band.points.size());
        band.calls.push_back({kind, it->second, first, 0});
      }
      OrderedCall& call = band.calls.back();
      if (kind == OrderedCall::Kind::kLines) {
        for (size_t k = 1; k < st.points.size(); ++k) band.lines.emplace_back(Rounded(st.points[k - 1]), Rounded(st.points[k]));
        call.count = static_cast<int>(band.lines.size()) - call.first;
      } else {
        for (const QPointF& q : st.points) band.points.push_back(Rounded(q));
        call.count = static_cast<int>(band.points.size()) - call.first;
      }
    }
  }
  return bands;
}

// The timed peer on one thread: its band's rows as a picture of their own
// (the same memory), cleared and painted stroke by stroke in the strokes'
// order, clipped to the frame.
void PaintOrderedBand(const OrderedBand& band, const QRect& frame, uchar* bits, qsizetype bytesPerLine, QRgb back) {
  QImage view(bits + band.rows.top * bytesPerLine, kPictureW, band.rows.bottom - band.rows.top + 1, bytesPerLine,
              QImage::Format_RGB32);
  view.fill(back);
  QPainter p(&view);
  p.translate(0, -band.rows.top);
  p.setClipRect(frame);
  size_t pen = SIZE_MAX;
  for (const OrderedCall& c : band.calls) {
    if (c.pen != pen) p.setPen(band.pens[c.pen]);
    pen = c.pen;
    switch (c.kind) {
      case OrderedCall::Kind::kLines: p.drawLines(band.lines.data() + c.first, c.count); break;
      case OrderedCall::Kind::kPolyline: p.drawPolyline(band.points.data() + c.first, c.count); break;
      case OrderedCall::Kind::kPoints: p.drawPoints(band.points.data() + c.first, c.count); break;
    }
  }
}

// The floor's input: every pixel the strokes write, in the strokes' order,
// as runs of steps whose pen lies wholly inside a band (from pixel o, a step
// of ms, the cross coordinate c in 16.16 growing by step, a pen of w pixels
// cs apart); points and the pixels of a pen across a band's edge are runs
// too (along their row, where they follow each other there, as the point
// markers' rows do).
struct FloorRun {
  int64_t o;
  int32_t ms, cs, c, step, n, w;
  uint32_t rgb;
};
struct FloorBand {
  Rows rows;
  std::vector<FloorRun> runs;
  int64_t stores = 0;
  // A pixel at `at`: the run before goes on along its row when the pixel
  // follows it there.
  void Pixel(int64_t at, uint32_t rgb) {
    ++stores;
    if (!runs.empty()) {
      FloorRun& r = runs.back();
      if (r.ms == 1 && r.cs == 0 && r.rgb == rgb && r.o + r.n == at && at % kPictureW != 0) {
        ++r.n;
        return;
      }
    }
    runs.push_back({at, 1, 0, 0, 0, 1, 1, rgb});
  }
};

// The dashes of a polyline as the backend cuts them: the mask's bits
// kDashBitPixels * width pixels long, bit 15 first, running on along the
// whole polyline; each dash piece given to piece(a, b).
template <class Piece>
void DashPieces(const std::vector<QPointF>& pts, int16_t pattern, int width, Piece&& piece) {
  const auto mask = static_cast<uint16_t>(pattern);
  const double bit = kDashBitPixels * width;
  double along = 0;
  for (size_t i = 1; i < pts.size(); ++i) {
    const QPointF a = pts[i - 1], b = pts[i];
    const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
    if (len == 0) continue;
    const double s = along, e = along + len;
    for (int64_t cell = static_cast<int64_t>(std::floor(s / bit)); cell * bit < e; ++cell) {
      if (!(mask & (0x8000u >> (cell & 15)))) continue;
      const double u0 = (std::max(s, cell * bit) - along) / len, u1 = (std::min(e, (cell + 1) * bit) - along) / len;
      piece(a + (b - a) * u0, a + (b - a) * u1);
    }
    along = e;
  }
}

// The segment between whole pixels walked as the backend walks it (one
// pixel a step along the longer axis, its last pixel left out, the pen
// across), cut into the bands' runs and pixels.
void FloorSegment(std::vector<FloorBand>& bands, int x0, int y0, int x1, int y1, int w, uint32_t rgb) {
  const int dx = x1 - x0, dy = y1 - y0;
  if (dx == 0 && dy == 0) return;
  const bool alongX = std::abs(dx) >= std::abs(dy);
  const int m0 = alongX ? x0 : y0, dm = alongX ? dx : dy, c0 = alongX ? y0 : x0, dc = alongX ? dy : dx;
  const int n = std::abs(dm), sm = dm > 0 ? 1 : -1;
  const int32_t step = static_cast<int32_t>((int64_t{dc} << 16) / n);
  const int32_t cStart = (c0 << 16) + 32768;
  const int penLo = -((w - 1) / 2);
  const int32_t ms = alongX ? sm : sm * kPictureW, cs = alongX ? kPictureW : 1;
  const QRect frame = FrameRect();
  for (FloorBand& band : bands) {
    const int top = std::max(band.rows.top, frame.top()), bottom = std::min(band.rows.bottom, frame.bottom());
    const auto inside = [&](int x, int y) { return x >= 0 && x <= frame.right() && y >= top && y <= bottom; };
    int runFrom = -1;
    const auto endRun = [&](int k) {
      if (runFrom < 0) return;
      const int m = m0 + runFrom * sm;
      band.runs.push_back({int64_t{alongX ? m : m * kPictureW} + int64_t{penLo} * cs, ms, cs,
                           cStart + runFrom * step, step, k - runFrom, w, rgb});
      runFrom = -1;
    };
    for (int k = 0; k < n; ++k) {
      const int m = m0 + k * sm, c = ((cStart + k * step) >> 16) + penLo;
      bool all = true, any = false;
      for (int t = 0; t < w; ++t) {
        const bool in = alongX ? inside(m, c + t) : inside(c + t, m);
        all = all && in;
        any = any || in;
      }
      if (all) {
        if (runFrom < 0) runFrom = k;
        band.stores += w;
        continue;
      }
      endRun(k);
      if (!any) continue;
      for (int t = 0; t < w; ++t) {
        const int x = alongX ? m : c + t, y = alongX ? c + t : m;
        if (inside(x, y)) band.Pixel(int64_t{y} * kPictureW + x, rgb);
      }
    }
    endRun(n);
  }
}

std::vector<FloorBand> FloorBandsOf(const std::vector<PixelStroke>& strokes, const std::vector<Rows>& rows) {
  std::vector<FloorBand> bands(rows.size());
  for (size_t b = 0; b < rows.size(); ++b) bands[b].rows = rows[b];
  const QRect frame = FrameRect();
  for (const PixelStroke& st : strokes) {
    if (st.kind == PixelStroke::Kind::kPoints) {
      for (const QPointF& q : st.points) {
        const QPoint p = Rounded(q);
        if (!frame.contains(p)) continue;
        for (FloorBand& band : bands)
          if (p.y() >= band.rows.top && p.y() <= band.rows.bottom) band.Pixel(int64_t{p.y()} * kPictureW + p.x(), st.rgb);
      }
      continue;
    }
    const auto segment = [&](QPointF a, QPointF b) {
      const QPoint p = Rounded(a), q = Rounded(b);
      FloorSegment(bands, p.x(), p.y(), q.x(), q.y(), st.width, st.rgb);
    };
    if (SolidPattern(st.pattern)) {
      for (size_t k = 1; k < st.points.size(); ++k) segment(st.points[k - 1], st.points[k]);
    } else {
      DashPieces(st.points, st.pattern, st.width, segment);
    }
  }
  return bands;
}

// Two bands whose pixels (the strokes' stores and the clearing's, a store
// of the clearing counted as a quarter: it goes many pixels at a time) are
// about the same, split where the strokes' stores per row say.
std::vector<Rows> BalancedRows(const std::vector<PixelStroke>& strokes) {
  const std::vector<FloorBand> one = FloorBandsOf(strokes, {Rows{0, kPictureH - 1}});
  std::vector<double> perRow(kPictureH, kPictureW / 4.0);
  for (const FloorRun& r : one[0].runs) {
    int64_t o = r.o;
    int32_t c = r.c;
    for (int k = 0; k < r.n; ++k, o += r.ms, c += r.step) perRow[static_cast<size_t>((o + int64_t{c >> 16} * r.cs) / kPictureW)] += r.w;
  }
  double total = 0;
  for (double v : perRow) total += v;
  double sum = 0;
  int split = 1;
  while (split < kPictureH - 1 && sum + perRow[static_cast<size_t>(split - 1)] < total / 2) sum += perRow[static_cast<size_t>(split++ - 1)];
  return {Rows{0, split - 1}, Rows{split, kPictureH - 1}};
}

// The floor on one thread: its band's rows cleared, then every run walked.
template <int W>
void WalkRun(uint32_t* bits, const FloorRun& r) {
  int64_t o = r.o;
  int32_t c = r.c;
  const int w = W == 0 ? r.w : W;
  for (int k = 0; k < r.n; ++k, o += r.ms, c += r.step) {
    uint32_t* q = bits + o + int64_t{c >> 16} * r.cs;
    for (int t = 0; t < w; ++t) q[t * r.cs] = r.rgb;
  }
}
void WalkFloorBand(const FloorBand& band, uint32_t* bits, uint32_t back) {
  std::fill(bits + band.rows.top * kPictureW, bits + (band.rows.bottom + 1) * kPictureW, back);
  for (const FloorRun& r : band.runs) {
    switch (r.w) {
      case 1: WalkRun<1>(bits, r); break;
      case 2: WalkRun<2>(bits, r); break;
      case 3: WalkRun<3>(bits, r); break;
      default: WalkRun<0>(bits, r); break;
    }
  }
}

// The physical floor: the frame cleared and each pixel the strokes cover
// written once, in its last colour, as spans of a row in one colour (taken
// from the floor's walk beforehand). Its stores over the floor's are the
// overdraw of the strokes.
struct PhysicalSpan {
  int64_t o;
  int32_t n;
  uint32_t rgb;
};
struct PhysicalBand {
  Rows rows;
  std::vector<PhysicalSpan> spans;
  int64_t pixels = 0;
};

std::vector<PhysicalBand> PhysicalBandsOf(const std::vector<FloorBand>& floorBands) {
  std::vector<uint32_t> colour(static_cast<size_t>(kPictureW) * kPictureH, 0);
  std::vector<uint32_t> covered(colour.size(), 0);
  std::vector<PhysicalBand> bands;
  for (const FloorBand& band : floorBands) {
    for (const FloorRun& r : band.runs) {
      FloorRun mark = r;
      mark.rgb = 1;
      WalkRun<0>(colour.data(), r);
      WalkRun<0>(covered.data(), mark);
    }
    PhysicalBand out{band.rows, {}, 0};
    for (int y = band.rows.top; y <= band.rows.bottom; ++y) {
      const int64_t row = int64_t{y} * kPictureW;
      for (int x = 0; x < kPictureW;) {
        if (!covered[static_cast<size_t>(row + x)]) {
          ++x;
          continue;
        }
        const uint32_t rgb = colour[static_cast<size_t>(row + x)];
        int end = x + 1;
        while (end < kPictureW && covered[static_cast<size_t>(row + end)] && colour[static_cast<size_t>(row + end)] == rgb)
          ++end;
        out.spans.push_back({row + x, end - x, rgb});
        out.pixels += end - x;
        x = end;
      }
    }
    bands.push_back(std::move(out));
  }
  return bands;
}

void WritePhysicalBand(const PhysicalBand& band, uint32_t* bits, uint32_t back) {
  std::fill(bits + band.rows.top * kPictureW, bits + (band.rows.bottom + 1) * kPictureW, back);
  for (const PhysicalSpan& s : band.spans) std::fill_n(bits + s.o, s.n, s.rgb);
}

// The share of the pixels a paints (not back) that b paints too within a
// pixel either way, and the share of those b paints in the same colour
// within a pixel.
std::pair<double, double> Covered(const QImage& a, const QImage& b, QRgb back) {
  int64_t painted = 0, near = 0, same = 0;
  const auto at = [](const QImage& im, int x, int y) { return reinterpret_cast<const QRgb*>(im.constScanLine(y))[x] & 0xFFFFFFu; };
  back &= 0xFFFFFFu;
  for (int y = 0; y < kPictureH; ++y)
    for (int x = 0; x < kPictureW; ++x) {
      const QRgb v = at(a, x, y);
      if (v == back) continue;
      ++painted;
      bool anyNear = false, anySame = false;
      for (int j = std::max(0, y - 1); j <= std::min(kPictureH - 1, y + 1); ++j)
        for (int i = std::max(0, x - 1); i <= std::min(kPictureW - 1, x + 1); ++i) {
          const QRgb u = at(b, i, j);
          anyNear = anyNear || u != back;
          anySame = anySame || u == v;
        }
      near += anyNear;
      same += anySame;
    }
  return {painted ? static_cast<double>(near) / painted : 0.0, painted ? static_cast<double>(same) / painted : 0.0};
}

double Seconds(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// The pictures of ours, the peers and the floors must be the same picture:
// of the pixels one paints, at least this share the other paints within a
// pixel, and (but for the pen-grouped peer's) this share of them in the same
// colour.
constexpr double kLeastCovered = 0.95;
constexpr double kLeastSameColour = 0.85;

// colours: the colours are checked too.
void CheckSamePicture(benchmark::State& state, const char* name, const QImage& ours, const QImage& theirs, QRgb back,
                      bool colours) {
  const auto [near1, same1] = Covered(ours, theirs, back);
  const auto [near2, same2] = Covered(theirs, ours, back);
  state.counters[std::string(name) + "_covers_ours"] = near1;
  state.counters[std::string("ours_covers_") + name] = near2;
  state.counters[std::string(name) + "_same_colour"] = std::min(same1, same2);
  if (!(std::min(near1, near2) >= kLeastCovered && (!colours || std::min(same1, same2) >= kLeastSameColour)))
    bench_support::Problem(&state, std::string(name) + "'s picture is not ours: covers " + std::to_string(near1) +
                                       " of ours, ours " + std::to_string(near2) + " of its, same colour " +
                                       std::to_string(std::min(same1, same2)));
}

void BM_FullRedrawAgainstPeers(benchmark::State& state) {
  App();
  InstallQuietPorts();
  BuildDrawing();
  // The strokes of one frame, as the painters ask for them.
  std::vector<PixelStroke> strokes;
  size_t skipped = 0;
  {
    LogFrame frame;
    DrawFramePort().Install(&frame);
    RedrawDrawing();
    strokes = StrokesOf(frame.log.calls, 0, skipped);
    DrawFramePort().Install(nullptr);
  }
  PaintSurface surface;
  surface.resize(kPictureW, kPictureH);
  surface.SetBandThreads(kPeerThreads);
  DrawFramePort().Install(&surface);
  RedrawDrawing();
  QImage peer(kPictureW, kPictureH, QImage::Format_RGB32);
  QImage grouped(kPictureW, kPictureH, QImage::Format_RGB32);
  QImage floor(kPictureW, kPictureH, QImage::Format_RGB32);
  QImage physical(kPictureW, kPictureH, QImage::Format_RGB32);
  const QRgb back = ColorFromWin(gTableColor).rgb();
  const std::vector<Rows> rows = BalancedRows(strokes);
  // Taken here: the frame mapping is each thread's own.
  const QRect frame = FrameRect();
  const std::vector<OrderedBand> orderedBands = OrderedBandsOf(strokes, rows);
  const std::vector<PeerBand> groupedBands = PeerBandsOf(strokes, rows);
  const std::vector<FloorBand> floorBands = FloorBandsOf(strokes, rows);
  const std::vector<PhysicalBand> physicalBands = PhysicalBandsOf(floorBands);
  int64_t stores = 0, runs = 0, pixels = 0;
  for (const FloorBand& b : floorBands) {
    stores += b.stores;
    runs += static_cast<int64_t>(b.runs.size());
  }
  for (const PhysicalBand& b : physicalBands) pixels += b.pixels;
  // Each on two threads, a band each; the first band on this thread.
  const auto onBands = [](auto&& paintBand) {
    std::thread second([&] { paintBand(1); });
    paintBand(0);
    second.join();
  };
  std::vector<double> ours, theirs, groupeds, floors, physicals;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    RedrawDrawing();
    benchmark::DoNotOptimize(surface.PersistentImage().constBits());
    ours.push_back(Seconds(start));
    state.PauseTiming();
    start = std::chrono::steady_clock::now();
    onBands([&](size_t b) { PaintOrderedBand(orderedBands[b], frame, peer.bits(), peer.bytesPerLine(), back); });
    theirs.push_back(Seconds(start));
    start = std::chrono::steady_clock::now();
    onBands([&](size_t b) { PaintPeerBand(groupedBands[b], frame, grouped.bits(), grouped.bytesPerLine(), back); });
    groupeds.push_back(Seconds(start));
    start = std::chrono::steady_clock::now();
    onBands([&](size_t b) {
      WalkFloorBand(floorBands[b], reinterpret_cast<uint32_t*>(floor.bits()), back | 0xFF000000u);
    });
    floors.push_back(Seconds(start));
    start = std::chrono::steady_clock::now();
    onBands([&](size_t b) {
      WritePhysicalBand(physicalBands[b], reinterpret_cast<uint32_t*>(physical.bits()), back | 0xFF000000u);
    });
    physicals.push_back(Seconds(start));
    state.ResumeTiming();
  }
  DrawFramePort().Install(nullptr);
  const QImage mine = surface.PersistentImage().convertToFormat(QImage::Format_RGB32);
  if (const char* path = std::getenv("REDRAW_BENCH_PEER_IMAGES")) {
    mine.save(QString::fromUtf8(path) + "-ours.png");
    peer.save(QString::fromUtf8(path) + "-qpainter.png");
    grouped.save(QString::fromUtf8(path) + "-qpainter-grouped.png");
    floor.save(QString::fromUtf8(path) + "-floor.png");
    physical.save(QString::fromUtf8(path) + "-physical.png");
  }
  // The timed pictures, colours and all; the pen-grouped peer's colours lie
  // on top of each other in another order, so only its pixels are checked.
  CheckSamePicture(state, "qpainter", mine, peer, back, true);
  CheckSamePicture(state, "qpainter_grouped", mine, grouped, back, false);
  CheckSamePicture(state, "floor", mine, floor, back, true);
  CheckSamePicture(state, "physical", mine, physical, back, true);
  state.counters["ours_ms"] = bench_support::Median(ours) * 1e3;
  state.counters["ours_min_ms"] = bench_support::Min(ours) * 1e3;
  state.counters["qpainter_ms"] = bench_support::Median(theirs) * 1e3;
  state.counters["qpainter_min_ms"] = bench_support::Min(theirs) * 1e3;
  state.counters["qpainter_grouped_ms"] = bench_support::Median(groupeds) * 1e3;
  state.counters["qpainter_grouped_min_ms"] = bench_support::Min(groupeds) * 1e3;
  state.counters["floor_ms"] = bench_support::Median(floors) * 1e3;
  state.counters["floor_min_ms"] = bench_support::Min(floors) * 1e3;
  state.counters["physical_ms"] = bench_support::Median(physicals) * 1e3;
  state.counters["physical_min_ms"] = bench_support::Min(physicals) * 1e3;
  state.counters["strokes"] = static_cast<double>(strokes.size());
  state.counters["calls_left_out"] = static_cast<double>(skipped);
  state.counters["split_row"] = rows[1].top;
  state.counters["floor_runs"] = static_cast<double>(runs);
  state.counters["floor_stores"] = static_cast<double>(stores);
  state.counters["covered_pixels"] = static_cast<double>(pixels);
  // The stores a covered pixel gets from the strokes.
  state.counters["overdraw"] = pixels > 0 ? static_cast<double>(stores) / static_cast<double>(pixels) : 0.0;
  bench_support::AtLeast(state, "x_qpainter", bench_support::Median(theirs) / bench_support::Median(ours), 8.0);
  state.counters["x_qpainter_grouped"] = bench_support::Median(groupeds) / bench_support::Median(ours);
  bench_support::AtMost(state, "x_floor", bench_support::Median(ours) / bench_support::Median(floors), 1.5);
  state.counters["x_physical"] = bench_support::Median(ours) / bench_support::Median(physicals);
  ResetCoreState();
}

}  // namespace

BENCHMARK(BM_FullRedraw)->Arg(QPainterBackend::DefaultBandThreads())->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RubberBandMove)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_HoverHighlight)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PointerMove)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FullRedrawRecorded)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FullRedrawSize)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FullRedrawAgainstPeers)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(9);

namespace {

// What the save asks of the windows around it, with no window: a box it
// would show (a fault of the save) goes to standard error.
class SaveUi final : public UiServices {
 public:
  int16_t MessageBox(const std::string& prompt, int16_t, const std::string& title) override {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), prompt.c_str());
    return kAnswerOk;
  }
  void SetStatusPanel(int32_t, const std::string&) override {}
  void ShowProgress(const std::string&) override {}
  void SetProgress(int16_t) override {}
  void HideProgress() override {}
};

// REDRAW_BENCH_SAVE: the drawing written as a drawing file; 1 when the
// file could not be written.
int SaveDrawing(const char* path) {
  SaveUi ui;
  DrawingFileHooks fileHooks;
  ViewHooks view;
  UiPort().Install(&ui);
  FileHooksPort().Install(&fileHooks);
  ViewHooksPort().Install(&view);
  BuildDrawing();
  // A good save marks the drawing unchanged.
  gDrawingModified = -1;
  SaveCadDrawingFile(path, 0);
  const bool saved = gDrawingModified == 0;
  ViewHooksPort().Install(nullptr);
  FileHooksPort().Install(nullptr);
  UiPort().Install(nullptr);
  ResetCoreState();
  return saved ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* path = std::getenv("REDRAW_BENCH_SAVE")) return SaveDrawing(path);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  int qtArgc = 1;
  char name[] = "redraw_bench";
  char* qtArgv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(qtArgc, qtArgv);
  if (const char* path = std::getenv("REDRAW_BENCH_IMAGE")) return SaveFramePictures(path);
  benchmark::RunSpecifiedBenchmarks();
  // The windows the benches leave behind go before the application does.
  ResetCoreState();
  return bench_support::FinishBenchRun();
}
