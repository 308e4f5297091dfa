// The fixtures of the examples' tests (first_start.h).
#include "first_start.h"

namespace examples {

// Sets up the parts and links that the examples' tests work on. The drawing helpers write straight
// into global state: lines and grooves go into the element store, technologies into gTechnoTable,
// and a marker element ties the two by its slot index. The store has to be open first, which
// FirstStart::Begin does. The bench helpers instead change the clock, peer or port of a RunBench.
// Several helpers use ASSERT, which leaves only the helper itself, so callers that must not go on
// check HasFatalFailure().
std::vector<std::string> ExampleNames() {
  std::vector<std::string> names;
  std::error_code ec;
  // With ec, a folder that cannot be opened gives an end iterator and so no names, not an
  // exception.
  for (const auto& entry : fs::directory_iterator(kExamples, ec))
    if (entry.path().extension() == ".cad") names.push_back(entry.path().filename().string());
  for (const auto& entry : fs::directory_iterator(kExamples / "Dxf_Hpgl", ec))
    if (entry.path().extension() == ".dxf" || entry.path().extension() == ".plt")
      names.push_back("Dxf_Hpgl/" + entry.path().filename().string());
  // The iterator's order is unspecified; sorting keeps the list the same from run to run.
  std::sort(names.begin(), names.end());
  return names;
}

bool IsImport(const std::string& name) { return name.rfind("Dxf_Hpgl/", 0) == 0; }

void ImportIntoATurningDrawing(const fs::path& path) {
  gLatheMode = -1;
  gStockOuterRadius = 1250;
  // Declared before scope, so the host outlives its entry in the port.
  ForeignImportHost host;  // the import type window confirmed as it is
  ScopedPort<ForeignImportHost> scope(ForeignImportPort(), &host);
  if (path.extension() == ".plt") {
    gViewXMin = 0;
    gViewXMax = 31000;
    gStockLength = 5000;
    PlaceLatheZeroAndStockLines();
    ImportHpglFile(path.string(), 1);
  } else {
    ImportDxfFile(path.string());
  }
}

void TurnTheOutline() {
  int16_t layer = 0;
  int32_t x = 0, y = 0;
  // Layer 0 doubles as "not found", so a line or polygon on layer 0 does not end the search.
  for (int32_t i = 1; i < gElementCount && layer == 0; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(i, slot, block, -1, full);
    const ElementRecord& r = gElementStore[slot];
    if ((r.type == kElLine || r.type == kElPolygon) && r.deleted == 0) {
      layer = r.layer;
      x = r.x1;
      y = r.y1;
    }
  }
  ASSERT_NE(layer, 0) << "nothing imported";
  TechnoRecord t = gTechnoDefaultMill;
  t.number = 1;
  t.layer = layer;
  t.sortKey = TechnoSortKey(1, layer);
  t.machiningKind = 64;
  t.toolDiameter = 80;
  t.totalDepth = 250;
  t.partialInfeed = 100;
  t.feed = 10.0f;
  t.feedWhole = 10;
  // Set in t because the copy into the table overwrites the whole entry, its slot state included.
  t.slotState = kSlotInUse;
  const int16_t slot = AllocTechnoSlot();
  gTechnoTable[static_cast<size_t>(slot)] = t;
  ElementRecord m;
  m.type = kElTechnology;
  // The marker lies on layer 10; the layer to be machined is the one in the technology record.
  m.layer = 10;
  m.visible = -1;
  m.lineWidth = 1;
  m.linePattern = -1;
  m.viewFlag = -1;
  m.x1 = x;
  m.y1 = y;
  m.x2 = x + 800;
  m.y2 = y + 800;
  m.refIndex = slot;
  m.value104 = 350;
  ASSERT_TRUE(AppendElement(m));
}

// The text after the head is read as paragraphs that each open with a blank line, and each has to
// contain the STOP phrase. A prompt of the head alone passes.
bool OnlyToolChangeNotes(const std::string& prompt) {
  const std::string head = LoadResText(texts::kLinkNotesHead);
  if (prompt.rfind(head, 0) != 0) return false;
  size_t at = head.size();
  while (at < prompt.size()) {
    if (prompt.compare(at, 2, "\n\n") != 0) return false;
    // For the last paragraph find gives npos, the largest size_t, so min picks the prompt's end
    // and the loop stops.
    const size_t next = std::min(prompt.find("\n\n", at + 2), prompt.size());
    if (prompt.substr(at + 2, next - at - 2).find("„STOP für Handbedienung“") == std::string::npos) return false;
    at = next;
  }
  return true;
}

size_t CountPrefixed(const std::vector<std::string>& lines, const char* prefix) {
  return static_cast<size_t>(
      std::count_if(lines.begin(), lines.end(), [prefix](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

PeerConfig SimulatorPeer() {
  PeerConfig c;
  // The versions and flags equal those of kNewestSimulator; tests of the older generation
  // overwrite all three.
  c.versionA = 5;
  c.versionB = 17;
  c.flags = 0x3E83;
  c.motionModel = true;
  c.motionMs = 0;
  c.position = {0, 0, 0, 0, 0};
  return c;
}

void StartInRealTime(RunBench& bench, const PeerConfig& c) {
  bench.clock.RunInRealTime();
  bench.Start(c);
}

void UseSimulatorTerminal(RunBench& bench, const std::string& device) {
  bench.peer.Stop();
  // The devices were built on the old port, so they go before it is replaced and are rebuilt once
  // the new port and backend exist.
  bench.devices.reset();
  bench.clock.RunInRealTime();
  bench.qtPort = std::make_unique<QtZarnSerialPort>();
  bench.qtPort->SetCommPort(device);
  bench.hid = std::make_unique<FakeHidBackend>();
  bench.devices = std::make_unique<ZarnLinkDevices>(bench.clock, *bench.qtPort, *bench.hid);
  bench.UseLinkUploads();
}

ElementRecord NewElement(int16_t type, int16_t layer) {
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

void DrawLine(int16_t layer, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  ElementRecord r = NewElement(kElLine, layer);
  r.x1 = x1;
  r.y1 = y1;
  r.x2 = x2;
  r.y2 = y2;
  ASSERT_TRUE(AppendElement(r));
}

// Unlike a line, the groove keeps its width and depth in x2 and y2, not a second corner; angle2 is
// 270 degrees in radians.
void DrawGroove(int16_t layer, int32_t x, int32_t y, int32_t width, int32_t depth) {
  ElementRecord r = NewElement(kElParting, layer);
  r.x1 = x;
  r.y1 = y;
  r.x2 = width;
  r.y2 = depth;
  r.angle1 = 0.0f;
  r.angle2 = 1.5f * 3.14159265f;
  ASSERT_TRUE(AppendElement(r));
}

void Assign(const PartTechno& m, int32_t x, int32_t y) {
  TechnoRecord t = gTechnoDefaultMill;
  t.number = m.number;
  // The number is also the layer, so the outline of technology 3 has to be drawn on layer 3.
  t.layer = m.number;
  t.sortKey = TechnoSortKey(m.number, m.number);
  t.machiningKind = m.kind;
  t.toolDiameter = m.tool;
  t.totalDepth = m.totalDepth;
  t.partialInfeed = m.infeed;
  t.feed = 10.0f;
  t.feedWhole = 10;
  t.threadPitch = m.pitch;
  t.zZeroShift = m.zeroShift;
  // Or-ed in, so the default record's other stop flags stay.
  if (m.stop) t.stopFlags = static_cast<int16_t>(t.stopFlags | 0x4000);
  t.slotState = kSlotInUse;
  const int16_t slot = AllocTechnoSlot();
  gTechnoTable[static_cast<size_t>(slot)] = t;
  ElementRecord r = NewElement(kElTechnology, 10);
  r.x1 = x;
  r.y1 = y;
  r.x2 = x + 800;
  r.y2 = y + 800;
  r.refIndex = slot;
  r.value104 = 350;
  ASSERT_TRUE(AppendElement(r));
}

void NewTurningDrawingOf(int32_t stockRadius, int32_t stockLength) {
  gLatheMode = -1;
  gStockOuterRadius = stockRadius;
  gStockInnerRadius = 0;
  gStockLength = stockLength;
  gViewXMin = 0;
  gViewXMax = 31000;
  PlaceLatheZeroAndStockLines();
}

void DrawReadmePart(bool stops) {
  NewTurningDrawingOf(1600, 7000);
  // x runs along the bar, negative away from the face, and y is the radius, in 1/100 mm: this is
  // the face up to radius 9 mm.
  DrawLine(1, 0, 0, 0, 900);
  DrawLine(1, 0, 900, -100, 1000);
  DrawLine(1, -100, 1000, -2500, 1000);
  DrawLine(1, -2500, 1000, -2500, 1500);
  DrawLine(1, -2500, 1500, -6000, 1500);
  // Covers x -1800 to -1500, ending where the thread on layer 3 ends, and reaches down to radius
  // 850.
  DrawGroove(2, -1800, 1000, 300, 150);
  DrawLine(3, 0, 1000, -1500, 1000);
  // Starts at the stock's radius of 1600 and is as deep, so the cut reaches the axis.
  DrawGroove(4, -6300, 1600, 300, 1600);
  // Takes no stop, as no other tool comes before it.
  Assign({1, 64, 300, 150, 100}, 0, 0);
  Assign({2, 128, 300, 150, 50, 0, stops}, -1800, 1000);
  // The standard thread M20 puts its radius into its zero shift, and the
  // parting cut takes it back, as the README's road gives them.
  Assign({3, 16, 100, 92, 10, 150, stops, 1000}, -1500, 1000);
  Assign({4, 128, 300, 1600, 50, 0, stops, -1000}, -6300, 1600);
}

// A named part wins over thread, which counts only when part is empty.
void PartIntoTheDrawing(const std::string& part, bool thread) {
  if (IsImport(part)) {
    ImportIntoATurningDrawing(kExamples / part);
    TurnTheOutline();
  } else if (!part.empty()) {
    ASSERT_TRUE(LoadCadDrawingFile((kExamples / part).string()));
  } else if (thread) {
    DrawThreadPart();
  } else {
    DrawReadmePart();
  }
}

void DrawThreadPart() {
  NewTurningDrawingOf(1500, 7000);
  DrawLine(3, 0, 1000, -1500, 1000);
  Assign({3, 16, 100, 92, 10, 150, false, 1000}, 0, 1000);
}

}  // namespace examples
