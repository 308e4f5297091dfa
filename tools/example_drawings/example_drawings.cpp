// Writes the example drawings of the program folder's "Beispiele" folder with
// the program's own drawing writer, so they always have the current format.
//   example_drawings <folder>
// Exit status 0 when every drawing was written without a message.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/records/element_record.h"
#include "core/records/techno_record.h"
#include "core/ports.h"
#include "core/state.h"
#include "core/stores/record_slots.h"
#include "core/stores/stores.h"
#include "files/drawing_file.h"
#include "files/ports.h"
#include "files/state.h"
#include "startup/ports.h"
#include "startup/state.h"
#include "startup/techno_defaults.h"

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

bool Circle(int16_t layer, int32_t cx, int32_t cy, int32_t radius) {
  ElementRecord r = Element(kElCircle, layer);
  r.x2 = cx;
  r.y2 = cy;
  r.x1 = cx + radius;
  r.y1 = cy;
  return Append(r);
}

bool Rectangle(int16_t layer, int32_t x, int32_t y, int32_t width, int32_t height) {
  ElementRecord r = Element(kElRectangle, layer);
  r.x1 = x;
  r.y1 = y;
  r.x2 = width;
  r.y2 = height;
  r.angle1 = 0.0f;
  r.angle2 = kPi / 2;
  return Append(r);
}

// Single-line stroke-font engraving text at (x, y), height in 1/100 mm.
bool EngravingText(int16_t layer, int32_t x, int32_t y, int32_t height, const std::string& text) {
  const int16_t slot = AllocTextSlot();
  gTextTable[static_cast<size_t>(slot)] = text;
  ElementRecord r = Element(kElStrokeEngraving, layer);
  r.x1 = x;
  r.y1 = y;
  r.x2 = height;
  r.refIndex = slot;
  r.plane = 0;  // the first stroke font
  return Append(r);
}

struct Machining {
  int16_t number, layer, kind;
  int32_t toolDiameter, totalDepth, partialInfeed;  // 1/100 mm
  float feed;                                        // 0.1 mm/s
};

// A technology from the milling defaults for the elements of a layer, and
// its marker from (x, y) on one of them.
bool Technology(const Machining& m, int32_t x, int32_t y) {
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
  t.overlapFactor = 5000;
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

// A plate of 100 x 60 mm with rounded corners, a pocket and four holes.
bool BuildLineDrawing() {
  const int32_t x0 = 2000, y0 = 2000, x1 = 12000, y1 = 8000, r = 500;
  bool ok = Line(1, x0 + r, y0, x1 - r, y0) && Arc(1, x1 - r, y0 + r, r, 0.0f, 1.5f * kPi) &&
            Line(1, x1, y0 + r, x1, y1 - r) && Arc(1, x1 - r, y1 - r, r, 0.5f * kPi, 0.0f) &&
            Line(1, x1 - r, y1, x0 + r, y1) && Arc(1, x0 + r, y1 - r, r, kPi, 0.5f * kPi) &&
            Line(1, x0, y1 - r, x0, y0 + r) && Arc(1, x0 + r, y0 + r, r, 1.5f * kPi, kPi);
  ok = ok && Rectangle(2, 5000, 4000, 4000, 2000);
  for (const auto& [cx, cy] : {std::pair{3000, 3000}, {11000, 3000}, {11000, 7000}, {3000, 7000}})
    ok = ok && Circle(3, cx, cy, 250);
  // Outline with a 3 mm cutter, the pocket with 2 mm, the holes drilled.
  ok = ok && Technology({1, 1, 0, 300, 400, 100, 10.0f}, x0 + r, y0);
  ok = ok && Technology({2, 2, 8, 200, 200, 100, 8.0f}, 5000, 4000);
  ok = ok && Technology({3, 3, 2, 500, 400, 200, 5.0f}, 3250, 3000);
  return ok;
}

// An engraved name plate: the frame cut out, the text engraved.
bool BuildEngravingDrawing() {
  bool ok = Rectangle(1, 2000, 2000, 9000, 3000);
  ok = ok && EngravingText(2, 2800, 3000, 1000, "Gravurbeispiel");
  ok = ok && Technology({1, 2, 0, 50, 30, 30, 5.0f}, 2800, 3000);
  ok = ok && Technology({2, 1, 0, 300, 400, 100, 10.0f}, 2000, 2000);
  return ok;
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
      {"Beispiel Linien.cad", BuildLineDrawing},
      {"Beispiel Gravur.cad", BuildEngravingDrawing},
  };
  int rc = 0;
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
  CloseAllStores();
  UiPort().Install(nullptr);
  ViewHooksPort().Install(nullptr);
  CurveBuilderPort().Install(nullptr);
  SettingsHooksPort().Install(nullptr);
  FileHooksPort().Install(nullptr);
  FileCommandPort().Install(nullptr);
  return rc;
}
