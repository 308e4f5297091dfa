// Writes the example drawings of the program folder's "Beispiele" folder with
// the program's own drawing writer, so they always have the current format,
// and the example files of its import folders.
//   example_drawings <folder>
// Exit status 0 when every drawing was written without a message.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/records/element_record.h"
#include "core/records/techno_record.h"
#include "core/ports.h"
#include "core/state.h"
#include "core/stores/record_slots.h"
#include "core/stores/stores.h"
#include "core/techno_state.h"
#include "files/drawing_file.h"
#include "files/ports.h"
#include "files/state.h"
#include "startup/ports.h"
#include "startup/state.h"
#include "startup/techno_defaults.h"
#include "startup/techno_state.h"

namespace {

constexpr float kPi = 3.14159265f;

// Every box a save would show is a failure of the build step.
class ConsoleUi final : public UiServices {
 public:
  int16_t MessageBox(const std::string& prompt, int16_t flags, const std::string& title) override {
    std::fprintf(stderr, "example_drawings: %s: %s\n", title.c_str(), prompt.c_str());
    failed = true;
    return DefaultAnswerOfFlags(flags);
  }
  void SetStatusPanel(int32_t, const std::string&) override {}
  void ShowProgress(const std::string&) override {}
  void SetProgress(int16_t) override {}
  void HideProgress() override {}
  bool failed = false;
};

// A new element as the drawing commands make it: visible, fine, solid, in
// its layer's colour.
ElementRecord Element(int16_t type, int16_t layer) {
  ElementRecord r;
  r.type = type;
  r.layer = layer;
  r.color = gLayerColors[static_cast<size_t>(layer)];
  r.visible = -1;
  r.lineWidth = 1;
  r.linePattern = -1;
  r.viewFlag = -1;
  return r;
}

bool Append(const ElementRecord& r) {
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(gElementCount, slot, block, -1, full);
  if (full != 0) return false;
  gElementStore[slot] = r;
  gElementStore.MarkCurrentBlockChanged();
  CommitNewElement();
  return true;
}

// Coordinates in hundredths of a millimetre.
bool Line(int16_t layer, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  ElementRecord r = Element(kElLine, layer);
  r.x1 = x1;
  r.y1 = y1;
  r.x2 = x2;
  r.y2 = y2;
  return Append(r);
}

// Clockwise arc about (cx, cy) from angle a1 to angle a2 (radians).
bool Arc(int16_t layer, int32_t cx, int32_t cy, int32_t radius, float a1, float a2) {
  ElementRecord r = Element(kElArc, layer);
  r.x2 = cx;
  r.y2 = cy;
  r.x1 = cx + static_cast<int32_t>(std::lround(radius * std::cos(a1)));
  r.y1 = cy + static_cast<int32_t>(std::lround(radius * std::sin(a1)));
  r.angle1 = a1;
  r.angle2 = a2;
  return Append(r);
}

// A groove as the grooving command stores its rectangle: the upper left
// corner (x, y) on the surface, its width and its depth, in hundredths of a
// millimetre.
bool Groove(int16_t layer, int32_t x, int32_t y, int32_t width, int32_t depth) {
  ElementRecord r = Element(kElParting, layer);
  r.x1 = x;
  r.y1 = y;
  r.x2 = width;
  r.y2 = depth;
  r.angle1 = 0.0f;
  r.angle2 = 1.5f * kPi;
  return Append(r);
}

// A turning technology as the lathe's technology dialog makes it from the
// defaults, and its marker from (x, y) on the first element it machines.
struct Turning {
  int16_t number, layer, kind;
  int32_t toolDiameter, totalDepth, partialInfeed;  // 1/100 mm
  float feed;                                        // 0.1 mm/s
  int16_t threadPitch;                               // 1/100 mm, threads only
  // A thread's nominal radius (1/100 mm), its zero shift: the technology
  // window's standard-thread list stores it so, and the thread's passes go
  // from the zero it shifts onto the thread.
  int32_t zeroShift = 0;
};

// The depths per pass of the machining database's records for aluminium
// (resources/machining_seed.sql, "TeilZustellung"), 1/100 mm: a turning
// technology's depth per pass, a groove's peck, a thread's base infeed.
constexpr int32_t kAluOutsidePass = 150, kAluFacePass = 80, kAluInsidePass = 80;
constexpr int32_t kAluGroovingPeck = 100, kAluThreadInfeed = 15;

bool Technology(const Turning& m, int32_t x, int32_t y) {
  TechnoRecord t = gTechnoDefaultMill;
  t.number = m.number;
  t.layer = m.layer;
  t.sortKey = TechnoSortKey(m.number, m.layer);
  t.machiningKind = m.kind;
  t.toolDiameter = m.toolDiameter;
  t.totalDepth = m.totalDepth;
  t.partialInfeed = m.partialInfeed;
  t.feed = m.feed;
  t.feedWhole = static_cast<int16_t>(std::max(1L, std::lround(m.feed)));
  t.threadPitch = m.threadPitch;
  t.zZeroShift = m.zeroShift;
  t.slotState = kSlotInUse;
  const int16_t slot = AllocTechnoSlot();
  gTechnoTable[static_cast<size_t>(slot)] = t;
  ElementRecord r = Element(kElTechnology, 10);
  r.x1 = x;
  r.y1 = y;
  r.x2 = x + 800;
  r.y2 = y + 800;
  r.refIndex = slot;
  r.value104 = 350;
  return Append(r);
}

void NewDrawing() {
  CloseAllStores();
  ResetCoreState();
  ResetFilesState();
  ResetStartupState();
  gRecentListEnabled = 0;
  SetFactoryTechnoDefaultsMill();
  SizeRecordStoreBlocks();
  OpenElementStore();
  OpenProgramStore();
  OpenTriangleStore();
}

// A new turning drawing as the lathe's "Neue Zeichnung" lays it out: the
// workpiece zero point on the face of the bar, 30 mm beyond its length from
// the chuck at the table's left edge, and the bar's outline at plus and minus
// its radius. The drawing's coordinates count from the zero point: the
// turning axis is the x axis, the part lies at negative x.
bool NewTurningDrawing(int32_t stockRadius, int32_t stockLength) {
  gLatheMode = -1;
  gStockOuterRadius = stockRadius;
  const int32_t tableWidth = 31000;  // the work area of the first start's table type
  ElementRecord zero = Element(kElWorkZeroPoint, 10);
  zero.color = 0xFFFFFF;
  zero.x1 = std::min(stockLength + 3000, tableWidth - 4000);
  zero.y1 = (stockRadius > 1500 ? stockRadius + 500 : 2000) + 2000;
  zero.x2 = zero.y2 = 0;
  bool ok = Append(zero);
  for (const int32_t y : {stockRadius, -stockRadius}) {
    ElementRecord bar = Element(kElSection, 9);
    bar.linePattern = static_cast<int16_t>(0xF81F);
    bar.x1 = -zero.x1;
    bar.x2 = tableWidth - zero.x1;
    bar.y1 = bar.y2 = y;
    ok = ok && Append(bar);
  }
  return ok;
}

// A turned bolt from a bar of 30 mm: from the face, an M20 x 1.5 thread on
// the first 15 mm, a shoulder to 25 mm with a 1 mm fillet at its foot and a
// groove of 3 mm, 2.5 mm deep, a rounded edge to 28 mm, and the contour back
// up to the bar at 50 mm.
bool BuildTurnedPart() {
  bool ok = NewTurningDrawing(1500, 6000);
  ok = ok && Line(1, 0, 1000, -1400, 1000) && Arc(1, -1400, 1100, 100, 1.5f * kPi, kPi) &&
       Line(1, -1500, 1100, -1500, 1250) && Line(1, -1500, 1250, -3500, 1250) &&
       Arc(1, -3650, 1250, 150, kPi / 2, 0.0f) &&
       Line(1, -3650, 1400, -5000, 1400) && Line(1, -5000, 1400, -5000, 1500);
  ok = ok && Groove(2, -2700, 1250, 300, 250);
  ok = ok && Line(3, 0, 1000, -1500, 1000);
  // The outer contour is technology 1; the groove and the thread follow.
  ok = ok && Technology({1, 1, 64, 300, kAluOutsidePass, 100, 10.0f, 0}, 0, 1000);
  ok = ok && Technology({2, 2, 128, 200, kAluGroovingPeck, 50, 5.0f, 0}, -2700, 1250);
  ok = ok && Technology({3, 3, 16, 100, 92, kAluThreadInfeed, 10.0f, 150, 1000}, 0, 1000);
  return ok;
}

// A bush from a tube of 30 mm with a bore of 10 mm: the face turned flat
// down to the bore, 1 mm off the tube's end, and the bore turned from the
// face to 20 mm for 15 mm and to 16 mm for a further 10 mm.
bool BuildBush() {
  bool ok = NewTurningDrawing(1500, 6000);
  gStockInnerRadius = 500;
  ok = ok && Line(1, -100, 1500, -100, 500);
  ok = ok && Line(2, -100, 1000, -1600, 1000) && Line(2, -1600, 1000, -1600, 800) &&
       Line(2, -1600, 800, -2600, 800) && Line(2, -2600, 800, -2600, 500);
  // The face first (kind 1024), then the bore (kind 256).
  ok = ok && Technology({1, 1, 1024, 300, kAluFacePass, 50, 10.0f, 0}, -100, 1500);
  ok = ok && Technology({2, 2, 256, 300, kAluInsidePass, 50, 8.0f, 0}, -100, 1000);
  return ok;
}

// A pin from a bar of 25 mm: turned to 20 mm over 35 mm, two grooves of
// 3 mm, 2 mm deep, and parted off at 33 mm with the same tool.
bool BuildGroovedPin() {
  bool ok = NewTurningDrawing(1250, 5000);
  ok = ok && Line(1, 0, 1000, -3500, 1000) && Line(1, -3500, 1000, -3500, 1250);
  ok = ok && Groove(2, -1000, 1000, 300, 200) && Groove(3, -2000, 1000, 300, 200);
  ok = ok && Groove(4, -3300, 1000, 300, 1000);
  ok = ok && Technology({1, 1, 64, 300, kAluOutsidePass, 100, 10.0f, 0}, 0, 1000);
  ok = ok && Technology({2, 2, 128, 300, 200, 50, 4.0f, 0}, -1000, 1000);
  ok = ok && Technology({3, 3, 128, 300, 200, 50, 4.0f, 0}, -2000, 1000);
  // Parting off comes last: the part falls off.
  ok = ok && Technology({4, 4, 128, 300, 1000, 50, 3.0f, 0}, -3300, 1000);
  return ok;
}

// The example files of the import folders, written as text: the outline of
// a turned pin for the DXF and the HPGL import (in the drawing's turning
// coordinates: from the face at x = 0 along negative x, the radius as y), a
// surface point file of a shallow dome and an ASCII STL model of a block.
struct TurnedOutline {
  double x1, y1, x2, y2;  // mm
};
constexpr TurnedOutline kPinOutline[] = {
    {0, 6, -1, 7}, {-1, 7, -15, 7}, {-15, 7, -15, 9}, {-15, 9, -30, 9}, {-30, 9, -30, 12.5},
};

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  std::string t = text;
  while (t.back() == '0') t.pop_back();
  if (t.back() == '.') t.pop_back();
  return t == "-0" ? "0" : t;
}

std::string PinDxf() {
  std::string out = "0\r\nSECTION\r\n2\r\nENTITIES\r\n";
  for (const TurnedOutline& l : kPinOutline)
    out += "0\r\nLINE\r\n8\r\n1\r\n10\r\n" + Number(l.x1) + "\r\n20\r\n" + Number(l.y1) + "\r\n30\r\n0\r\n11\r\n" +
           Number(l.x2) + "\r\n21\r\n" + Number(l.y2) + "\r\n31\r\n0\r\n";
  return out + "0\r\nENDSEC\r\n0\r\nEOF\r\n";
}

// HPGL counts 40 plotter units to the millimetre.
std::string PinHpgl() {
  auto units = [](double mm) { return std::to_string(static_cast<long>(std::lround(mm * 40))); };
  std::string out = "IN;SP1;PU" + units(kPinOutline[0].x1) + "," + units(kPinOutline[0].y1) + ";PD";
  for (size_t i = 0; i < std::size(kPinOutline); ++i)
    out += (i == 0 ? "" : ",") + units(kPinOutline[i].x2) + "," + units(kPinOutline[i].y2);
  return out + ";PU;SP0;\r\n";
}

// 11 x 11 points, 5 mm apart, of a dome 4 mm high over a 50 mm square.
std::string DomeSurfacePoints() {
  std::string out;
  for (int j = 0; j <= 10; ++j)
    for (int i = 0; i <= 10; ++i) {
      const double x = i * 5.0, y = j * 5.0;
      const double r2 = ((x - 25) * (x - 25) + (y - 25) * (y - 25)) / (25.0 * 25.0);
      const double z = std::max(0.0, 4.0 * (1 - r2 / 2));
      out += Number(x) + ", " + Number(y) + ", " + Number(z) + "\r\n";
    }
  return out;
}

// A block of 30 x 20 x 10 mm, two triangles a side, normals outwards.
std::string BlockStl() {
  const double X = 30, Y = 20, Z = 10;
  struct V {
    double x, y, z;
  };
  struct Side {
    V n, a, b, c, d;  // the corners counter-clockwise seen from outside
  };
  const Side sides[] = {
      {{0, 0, -1}, {0, 0, 0}, {0, Y, 0}, {X, Y, 0}, {X, 0, 0}}, {{0, 0, 1}, {0, 0, Z}, {X, 0, Z}, {X, Y, Z}, {0, Y, Z}},
      {{0, -1, 0}, {0, 0, 0}, {X, 0, 0}, {X, 0, Z}, {0, 0, Z}}, {{0, 1, 0}, {0, Y, 0}, {0, Y, Z}, {X, Y, Z}, {X, Y, 0}},
      {{-1, 0, 0}, {0, 0, 0}, {0, 0, Z}, {0, Y, Z}, {0, Y, 0}}, {{1, 0, 0}, {X, 0, 0}, {X, Y, 0}, {X, Y, Z}, {X, 0, Z}},
  };
  auto v = [](const V& p) { return Number(p.x) + " " + Number(p.y) + " " + Number(p.z); };
  std::string out = "solid Beispiel\n";
  for (const Side& s : sides)
    for (const auto& tri : {std::array<V, 3>{s.a, s.b, s.c}, std::array<V, 3>{s.a, s.c, s.d}}) {
      out += "  facet normal " + v(s.n) + "\n    outer loop\n";
      for (const V& p : tri) out += "      vertex " + v(p) + "\n";
      out += "    endloop\n  endfacet\n";
    }
  return out + "endsolid Beispiel\n";
}

bool WriteTextFile(const std::filesystem::path& path, const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: example_drawings <folder>\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // The ports a save uses: boxes on the console, no window behind the rest.
  ConsoleUi ui;
  ViewHooks view;
  PolygonCurveBuilder curves;
  SettingsHooks settings;
  DrawingFileHooks fileHooks;
  FileCommandHooks fileCommands;
  UiPort().Install(&ui);
  ViewHooksPort().Install(&view);
  CurveBuilderPort().Install(&curves);
  SettingsHooksPort().Install(&settings);
  FileHooksPort().Install(&fileHooks);
  FileCommandPort().Install(&fileCommands);
  struct Example {
    const char* name;
    bool (*build)();
  };
  const Example kExamples[] = {
      {"Beispiel Drehteil.cad", BuildTurnedPart},
      {"Beispiel Buchse.cad", BuildBush},
      {"Beispiel Einstechen und Abstechen.cad", BuildGroovedPin},
  };
  int rc = 0;
  // The folder holds exactly these drawings: one a former build wrote and
  // this one no longer does would be offered as an example that fits nothing.
  std::vector<std::filesystem::path> stale;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const auto name = entry.path().filename();
    if (entry.path().extension() == ".cad" &&
        std::none_of(std::begin(kExamples), std::end(kExamples), [&](const Example& e) { return name == e.name; }))
      stale.push_back(entry.path());
  }
  for (const auto& path : stale) {
    if (!std::filesystem::remove(path, ec)) {
      std::fprintf(stderr, "example_drawings: %s: %s\n", path.c_str(), ec.message().c_str());
      rc = 1;
    }
  }
  for (const Example& e : kExamples) {
    NewDrawing();
    if (!e.build()) {
      std::fprintf(stderr, "example_drawings: %s: the element store is full\n", e.name);
      rc = 1;
      continue;
    }
    SaveCadDrawingFile((folder / e.name).string(), 0);
    if (ui.failed || !std::filesystem::exists(folder / e.name)) rc = 1;
  }
  const struct {
    const char* name;
    std::string (*text)();
  } kFiles[] = {
      {"Dxf_Hpgl/Beispiel Drehkontur.dxf", PinDxf},
      {"Dxf_Hpgl/Beispiel Drehkontur.plt", PinHpgl},
      {"Abtasten/Beispiel Kuppel.txt", DomeSurfacePoints},
      {"STL-Beispiele/Beispiel Quader.stl", BlockStl},
  };
  for (const auto& f : kFiles) {
    if (!WriteTextFile(folder / f.name, f.text())) {
      std::fprintf(stderr, "example_drawings: %s: cannot be written\n", f.name);
      rc = 1;
    }
  }
  CloseAllStores();
  UiPort().Install(nullptr);
  ViewHooksPort().Install(nullptr);
  CurveBuilderPort().Install(nullptr);
  SettingsHooksPort().Install(nullptr);
  FileHooksPort().Install(nullptr);
  FileCommandPort().Install(nullptr);
  return rc;
}
