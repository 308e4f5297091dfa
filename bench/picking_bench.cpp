// Picking over a drawing of 100,000 mixed elements (lines, polygon runs,
// circles, arcs, rectangles, points) spread over a 2 by 2 m table.
// Goals: the hover search under 5 ms with the pointer over empty space (a
// full pass of both passes) and over the last element (pass 1 to the end);
// the window selection and the window delete walk at least 10 million
// records per second (items per second below). BM_PickTableRebuild is the
// cost of bringing the search's table up to date after a change.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/services/user_abort.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "drawing/commands/delete_command.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/selection.h"
#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/mainwindow/neighbours.h"
#include "drawing/pointer/pick_table.h"
#include "drawing/ports.h"
#include "drawing/state.h"
#include "neutral_drawing_ports.h"
#include "platform/draw_library.h"

namespace {

using Neutral = bench_support::NeutralDrawingPorts;

constexpr int32_t kCount = 100000;
// Elements stand on a grid of 5 mm cells, 400 by 250 of them; the pointer
// over empty space stands between four cells, and so does the last element.
constexpr int32_t kCell = 500;

void Put(const ElementRecord& r) { bench_support::AppendRecord(r); }

void BuildDrawing() {
  static Neutral neutral;
  ResetCoreState();
  ResetDrawingState();
  SizeRecordStoreBlocks();
  OpenElementStore();
  gFrameWidthPx = 1920;
  gFrameHeightPx = 1080;
  // Zoomed to 0.1 pixels per 1/100 mm: a pick tolerance of 50.
  gViewXMin = 0, gViewYMin = 0, gViewXMax = 19200, gViewYMax = 10800;
  gViewScale = 0.1f;
  gFullViewScale = 1920.0f / 200000.0f;
  SetDrawFrame(gFrameWidthPx, gFrameHeightPx, gViewXMin, gViewXMax, gViewYMin, gViewYMax, gViewScale);
  gMainWindowMode = 1;
  int32_t n = 0;
  while (n < kCount) {
    const int32_t cell = n;
    const int32_t x = (cell % 400) * kCell, y = (cell / 400 % 250) * kCell;
    ElementRecord r;
    r.layer = static_cast<int16_t>(1 + cell % 8);
    r.color = 0x0000FF;
    r.visible = -1;
    r.lineWidth = 1;
    r.linePattern = -1;
    r.x1 = x;
    r.y1 = y;
    switch (cell % 6) {
      case 0: r.type = kElLine, r.x2 = x + 100, r.y2 = y + 50; break;
      case 1: r.type = kElCircle, r.x2 = x + 50, r.y2 = y; break;
      case 2: r.type = kElArc, r.x2 = x + 60, r.y2 = y + 10, r.angle1 = 0.2f, r.angle2 = 2.5f; break;
      case 3: r.type = kElRectangle, r.x2 = 120, r.y2 = 80, r.angle2 = 1.570796f; break;
      case 4: r.type = kElPoint; break;
      default:
        // A polygon of three segments.
        for (int k = 0; k < 3 && n < kCount; ++k, ++n) {
          r.type = kElPolygon;
          r.runSeq = k + 1;
          r.x1 = x + 40 * k;
          r.x2 = x + 40 * (k + 1);
          r.y2 = y + 30;
          Put(r);
          r.y1 = y + 30;
        }
        continue;
    }
    Put(r);
    ++n;
  }
  // The last element, alone between four cells.
  ElementRecord last;
  last.type = kElPoint;
  last.layer = 1;
  last.visible = -1;
  last.x1 = 750;
  last.y1 = 250;
  Put(last);
  ElementPickTable().Refresh();
}

void Search(benchmark::State& state, int32_t x, int32_t y, bool expectFound) {
  BuildDrawing();
  gPickKind = 4;
  gCadFunction = 1006;
  int32_t found = 0;
  for (auto _ : state) {
    gSelectedElement = 0;
    gPickFlags = 1;
    gCursorX = x;
    gCursorY = y;
    found = IdentifyElementUnderCursor(gCursorX, gCursorY);
  }
  if ((found != 0) != expectFound) state.SkipWithError("the search did not find what it should");
}

void BM_HoverSearchEmptySpace(benchmark::State& state) { Search(state, 250, 250, false); }

void BM_HoverSearchLastElement(benchmark::State& state) {
  Search(state, 750, 250, true);
}

void BM_PickTableRebuild(benchmark::State& state) {
  BuildDrawing();
  for (auto _ : state) {
    ElementPickTable().Invalidate();
    ElementPickTable().Refresh();
  }
}

void BM_WindowSelection(benchmark::State& state) {
  BuildDrawing();
  gCadFunction = 1006;
  for (auto _ : state) {
    int32_t x1 = 1000, y1 = 1000, x2 = 6000, y2 = 6000;  // about 100 elements
    SelectPartsInWindow(x1, y1, x2, y2);
  }
  state.SetItemsProcessed(state.iterations() * (gElementCount - 1));
}

void BM_WindowDelete(benchmark::State& state) {
  BuildDrawing();
  gCadFunction = 1007;
  SetUndoPoint();
  for (auto _ : state) {
    DeleteElementsInWindow(1000, 1000, 6000, 6000);
    state.PauseTiming();
    RestoreUndoPoint();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * (gElementCount - 1));
}

}  // namespace

BENCHMARK(BM_HoverSearchEmptySpace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoverSearchLastElement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickTableRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowSelection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowDelete)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
