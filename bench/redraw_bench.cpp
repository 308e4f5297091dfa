// A full repaint of a drawing of 100,000 mixed elements (lines, polygons,
// circles, arcs, rectangles, slots, ellipses, curves, points) into a 1920 by
// 1080 drawing frame, through the painter backend and through the recording
// backend (the painters' own cost without pixels). Frames per second are the
// iterations per second. Over the same drawing: the updates that paint on the
// overlay over the cached frame (a rubber band, a hover highlight, the
// pointer cross), each shown on the screen, and a scroll by one step.
// Goals: FullRedraw >= 30 frames per second; rubber band, hover and pointer
// move under 1 ms each; a scroll step under 5 ms. With REDRAW_BENCH_SAVE set
// to a path, the program writes the drawing there as a drawing file instead;
// with REDRAW_BENCH_IMAGE set to a path, it writes the repainted frame there
// as a picture, painted on one band thread and again on two and on eight
// (those files get ".bands2" and ".bands8" before the suffix), so two builds'
// pictures, and the band counts', can be compared pixel for pixel. FullRedrawSize repaints drawings of 10,000
// to 1,000,000 elements, for the growth. FullRedrawAgainstPeers alternates
// ours (two band threads) with its peer, plain QPainter painting the same
// strokes (the frame's primitives as recorded, mapped to pixels beforehand)
// into a 1920 by 1080 image on one thread, and with a floor: the same
// strokes as straight pixel walks (circles and arcs as the chords of a
// polygon of about 4 pixels a side, stepped one pixel a step along the
// longer axis, pens as that many rows or columns, dash patterns painted
// solid) storing into an image in bands of 64 rows, the segments sorted into
// the bands beforehand, the bands shared over two threads. Goals: "x_qpainter" (QPainter's median over ours) >= 8 and
// "x_floor" (ours over the floor's) <= 1.5; a missed goal fails the bench
// (exit code 1).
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
#include <vector>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/state.h"
#include "files/drawing_file.h"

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
// chords of a polygon of about 4 pixels a side.
void EllipseChords(QPointF c, double rx, double ry, double a, double sweep, std::vector<QPointF>& out) {
  const double around = sweep * std::max(rx, ry);
  const int n = std::clamp(static_cast<int>(std::ceil(around / 4)), 8, 4096);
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

// The peer: plain QPainter, one stroke after the other.
void PaintWithQPainter(const std::vector<PixelStroke>& strokes, QImage& image, QRgb back) {
  image.fill(back);
  QPainter p(&image);
  for (const PixelStroke& st : strokes) {
    QPen pen{QColor(st.rgb)};
    pen.setWidth(st.width);
    if (st.pattern != kSolidPattern) pen.setStyle(Qt::DashLine);
    p.setPen(pen);
    if (st.kind == PixelStroke::Kind::kPoints)
      p.drawPoints(st.points.data(), static_cast<int>(st.points.size()));
    else
      p.drawPolyline(st.points.data(), static_cast<int>(st.points.size()));
  }
}

// The floor's input: the strokes' segments and points in whole pixels.
struct FloorSegment {
  int32_t x0, y0, x1, y1;
  uint32_t rgb;
  int32_t width;
};
// Bands of rows small enough that a band's pixels stay in a core's cache.
constexpr int kFloorBandRows = 64;
struct FloorInput {
  std::vector<FloorSegment> segments;
  std::vector<FloorSegment> points;  // x0, y0 and rgb
  // Per band: the segments and points that reach it, in stroke order.
  std::vector<std::vector<uint32_t>> bandSegments, bandPoints;
};

FloorInput FloorOf(const std::vector<PixelStroke>& strokes) {
  FloorInput in;
  for (const PixelStroke& st : strokes) {
    auto at = [](const QPointF& q) { return std::pair<int32_t, int32_t>(std::lround(q.x()), std::lround(q.y())); };
    if (st.kind == PixelStroke::Kind::kPoints) {
      for (const QPointF& q : st.points) in.points.push_back({at(q).first, at(q).second, 0, 0, st.rgb, 1});
      continue;
    }
    for (size_t k = 1; k < st.points.size(); ++k) {
      const auto [x0, y0] = at(st.points[k - 1]);
      const auto [x1, y1] = at(st.points[k]);
      in.segments.push_back({x0, y0, x1, y1, st.rgb, st.width});
    }
  }
  const int bands = (1080 + kFloorBandRows - 1) / kFloorBandRows;
  in.bandSegments.resize(static_cast<size_t>(bands));
  in.bandPoints.resize(static_cast<size_t>(bands));
  auto bandOf = [&](int64_t y) { return static_cast<int>(std::clamp<int64_t>(y / kFloorBandRows, 0, bands - 1)); };
  for (size_t k = 0; k < in.points.size(); ++k)
    if (in.points[k].y0 >= 0 && in.points[k].y0 < 1080) in.bandPoints[static_cast<size_t>(bandOf(in.points[k].y0))].push_back(static_cast<uint32_t>(k));
  for (size_t k = 0; k < in.segments.size(); ++k) {
    const FloorSegment& sg = in.segments[k];
    const int64_t lo = std::min(sg.y0, sg.y1), hi = int64_t{std::max(sg.y0, sg.y1)} + sg.width;
    if (hi < 0 || lo >= 1080) continue;
    for (int b = bandOf(lo); b <= bandOf(hi); ++b) in.bandSegments[static_cast<size_t>(b)].push_back(static_cast<uint32_t>(k));
  }
  return in;
}

// The floor: every segment that meets the rows [rowFrom, rowTo) walked pixel
// by pixel, its pen as that many rows or columns, into those rows of the
// image; gives the segments walked and the pixels stored.
std::pair<int64_t, int64_t> WalkBand(const FloorInput& in, uint32_t* bits, int w, int band) {
  const int rowFrom = band * kFloorBandRows, rowTo = std::min(1080, rowFrom + kFloorBandRows);
  int64_t segments = 0, stores = 0;
  for (uint32_t k : in.bandPoints[static_cast<size_t>(band)]) {
    const FloorSegment& p = in.points[k];
    if (static_cast<uint32_t>(p.x0) < static_cast<uint32_t>(w)) {
      bits[static_cast<size_t>(p.y0) * w + p.x0] = p.rgb;
      ++stores;
    }
  }
  // Each segment stepped along its longer axis, one pixel a step, only over
  // the steps whose pixels fall in the band and the frame (a DDA in 16.16
  // fixed point: the floor needs the stores, not the exact rounding).
  for (uint32_t k : in.bandSegments[static_cast<size_t>(band)]) {
    const FloorSegment& sg = in.segments[k];
    ++segments;
    const int64_t dx = int64_t{sg.x1} - sg.x0, dy = int64_t{sg.y1} - sg.y0;
    if (std::abs(dy) >= std::abs(dx)) {
      // Steep: one row a step, the pen as columns.
      const int64_t ya = std::min(sg.y0, sg.y1), yb = std::max(sg.y0, sg.y1);
      const int64_t from = std::max<int64_t>(ya, rowFrom), to = std::min<int64_t>(yb, rowTo - 1);
      if (from > to) continue;
      const int64_t slope = dy == 0 ? 0 : (dx << 16) / dy;
      int64_t fx = (int64_t{sg.x0} << 16) + slope * (from - sg.y0) + (1 << 15);
      for (int64_t y = from; y <= to; ++y, fx += slope) {
        uint32_t* row = bits + static_cast<size_t>(y) * w;
        const int64_t x = fx >> 16;
        for (int32_t t = 0; t < sg.width; ++t)
          if (static_cast<uint64_t>(x + t) < static_cast<uint64_t>(w)) {
            row[x + t] = sg.rgb;
            ++stores;
          }
      }
    } else {
      // Shallow: one column a step, the pen as rows.
      const int64_t xa = std::min(sg.x0, sg.x1), xb = std::max(sg.x0, sg.x1);
      const int64_t from = std::max<int64_t>(xa, 0), to = std::min<int64_t>(xb, w - 1);
      if (from > to) continue;
      const int64_t slope = (dy << 16) / dx;
      int64_t fy = (int64_t{sg.y0} << 16) + slope * (from - sg.x0) + (1 << 15);
      for (int64_t x = from; x <= to; ++x, fy += slope) {
        const int64_t y = fy >> 16;
        for (int32_t t = 0; t < sg.width; ++t)
          if (y + t >= rowFrom && y + t < rowTo) {
            bits[static_cast<size_t>(y + t) * w + x] = sg.rgb;
            ++stores;
          }
      }
    }
  }
  return {segments, stores};
}

// The floor: the bands shared out over the threads, every segment that
// meets a band walked pixel by pixel (its pen as that many rows or columns)
// into that band's rows; gives the segments walked and the pixels stored.
std::pair<int64_t, int64_t> WalkBands(const FloorInput& in, uint32_t* bits, int w, int first, int stride) {
  std::pair<int64_t, int64_t> done{0, 0};
  for (int b = first; b < static_cast<int>(in.bandSegments.size()); b += stride) {
    const auto [segments, stores] = WalkBand(in, bits, w, b);
    done.first += segments;
    done.second += stores;
  }
  return done;
}

double Seconds(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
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
  const int threads = 2;
  PaintSurface surface;
  surface.resize(1920, 1080);
  surface.SetBandThreads(threads);
  DrawFramePort().Install(&surface);
  RedrawDrawing();
  QImage peer(1920, 1080, QImage::Format_RGB32);
  QImage floor(1920, 1080, QImage::Format_RGB32);
  const FloorInput floorInput = FloorOf(strokes);
  const QRgb back = ColorFromWin(gTableColor).rgb();
  int64_t segments = 0, stores = 0;
  std::vector<double> ours, theirs, floors;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    RedrawDrawing();
    benchmark::DoNotOptimize(surface.PersistentImage().constBits());
    ours.push_back(Seconds(start));
    state.PauseTiming();
    start = std::chrono::steady_clock::now();
    PaintWithQPainter(strokes, peer, back);
    theirs.push_back(Seconds(start));
    start = std::chrono::steady_clock::now();
    floor.fill(back);
    uint32_t* bits = reinterpret_cast<uint32_t*>(floor.bits());
    std::pair<int64_t, int64_t> half[2];
    std::thread second([&] { half[1] = WalkBands(floorInput, bits, 1920, 1, 2); });
    half[0] = WalkBands(floorInput, bits, 1920, 0, 2);
    second.join();
    floors.push_back(Seconds(start));
    segments = half[0].first + half[1].first;
    stores = half[0].second + half[1].second;
    state.ResumeTiming();
  }
  DrawFramePort().Install(nullptr);
  state.counters["ours_ms"] = bench_support::Median(ours) * 1e3;
  state.counters["qpainter_ms"] = bench_support::Median(theirs) * 1e3;
  state.counters["floor_ms"] = bench_support::Median(floors) * 1e3;
  state.counters["strokes"] = static_cast<double>(strokes.size());
  state.counters["calls_left_out"] = static_cast<double>(skipped);
  state.counters["floor_segments"] = static_cast<double>(segments);
  state.counters["floor_stores"] = static_cast<double>(stores);
  bench_support::AtLeast(state, "x_qpainter", bench_support::Median(theirs) / bench_support::Median(ours), 8.0);
  bench_support::AtMost(state, "x_floor", bench_support::Median(ours) / bench_support::Median(floors), 1.5);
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

int main(int argc, char** argv) {
  if (const char* path = std::getenv("REDRAW_BENCH_SAVE")) {
    BuildDrawing();
    SaveCadDrawingFile(path, 0);
    ResetCoreState();
    return 0;
  }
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
