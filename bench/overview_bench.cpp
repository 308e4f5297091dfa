// The view-section overview of a drawing of 100,000 mixed elements (lines,
// polygons, circles, arcs, rectangles, slots, ellipses, curves, points,
// dimensions and rich texts) on the largest table, painted into its picture
// through the painter backend, and through the recording backend (the
// painters' own cost without pixels). Goal: OverviewPaint under 33 ms, the
// 30 frames per second of a redraw.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdint>

#include "core/state.h"
#include "core/ports.h"
#include "core/stores/stores.h"
#include "drawing/display/frame_markers.h"
#include "drawing/display/view_window.h"
#include "drawing/overview/overview_renderer.h"
#include "drawing/overview/state.h"
#include "drawing/overview/view_section.h"
#include "drawing/ports.h"
#include "drawing/state.h"
#include "drawing/ui/paint_surface.h"
#include "platform/recording_backend.h"
#include "platform_qt/richtext/qt_rich_text_lines.h"

namespace {

// Highest record number BuildDrawing fills, and the item count per pass that both benchmarks
// report. A pass of 33 ms comes to about 3 million elements per second.
constexpr int32_t kElements = 100000;

// The seed is fixed, so each build yields the same drawing and runs can be compared. An extra or
// dropped call to Next shifts every later element.
struct Lcg {
  uint64_t s = 0x9E3779B97F4A7C15ull;
  // Both ends are included: Next(0, 99) has 100 outcomes. The shift keeps the upper 31 bits,
  // because the low bits of a generator modulo 2^64 repeat after short periods. hi must not be
  // below lo; hi = lo - 1 would divide by zero.
  int32_t Next(int32_t lo, int32_t hi) {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    return lo + static_cast<int32_t>((s >> 33) % static_cast<uint64_t>(hi - lo + 1));
  }
};

// gElementCount is the number of the next free record. The seek turns it into a slot of the store,
// and the commit comes last, once the record is written and its block marked.
void Append(const ElementRecord& r) {
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(gElementCount, slot, block, -1, full);
  gElementStore[slot] = r;
  gElementStore.MarkCurrentBlockChanged();
  CommitNewElement();
}

// Leaves the element store, work area and overview size in globals, so it must run before a
// picture is sized or painted.
void BuildDrawing() {
  ResetCoreState();
  ResetDrawingState();
  ResetOverviewState();
  SizeRecordStoreBlocks();
  OpenElementStore();
  gMachineType = 12;
  SetWorkAreaByMachineType();
  gTextTable[1] = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Ausschnitt 12\\par}";
  Lcg rnd;
  const int32_t w = 92000, h = 45000;
  while (gElementCount <= kElements) {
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
    // The shares are per draw, not per record: 40 of 100 draws are lines, but the 21 polygon and
    // curve draws write four records each. 100 draws thus give about 163 records, 40 of them
    // lines.
    const int32_t kind = rnd.Next(0, 99);
    if (kind < 40) {
      r.type = kElLine;
    } else if (kind < 58 || kind >= 97) {
      r.type = kind < 58 ? kElPolygon : (kind == 97 ? kElCurveInterpolation : kElCurveApproximation);
      // A run of four segments, each starting where the last one ended. The count is tested here
      // too, so the final run may be cut short at the limit.
      for (int32_t k = 1; k <= 4 && gElementCount <= kElements; ++k) {
        r.runSeq = k;
        Append(r);
        r.x1 = r.x2;
        r.y1 = r.y2;
        r.x2 = r.x1 + rnd.Next(-3000, 3000);
        r.y2 = r.y1 + rnd.Next(-3000, 3000);
      }
      // The run has already stored its records; the Append below would add another.
      continue;
    } else if (kind < 68) {
      r.type = kElCircle;
    } else if (kind < 76) {
      r.type = kElArc;
      r.angle1 = static_cast<float>(rnd.Next(0, 628)) / 100.0f;
      r.angle2 = static_cast<float>(rnd.Next(0, 628)) / 100.0f;
    } else if (kind < 81) {
      r.type = kElRectangle;
      // Replaces the end point drawn above with two positive sizes.
      r.x2 = rnd.Next(100, 5000);
      r.y2 = rnd.Next(100, 5000);
      r.angle1 = static_cast<float>(rnd.Next(0, 628)) / 100.0f;
      r.angle2 = r.angle1 + 1.5707964f;
    } else if (kind < 86) {
      r.type = kElSlot;
      r.y2 = rnd.Next(200, 1500);
      // Built on y2, so x2 is never the smaller of the two.
      r.x2 = r.y2 + rnd.Next(0, 5000);
      r.angle1 = static_cast<float>(rnd.Next(0, 628)) / 100.0f;
      r.angle2 = r.angle1 + 1.5707964f;
    } else if (kind < 90) {
      r.type = kElEllipse;
    } else if (kind < 93) {
      r.type = kElPoint;
    } else if (kind < 96) {
      r.type = kElDimHorizontal;
      r.measure = std::abs(r.x2 - r.x1);
      r.value104 = 350;
    } else {
      // One rich label in a hundred.
      r.type = kElRichLabel;
      r.refIndex = 1;
      r.x2 = 6000;
      r.y2 = 1000;
      r.size = 500;
    }
    Append(r);
  }
  gViewXMin = 20000, gViewYMin = 10000, gViewXMax = 30000, gViewYMax = 16000;
  gGridFlags = 2;
  gGridStepTable = 5000;
  // The scale comes first: both pixel sizes and the draw frame are computed from it.
  gOverviewScale = OverviewScaleOfMachineType(gMachineType);
  gOverviewWidthPx = static_cast<int32_t>(static_cast<double>(gWorkAreaWidth) * gOverviewScale);
  gOverviewHeightPx = static_cast<int32_t>(static_cast<double>(gWorkAreaHeight) * gOverviewScale);
  const WorkAreaEdges e = CurrentWorkAreaEdges();
  ApplyDrawFrame(gOverviewWidthPx, gOverviewHeightPx, e.xlo, e.xhi, e.ylo, e.yhi, gOverviewScale);
}

// Qt allows one application object per process, so both benchmarks share this static one. It keeps
// a reference to argc and uses argv, hence their static storage. The platform is chosen during
// construction, so the variable is set before it.
QApplication& App() {
  static int argc = 1;
  static char name[] = "overview_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

// The ports are given pointers, so the objects are static and outlive the call; calling again
// installs the same ones.
void InstallQuietPorts() {
  static PolygonCurveBuilder curves;
  static ViewHooks view;
  static NullViewControls controls;
  static QtRichTextLines* lines = new QtRichTextLines;
  CurveBuilderPort().Install(&curves);
  ViewHooksPort().Install(&view);
  ViewControlsPort().Install(&controls);
  RichTextLinesPort().Install(lines);
}

// The library may call this several times with growing iteration counts, and each call rebuilds
// the drawing. Only the loop over state is timed.
void BM_OverviewPaint(benchmark::State& state) {
  App();
  InstallQuietPorts();
  BuildDrawing();
  PaintSurface picture;
  picture.resize(gOverviewWidthPx + 4, gOverviewHeightPx + 4);
  DrawViewSectionOverview(picture);  // the first pass writes the blocks the build left changed
  picture.PersistentImage();
  for (auto _ : state) {
    DrawViewSectionOverview(picture);
    benchmark::DoNotOptimize(picture.PersistentImage().constBits());
  }
  state.SetItemsProcessed(state.iterations() * kElements);
  ResetCoreState();
}

// Hands the painters its own log as the device, so the pointer is valid only while the picture
// lives. Cls empties the log, as clearing a picture would.
class RecordingPicture final : public NullDrawFrame {
 public:
  DrawDevice* hDC() override { return &log; }
  void Cls() override { log.Clear(); }
  RecordingBackend log;
};

void BM_OverviewPaintRecorded(benchmark::State& state) {
  App();
  InstallQuietPorts();
  BuildDrawing();
  RecordingPicture picture;
  DrawViewSectionOverview(picture);
  for (auto _ : state) {
    DrawViewSectionOverview(picture);
    // Uses the size of the log as the result, so the compiler cannot drop it.
    benchmark::DoNotOptimize(picture.log.calls.size());
  }
  state.SetItemsProcessed(state.iterations() * kElements);
  ResetCoreState();
}

}  // namespace

BENCHMARK(BM_OverviewPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverviewPaintRecorded)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
