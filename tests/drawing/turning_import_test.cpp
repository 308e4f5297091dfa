// A DXF or HPGL outline of a turned part read into a turning drawing as the
// menus make it: "CAD/CAM Radeza - Neue Zeichnung" with a stock of 26 mm by
// 35 mm, then the file through the import dialog, opened by its extension
// or from the recent list. The drawing that comes out is still a turning
// drawing: the stock's zero point on its face, its dashed outline, the chuck
// holding the stock's far end, the outline in its own coordinates and the
// machine type's table as the work area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "cam/techno/turning_stock.h"
#include "core/mode_state.h"
#include "core/stores/record_access.h"
#include "core/stores/stores.h"
#include "drawing/commands/marker_commands.h"
#include "drawing/display/painters/display_painters.h"
#include "drawing/display/redraw.h"
#include "drawing/display/view_window.h"
#include "drawing/mainwindow/command_dispatcher.h"
#include "drawing/mainwindow/drawing_services.h"
#include "drawing/mainwindow/modes.h"
#include "drawing/ports.h"
#include "drawing_fixture.h"
#include "files/dxf/import_host.h"
#include "files/file_commands.h"
#include "files/file_hooks.h"
#include "files/ports.h"
#include "files/state.h"
#include "main_window_recorder.h"
#include "support/test_ports.h"
#include "startup/state.h"
#include "ui/main_bars.h"

namespace {

// The stock window confirmed with 26 mm and 35 mm (and the bore given, on a
// lathe), through its own logic.
class TurningServices final : public DrawingMainServices {
 public:
  bool TurningStockDialog() override {
    TechnoDialogModel w = MakeDrehRadModel();
    DrehRadFormLoad(w);
    DrehRadActivate(w, TurningAxisExtent(gLatheFlags, gWorkAreaWidth, gWorkAreaHeight));
    w.SetValue(DrehRadField(0), 26.0);
    w.SetValue(DrehRadField(1), 35.0);
    if (bore > 0) w.SetValue(DrehRadField(2), bore);
    DrehRadOk(w);
    return true;
  }
  double bore = 0;  // mm, typed
};

// The main window's side of the file commands, as the program wires it.
class MainWindowFileHooks final : public DrawingFileHooks {
 public:
  explicit MainWindowFileHooks(MainWindowContext& ctx) : ctx_(ctx) {}
  void StartNewDrawing() override { ::StartNewDrawing(ctx_); }
  void PlaceLatheZeroAndStockLines() override { ::PlaceLatheZeroAndStockLines(); }
  int16_t MainWindowMode() override { return gMainWindowMode; }
  void SetWorkAreaByMachineType() override { ::SetWorkAreaByMachineType(); }
  void InitDrawFrameFullView() override { ::InitDrawFrameFullView(); }
  void RelayoutDrawFrame() override { ::RelayoutDrawFrame(); }
  void PaintElementsFromIndex() override { ::PaintElementsFromIndex(); }

 private:
  MainWindowContext& ctx_;
};

// The import type window confirmed as it stands; the fit measures against
// the machine type's table.
class TableImportHost final : public ForeignImportHost {
 public:
  void WorkArea(float& width, float& height) override {
    width = gWorkAreaWidth;
    height = gWorkAreaHeight;
  }
};

// The turned pin, in hundredths: from the face at x = 0 along negative x,
// the radius as y.
struct Segment {
  int32_t x1, y1, x2, y2;
  bool operator==(const Segment&) const = default;
  bool operator<(const Segment& o) const {
    return std::tie(x1, y1, x2, y2) < std::tie(o.x1, o.y1, o.x2, o.y2);
  }
};
void PrintTo(const Segment& s, std::ostream* os) {
  *os << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ")";
}
const std::vector<Segment> kPin = {
    {0, 600, -100, 700}, {-100, 700, -1500, 700}, {-1500, 700, -1500, 900},
    {-1500, 900, -3000, 900}, {-3000, 900, -3000, 1250},
};

std::string Mm(int32_t hundredths) {
  std::string t = std::to_string(hundredths / 100);
  if (hundredths % 100 != 0) t += "." + std::to_string(std::abs(hundredths % 100) / 10);
  return hundredths < 0 && hundredths > -100 ? "-" + t : t;
}

std::string PinDxf() {
  std::string out = "0\r\nSECTION\r\n2\r\nENTITIES\r\n";
  for (const Segment& s : kPin)
    out += "0\r\nLINE\r\n8\r\n1\r\n10\r\n" + Mm(s.x1) + "\r\n20\r\n" + Mm(s.y1) + "\r\n30\r\n0\r\n11\r\n" + Mm(s.x2) +
           "\r\n21\r\n" + Mm(s.y2) + "\r\n31\r\n0\r\n";
  return out + "0\r\nENDSEC\r\n0\r\nEOF\r\n";
}

// Forty plotter units to the millimetre.
std::string PinHpgl() {
  auto u = [](int32_t h) { return std::to_string(h * 40 / 100); };
  std::string out = "IN;SP1;PU" + u(kPin[0].x1) + "," + u(kPin[0].y1) + ";PD";
  for (size_t i = 0; i < kPin.size(); ++i) out += (i ? "," : "") + u(kPin[i].x2) + "," + u(kPin[i].y2);
  return out + ";PU;SP0;\r\n";
}

enum class Road { kDialog, kByExtension, kRecent };

struct Case {
  const char* name;
  bool turning;      // "Radeza - Neue Zeichnung", else "Neue Zeichnung"
  const char* file;  // ".dxf" or ".plt"
  Road road;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class TurningDrawingTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    ResetMainWindowGlobals();
    ResetFileCommandsState();
    gMachineType = 9;  // the table of 310 by 350 mm
    SetWorkAreaByMachineType();
    ApplyMainBarLayout(bar, 0);
  }
  void TearDown() override {
    CloseAllStores();
    ResetMainWindowGlobals();
    ResetFileCommandsState();
    DrawingTest::TearDown();
  }
  // The menu's command of that number.
  void Click(int32_t number) {
    CommandTool tool;
    tool.id = number;
    tool.commandNumber = number;
    abMain_ToolClick(ctx, tool);
  }
  void Read(const std::string& path, Road road) {
    const bool dxf = path.ends_with(".dxf");
    switch (road) {
      case Road::kDialog: {
        ui.ScriptFiles({path});
        std::string chosen;
        int16_t result = 0;
        ShowFileDialogAndDispatch(dxf ? kFileKindDxf : kFileKindHpgl, 0, chosen, result);
        break;
      }
      case Road::kByExtension: OpenFileByExtension(path); break;
      case Road::kRecent: OpenRecentFile(path, dxf ? kFileKindDxf : kFileKindHpgl); break;
    }
  }
  static std::vector<ElementRecord> Live() {
    std::vector<ElementRecord> out;
    for (int32_t i = 1; i < gElementCount; ++i) {
      int16_t slot = 0, block = 0, full = 0;
      SeekElementRecord(i, slot, block, -1, full);
      if (gElementStore[slot].deleted == 0) out.push_back(gElementStore[slot]);
    }
    return out;
  }

  CommandBarModel bar;
  MainWindowView view;
  TurningServices services;
  MainWindowContext ctx{bar, view, services};
  MainWindowFileHooks hooks{ctx};
  ScopedPort<DrawingFileHooks> hooksScope{FileHooksPort(), &hooks};
  TableImportHost importHost;
  ScopedPort<ForeignImportHost> importScope{ForeignImportPort(), &importHost};
  DisplayPainters painters;
  ScopedPort<DeferredPainters> paintersScope{DeferredPaintersPort(), &painters};
};

class TurningImportTest : public TurningDrawingTest, public ::testing::WithParamInterface<Case> {};

TEST_P(TurningImportTest, TheOutlineComesOutInTheDrawingTheStockGives) {
  const Case& c = GetParam();
  const bool dxf = std::string(c.file) == ".dxf";
  const std::string name = std::string("Beispiel Drehkontur") + c.file;
  const std::string path = folders.WriteFile(name, dxf ? PinDxf() : PinHpgl());
  Click(c.turning ? 3001 : 2101);
  ASSERT_EQ(gMainWindowMode, 1);
  ASSERT_EQ(gLatheMode != 0, c.turning);
  Read(path, c.road);
  for (const auto& box : ui.boxes) ADD_FAILURE() << box.title << ": " << box.prompt;

  // A DXF file and a plot opened on their own name the window; a plot
  // imported into the drawing shown leaves its name.
  EXPECT_EQ(gCurrentFileName, dxf || c.road != Road::kDialog ? name : "KeinName");
  // The work area stays the machine type's table.
  EXPECT_EQ(gMachineType, 9);
  EXPECT_EQ(gWorkAreaWidth, 31000.0f);
  EXPECT_EQ(gWorkAreaHeight, 35000.0f);

  std::vector<Segment> outline, stock;
  std::vector<ElementRecord> zeroPoints;
  for (const ElementRecord& r : Live()) {
    if (r.type == kElWorkZeroPoint)
      zeroPoints.push_back(r);
    else if (r.type == kElSection)
      stock.push_back({r.x1, r.y1, r.x2, r.y2});
    else if (r.layer < 9)
      outline.push_back({r.x1, r.y1, r.x2, r.y2});
  }
  std::sort(outline.begin(), outline.end());
  std::vector<Segment> pin = kPin;
  std::sort(pin.begin(), pin.end());
  EXPECT_EQ(outline, pin) << "the outline in its own coordinates";
  ASSERT_EQ(zeroPoints.size(), 1u);

  if (!c.turning) {
    // A milling drawing: the fit puts the zero point under the drawing's
    // most negative x (-30 mm); y starts at 6 mm and needs none.
    EXPECT_EQ(zeroPoints[0].x1, 3000);
    EXPECT_EQ(zeroPoints[0].y1, 0);
    EXPECT_TRUE(stock.empty());
    return;
  }
  // The stock of Ø26 x 35: the zero point on its face, 30 mm beyond its
  // length from the table's left edge, 40 mm above the table's lower edge
  // (radius 13 mm is up to 15 mm: 20 + 20 mm).
  EXPECT_EQ(zeroPoints[0].x1, 6500);
  EXPECT_EQ(zeroPoints[0].y1, 4000);
  EXPECT_EQ(zeroPoints[0].layer, 10);
  EXPECT_EQ(gWorkpieceZeroX, 6500);
  EXPECT_EQ(gWorkpieceZeroY, 4000);
  // The stock's dashed outline at ±13 mm across the table.
  std::sort(stock.begin(), stock.end());
  EXPECT_EQ(stock, (std::vector<Segment>{{-6500, -1300, 24500, -1300}, {-6500, 1300, 24500, 1300}}));
  // The whole table is shown round the zero point, below the axis too.
  EXPECT_EQ(gViewXMin, -6500);
  EXPECT_EQ(gViewYMin, -4000);

  // The chuck at the table's left edge holds the stock's far end: its jaws
  // end 35 mm behind the face, on the stock's diameter.
  frame.log.Clear();
  RedrawDrawing();
  const std::string calls = Calls();
  EXPECT_NE(calls.find("WinLongLineVE(-3500, -1300, -3500, 1300, 65535, -1, 1)"), std::string::npos) << calls;
  EXPECT_NE(calls.find("WinLongLineVE(-6500, 2000, -6500, -2000, 65535, -1, 1)"), std::string::npos) << calls;
}

// A drawing larger than the table, shrunk by the fit when the user agrees:
// the outline is shrunk, the stock's zero point and outline stay as the
// stock put them.
TEST_F(TurningDrawingTest, AShrunkOutlineLeavesTheStockAsItIs) {
  const std::string path = folders.WriteFile(
      "Welle.dxf", "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLINE\r\n8\r\n1\r\n10\r\n0\r\n20\r\n6\r\n11\r\n"
                   "-400\r\n21\r\n6\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n");
  Click(3001);
  ui.ScriptAnswers({kAnswerYes});
  Read(path, Road::kDialog);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].title, "DXF-Import");
  std::vector<Segment> outline, stock;
  std::vector<Segment> zeroPoints;
  for (const ElementRecord& r : Live()) {
    const Segment s{r.x1, r.y1, r.x2, r.y2};
    (r.type == kElWorkZeroPoint ? zeroPoints : r.type == kElSection ? stock : outline).push_back(s);
  }
  // 400 mm on a table 310 mm wide: halved.
  EXPECT_EQ(outline, (std::vector<Segment>{{0, 300, -20000, 300}}));
  EXPECT_EQ(zeroPoints, (std::vector<Segment>{{6500, 4000, 0, 0}}));
  std::sort(stock.begin(), stock.end());
  EXPECT_EQ(stock, (std::vector<Segment>{{-6500, -1300, 24500, -1300}, {-6500, 1300, 24500, 1300}}));
  EXPECT_EQ(gWorkpieceZeroX, 6500);
  EXPECT_EQ(gViewXMin, -6500);
}

// The stock a new turning drawing shows: its dashed lines at plus and minus
// its radius (and its bore's, on a lathe) written across the view the zero
// point shifted, and painted from view edge to view edge; a zoom and a
// scroll carry them to the new edges. For each layout of the turning axis.
struct StockCase {
  const char* name;
  int16_t machineIsLathe;
  int16_t mountCode;  // "UAxisOptions", second value
  double bore;        // mm typed as "Innendurchmesser", 0 none
};

void PrintTo(const StockCase& c, std::ostream* os) { *os << c.name; }

class NewTurningStockTest : public TurningDrawingTest, public ::testing::WithParamInterface<StockCase> {
 protected:
  // The turning frame: a along the axis, b across it.
  struct Edge {
    int32_t a1, b1, a2, b2;
    bool operator==(const Edge&) const = default;
    bool operator<(const Edge& o) const { return std::tie(b1, a1, b2, a2) < std::tie(o.b1, o.a1, o.b2, o.a2); }
    friend void PrintTo(const Edge& e, std::ostream* os) {
      *os << "(" << e.a1 << "," << e.b1 << ")-(" << e.a2 << "," << e.b2 << ")";
    }
  };
  bool Vertical() const { return (gLatheFlags & 1) != 0; }
  int32_t AxisMin() const { return Vertical() ? gViewYMin : gViewXMin; }
  int32_t AxisMax() const { return Vertical() ? gViewYMax : gViewXMax; }
  // The stock's lines across the axis, each from the view's one edge to its
  // other: what the import must write and paint.
  std::vector<Edge> Across(const std::vector<int32_t>& levels) const {
    std::vector<Edge> out;
    for (const int32_t b : levels) out.push_back({AxisMin(), b, AxisMax(), b});
    std::sort(out.begin(), out.end());
    return out;
  }
  // The dashed lines of layer 9's colour the last repaint drew.
  std::vector<Edge> PaintedStock() const {
    std::vector<Edge> out;
    for (const RecordedCall& call : frame.log.WithoutPixels()) {
      if (call.name != "WinLongLineVE" || call.Int(5) != static_cast<int16_t>(0xF81F) ||
          call.Int(4) != gLayerColors[9])
        continue;
      const int32_t x1 = static_cast<int32_t>(call.Int(0)), y1 = static_cast<int32_t>(call.Int(1));
      const int32_t x2 = static_cast<int32_t>(call.Int(2)), y2 = static_cast<int32_t>(call.Int(3));
      out.push_back(Vertical() ? Edge{y1, x1, y2, x2} : Edge{x1, y1, x2, y2});
    }
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_P(NewTurningStockTest, TheStockLinesSpanTheViewAndFollowAZoomAndAScroll) {
  const StockCase& c = GetParam();
  gMachineIsLathe = c.machineIsLathe;
  gSettings.coordinates.uAxisMountPosition = c.mountCode;
  services.bore = c.bore;
  Click(3001);
  ASSERT_EQ(gLatheMode, -1);
  const int32_t outer = 1300, inner = static_cast<int32_t>(c.bore * 50);
  std::vector<int32_t> levels = {outer, -outer};
  if (inner > 0) levels.insert(levels.end(), {inner, -inner});

  // The records: one line per level, from the view's edge to its edge.
  std::vector<Edge> written;
  for (const ElementRecord& r : Live()) {
    if (r.type != kElSection) continue;
    EXPECT_EQ(r.layer, 9);
    EXPECT_EQ(r.section, 0);
    EXPECT_EQ(r.linePattern, static_cast<int16_t>(0xF81F));
    written.push_back(Vertical() ? Edge{r.y1, r.x1, r.y2, r.x2} : Edge{r.x1, r.y1, r.x2, r.y2});
  }
  std::sort(written.begin(), written.end());
  EXPECT_EQ(written, Across(levels)) << "written across the view";

  frame.log.Clear();
  RedrawDrawing();
  EXPECT_EQ(PaintedStock(), Across(levels)) << "painted across the view";

  // A zoom into 20 mm round the zero point: the lines reach its edges, not
  // the ones they were written with.
  const int32_t wide = AxisMax() - AxisMin();
  gViewStack[2] = ViewRecord{-2000, 2000, 2000, -2000};
  frame.log.Clear();
  ZoomToViewWindow(1);
  ASSERT_LT(AxisMax() - AxisMin(), wide / 2) << "zoomed in";
  frame.log.Clear();
  RedrawDrawing();
  EXPECT_EQ(PaintedStock(), Across(levels)) << "after the zoom";

  // A scroll along the axis at that scale.
  const int32_t before = AxisMin();
  if (Vertical())
    ScrollDrawFrameBy(0, 1500);
  else
    ScrollDrawFrameBy(1500, 0);
  ASSERT_NE(AxisMin(), before) << "scrolled";
  frame.log.Clear();
  RedrawDrawing();
  EXPECT_EQ(PaintedStock(), Across(levels)) << "after the scroll";
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, NewTurningStockTest,
    ::testing::Values(StockCase{"ChuckLeft", 0, 0, 0}, StockCase{"ChuckRight", 0, 2, 0},
                      StockCase{"AxisAlongYChuckBelow", 0, 1, 0}, StockCase{"AxisAlongYChuckAbove", 0, 5, 0},
                      StockCase{"TubeOnALathe", -1, 5, 8.0}),
    [](const ::testing::TestParamInfo<StockCase>& i) { return std::string(i.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Roads, TurningImportTest,
    ::testing::Values(Case{"DxfDialog", true, ".dxf", Road::kDialog}, Case{"HpglDialog", true, ".plt", Road::kDialog},
                      Case{"DxfByExtension", true, ".dxf", Road::kByExtension},
                      Case{"HpglByExtension", true, ".plt", Road::kByExtension},
                      Case{"DxfRecent", true, ".dxf", Road::kRecent}, Case{"HpglRecent", true, ".plt", Road::kRecent},
                      Case{"DxfIntoAMillingDrawing", false, ".dxf", Road::kDialog}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
