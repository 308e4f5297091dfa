// The current drawing file: the exact bytes of a saved drawing, laid out here
// from the file's tables, the way back into the stores, templates, refused
// and failed saves, and files that are short, malformed or overfull.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/resource.h>

#include "core/records/byte_io.h"
#include "core/stores/record_slots.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/techno_state.h"
#include "files/drawing_file.h"
#include "files/drawing_load.h"
#include "files/slot_renumbering.h"
#include "files/state.h"
#include "files_fixture.h"
#include "platform/codepage.h"
#include "platform/system_figures.h"
#include "startup/state.h"

namespace {

// Little-endian bytes, appended piece by piece.
struct Bytes {
  std::string s;
  Bytes& I16(int16_t v) {
    uint8_t b[2];
    PutI16LE(b, v);
    s.append(reinterpret_cast<char*>(b), 2);
    return *this;
  }
  Bytes& I32(int32_t v) {
    uint8_t b[4];
    PutI32LE(b, v);
    s.append(reinterpret_cast<char*>(b), 4);
    return *this;
  }
  Bytes& F32(float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    return I32(static_cast<int32_t>(u));
  }
  Bytes& Raw(const std::string& r) {
    s += r;
    return *this;
  }
  Bytes& Zeros(size_t n) {
    s.append(n, '\0');
    return *this;
  }
  template <typename R>
  Bytes& Record(const R& r) {
    uint8_t b[R::kSize];
    EncodeRecord(r, b);
    s.append(reinterpret_cast<char*>(b), sizeof b);
    return *this;
  }
};

std::string Padded(const std::string& ansi, size_t width) {
  std::string s = ansi;
  s.resize(width, ' ');
  return s;
}

TriangleRecord MakeTriangle(int i) {
  TriangleRecord t;
  t.nz = 1;
  t.x1 = static_cast<float>(i);
  t.y2 = static_cast<float>(i) + 0.5f;
  t.z3 = -static_cast<float>(i);
  return t;
}

TechnoRecord MakeTechno(int16_t number, int16_t layer) {
  TechnoRecord t;
  t.number = number;
  t.layer = layer;
  t.sortKey = TechnoSortKey(number, layer);
  t.machiningKind = 2;
  t.safetyDistance = 700;  // one common value, so the load keeps it
  t.toolDiameter = 300 + number;
  t.relaysBefore = 5;
  t.feed = 12.5f;
  t.helixRadiusPercent = 100;
  return t;
}

class DrawingFileTest : public FilesTest {
 protected:
  // A drawing with a record of every kind the file keeps.
  void BuildFullDrawing() {
    auto add = [&](int16_t type, int32_t ref = 0) {
      ElementRecord r;
      r.type = type;
      r.layer = 1 + static_cast<int16_t>(gElementCount % 9);
      r.color = 0x123456 + gElementCount;
      r.visible = 0;
      r.state = -1;
      r.x1 = 100 * gElementCount;
      r.y1 = -50 * gElementCount;
      r.refIndex = ref;
      r.lineWidth = 1;
      r.linePattern = -1;
      r.contourId = gElementCount % 4;
      return r;
    };
    AppendElement(add(kElLine));
    ElementRecord gone = add(kElLine);
    gone.deleted = kElementDeletedUndoable;
    AppendElement(gone);
    AppendElement(add(kElRichLabel, 7));
    AppendElement(add(kElStrokeEngraving, 3));
    AppendElement(add(kElTechnology, 2));
    AppendElement(add(kElTechnology, 5));
    AppendElement(add(kElTechnology, 9));
    AppendElement(add(kElAddTechnology, 4));
    AppendElement(add(kElAddTechnology, 2));
    const int32_t ranges[3][2] = {{10, 19}, {40, 44}, {0, 3}};
    for (const auto& range : ranges) {
      ElementRecord z = add(kElZoneStl);
      z.triFirst = range[0];
      z.triLast = range[1];
      z.stlScaleX = z.stlScaleY = z.stlScaleZ = 1.0f;
      AppendElement(z);
    }
    AppendElement(add(kElPicture, 1));
    ElementRecord zero = add(kElWorkZeroPoint);
    zero.x1 = 1500;
    zero.y1 = 2500;
    AppendElement(zero);

    gTextCount = 8;
    gTextTable[3] = "Grüße";
    gTextTable[7] = "Maß 10";
    gTechnoCount = 10;
    gTechnoTable[2] = MakeTechno(1, 1);
    gTechnoTable[5] = MakeTechno(2, 1);
    gTechnoTable[9] = MakeTechno(3, 2);
    gTechnoTable[9].slotState = kSlotRemoved;  // written as in use
    gAddTechnoCount = 5;
    gAddTechnoTable[2].technoNumber = 1;
    gAddTechnoTable[2].waitTime = 7;
    gAddTechnoTable[4].technoNumber = 2;
    gAddTechnoTable[4].slotState = kSlotFree;
    for (int i = 0; i < 45; ++i) PutTriangle(i, MakeTriangle(i));

    pictureBytes = std::string("BM") + std::string(3000, 'p') + "ende";
    gPictureCount = 1;
    gPictureFiles[1] = folders.WriteFile("bild.bmp", pictureBytes);
    gPictureInfo[1] = PictureInfoRecord{kPictureBmp, 0};

    for (int i = 0; i < 3; ++i) {
      ProgramRecord p;
      p.stepNo = i;
      p.code = i == 2 ? kCmdReturn : kCmdLinear;
      p.axisMask = 3;
      p.x = 1000 * i;
      p.feed = 20;
      PutProgramRecord(i, p);
    }
    gProgramLastIndex = 2;
    gAddTechnoPointCount = 3;
    gAddTechnoPoints[1].position = 111;
    gAddTechnoPoints[2].position = 222;
    gExportFlags = 1;
    gProgramOutdated = 0;

    gLayerFlags = {0, 3, 1, 2, 3, 0, 3, 3, 3, 3, 3};
    DrawingDisplaySettings d;
    hooks.GetDisplaySettings(d);
    for (int i = 1; i <= 10; ++i) gLayerColors[static_cast<size_t>(i)] = 0x010101 * i;
    d.gridStepTable = 2000;
    d.gridStepSection = 200;
    d.snapStepTable = 1000;
    d.snapStepSection = 50;
    gMachineType = 5;
    d.latheFlags = 2;
    hooks.SetDisplaySettings(d);
    gMillScaleDrawing = 2.0f;
    gMillScaleReal = 1.0f;
    gCurrentLayer = 3;
    gCurrentLineWidth = 2;
    gCurrentLineType = 4;
    gSectionViewState = 1;
    gDrawingToolChangeFlag = -1;
    gStockOuterRadius = 3000;
    gStockInnerRadius = 1000;
    for (int i = 2; i <= 8; ++i) gPcbLayerOptions[static_cast<size_t>(i)] = {i * 10, -i};
    gInfoCreatedDate = "01.02.2024";
    gInfoOperator = "Jürgen Müller";
    gInfoChangedDate = " 03.04.2025 ";
    gInfoChangeOperator = "  ";
    gInfoPrintDate = "";
    gDrawingModified = -1;
  }

  // The file of BuildFullDrawing, byte by byte from the layout.
  std::string ExpectedFullFile() {
    Bytes b;
    b.Raw("\x1A\x46\x4F\x45").I16(0).I16(750).I16(2).I16(1);
    b.I32(13).I32(3).I32(2).I32(2).I32(19).I32(1).Zeros(20);
    b.Raw("01.02.2024").Raw(Padded("J\xFCrgen M\xFCller", 20)).Raw("03.04.2025").Raw(Padded("talvo75", 20));
    b.Raw(std::string(10, ' ')).Raw("  ");
    EXPECT_EQ(b.s.size(), 128u);
    // Elements: the memory records with the changed bytes of the file.
    const int32_t newRef[15] = {0, 0, 0, 2, 1, 1, 2, 3, 2, 1, 0, 0, 0, 1, 0};
    const int32_t newRanges[3][2] = {{0, 9}, {10, 14}, {15, 18}};
    for (int32_t i = 1; i <= 14; ++i) {
      ElementRecord r = memoryBefore[static_cast<size_t>(i)];
      if (i == 2) continue;
      r.visible = -1;
      r.state = 0;
      if (r.type != kElLine && r.type != kElWorkZeroPoint && r.type != kElZoneStl) r.refIndex = newRef[i];
      if (r.type == kElZoneStl) {
        r.refIndex = r.triFirst;
        r.runSeq = r.triLast;
        r.triFirst = newRanges[i - 10][0];
        r.triLast = newRanges[i - 10][1];
      }
      b.Record(r);
    }
    b.I32(5).Raw("Gr\xFC\xDF" "e").I32(6).Raw("Ma\xDF 10");
    for (int slot : {2, 5, 9}) {
      TechnoRecord t = gTechnoTable[static_cast<size_t>(slot)];
      t.slotState = 0;
      b.Record(t);
    }
    for (int slot : {2, 4}) {
      AddTechnoRecord a = gAddTechnoTable[static_cast<size_t>(slot)];
      a.slotState = 0;
      b.Record(a);
    }
    for (int zone : {10, 40, 0})
      for (int i = zone; i <= (zone == 10 ? 19 : zone == 40 ? 44 : 3); ++i) b.Record(MakeTriangle(i));
    b.I32(static_cast<int32_t>(pictureBytes.size())).I16(1).Raw(pictureBytes);
    // Settings block 1.
    const size_t block1 = b.s.size();
    for (int16_t f : {3, 1, 2, 3, 0, 3, 3, 3, 3, 3}) b.I16(f);
    for (int i = 1; i <= 10; ++i) b.I32(0x010101 * i);
    b.I32(2000).I32(200).I32(1000).I32(50).F32(2.0f).F32(1.0f);
    b.I16(3).I16(2).I16(4).I16(5).I16(1).I16(-1);
    b.I16(-1).I16(691).I32(2).I32(2);
    b.I16(0).I16(2).I32(3000).I32(1000).Zeros(8);
    EXPECT_EQ(b.s.size() - block1, 128u);
    for (int i = 2; i <= 8; ++i) b.I32(i * 10).I32(-i);
    b.Zeros(72);
    for (int i = 0; i < 3; ++i) b.Record(ProgramAt(i));
    b.Record(gAddTechnoPoints[1]).Record(gAddTechnoPoints[2]);
    return b.s;
  }

  void KeepMemory() {
    memoryBefore.assign(1, ElementRecord{});
    for (int32_t i = 1; i < gElementCount; ++i) memoryBefore.push_back(Element(i));
  }

  // What a new drawing leaves, with other settings than the saved ones.
  void StartOverWithOtherSettings() {
    ClearDrawingAfterFailedLoad();
    hooks.SetDisplaySettings(DrawingDisplaySettings{});
    gLayerColors.fill(0);
    gMachineType = 0;
    gLayerFlags = {0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
    gMillScaleDrawing = gMillScaleReal = 1.0f;
    gCurrentLayer = 1;
    gCurrentLineWidth = 1;
    gCurrentLineType = 1;
    gSectionViewState = 0;
    gStockOuterRadius = gStockInnerRadius = 0;
    gPcbLayerOptions = {};
    ui.boxes.clear();
    hooks.calls.clear();
  }

  std::string pictureBytes;
  std::vector<ElementRecord> memoryBefore;
};

bool SameBytes(const ElementRecord& a, const ElementRecord& b) {
  uint8_t x[200], y[200];
  EncodeRecord(a, x);
  EncodeRecord(b, y);
  return std::memcmp(x, y, 200) == 0;
}
template <typename R>
bool SameRecord(const R& a, const R& b) {
  uint8_t x[R::kSize], y[R::kSize];
  EncodeRecord(a, x);
  EncodeRecord(b, y);
  return std::memcmp(x, y, R::kSize) == 0;
}

TEST_F(DrawingFileTest, FullDrawingSavesToTheLaidOutBytes) {
  BuildFullDrawing();
  KeepMemory();
  const std::string path = Path("teil.cad");
  SaveCadDrawingFile(path, 0);
  EXPECT_TRUE(ui.boxes.empty()) << ui.boxes[0].prompt;
  const std::string file = ReadWholeFile(path);
  const std::string expected = ExpectedFullFile();
  ASSERT_EQ(file.size(), expected.size());
  for (size_t i = 0; i < file.size(); ++i) ASSERT_EQ(file[i], expected[i]) << "first difference at byte " << i;

  // The drawing in memory is as it was: ranges back, tables untouched.
  for (int32_t i = 1; i < gElementCount; ++i)
    EXPECT_TRUE(SameBytes(Element(i), memoryBefore[static_cast<size_t>(i)])) << "element " << i;
  EXPECT_EQ(gTextTable[3], "Grüße");
  EXPECT_EQ(gTextTable[7], "Maß 10");
  EXPECT_EQ(gTechnoTable[9].slotState, kSlotRemoved);
  EXPECT_EQ(gDrawingModified, 0);
  EXPECT_EQ(gRecentFiles[0], path);
  EXPECT_EQ(gRecentFileKinds[0], 0);
  EXPECT_EQ(ui.progressCaptions, std::vector<std::string>{"Speichern CAD/CAM"});
  // Steps only when the whole percentage changes (the total counts every
  // triangle of the store; this drawing's zones use 19 of 45).
  EXPECT_GT(ui.progressSteps.size(), 10u);
  for (size_t i = 1; i < ui.progressSteps.size(); ++i) EXPECT_GT(ui.progressSteps[i], ui.progressSteps[i - 1]);
  EXPECT_FALSE(ui.progressVisible);
  EXPECT_EQ(folders.TempFileCount(), 3) << "only the three stores' files";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folders.root()), {}), 6)
      << "no temporary file left beside the drawing";
}

TEST_F(DrawingFileTest, SavedDrawingLoadsBackToTheSameRecordsAndGlobals) {
  BuildFullDrawing();
  const std::string path = Path("teil.cad");
  SaveCadDrawingFile(path, 0);
  std::vector<ElementRecord> saved;
  for (int32_t i = 1; i < gElementCount; ++i)
    if (Element(i).deleted == 0) saved.push_back(Element(i));
  std::vector<TechnoRecord> technos = {gTechnoTable[2], gTechnoTable[5], gTechnoTable[9]};
  StartOverWithOtherSettings();

  ASSERT_TRUE(LoadCadDrawingFile(path));
  EXPECT_TRUE(ui.boxes.empty());
  ASSERT_EQ(gElementCount, 14);
  const int32_t newRef[13] = {0, 2, 1, 1, 2, 3, 2, 1, 0, 0, 0, 1, 0};
  const int32_t ranges[3][4] = {{0, 9, 10, 19}, {10, 14, 40, 44}, {15, 18, 0, 3}};
  for (int32_t i = 1; i <= 13; ++i) {
    ElementRecord want = saved[static_cast<size_t>(i - 1)];
    want.visible = -1;
    want.state = 0;
    if (want.type == kElZoneStl) {
      const auto& r = ranges[i - 9];
      want.triFirst = r[0];
      want.triLast = r[1];
      want.refIndex = r[2];  // the range in memory before the save
      want.runSeq = r[3];
    } else if (want.type != kElLine && want.type != kElWorkZeroPoint) {
      want.refIndex = newRef[i - 1];
    }
    EXPECT_TRUE(SameBytes(Element(i), want)) << "element " << i;
  }
  EXPECT_EQ(gTextCount, 3);
  EXPECT_EQ(gTextTable[1], "Grüße");
  EXPECT_EQ(gTextTable[2], "Maß 10");
  ASSERT_EQ(gTechnoCount, 4);
  technos[2].slotState = 0;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(SameRecord(gTechnoTable[static_cast<size_t>(i + 1)], technos[static_cast<size_t>(i)]));
  ASSERT_EQ(gAddTechnoCount, 3);
  EXPECT_EQ(gAddTechnoTable[1].waitTime, 7);
  EXPECT_EQ(gAddTechnoTable[2].technoNumber, 2);
  EXPECT_EQ(gAddTechnoTable[2].slotState, 0);
  ASSERT_EQ(gTriangleCount, 19);
  EXPECT_TRUE(SameRecord(Triangle(0), MakeTriangle(10)));
  EXPECT_TRUE(SameRecord(Triangle(10), MakeTriangle(40)));
  EXPECT_TRUE(SameRecord(Triangle(18), MakeTriangle(3)));
  ASSERT_EQ(gPictureCount, 1);
  EXPECT_EQ(gPictureInfo[1].kind, kPictureBmp);
  EXPECT_EQ(gPictureInfo[1].flag, 1);
  EXPECT_EQ(ReadWholeFile(gPictureFiles[1]), pictureBytes);
  EXPECT_EQ(gProgramLastIndex, 2);
  EXPECT_EQ(gProgramAppendIndex, 2);
  EXPECT_EQ(ProgramAt(2).code, kCmdReturn);
  EXPECT_EQ(ProgramAt(1).x, 1000);
  EXPECT_EQ(gAddTechnoPointCount, 3);
  EXPECT_EQ(gAddTechnoPoints[2].position, 222);
  EXPECT_EQ(gProgramIncluded, -1);
  EXPECT_EQ(gProgramOutdated, 0);
  EXPECT_EQ(gProgramSpoolable, -1);

  DrawingDisplaySettings d;
  hooks.GetDisplaySettings(d);
  EXPECT_EQ(gLayerColors[7], 0x070707);
  EXPECT_EQ(d.gridStepTable, 2000);
  EXPECT_EQ(d.snapStepSection, 50);
  EXPECT_EQ(gMachineType, 5);
  EXPECT_EQ(d.latheFlags, 2);
  EXPECT_FLOAT_EQ(d.drawingScale, 0.5f);
  EXPECT_EQ(gLayerFlags, (std::array<int16_t, 11>{0, 3, 1, 2, 3, 0, 3, 3, 3, 3, 3}));
  EXPECT_EQ(gCurrentLayer, 3);
  EXPECT_EQ(gCurrentLineWidth, 2);
  EXPECT_EQ(gCurrentLineType, 4);
  EXPECT_EQ(gSectionViewState, 1);
  EXPECT_EQ(gDrawingToolChangeFlag, -1);
  EXPECT_EQ(gStockOuterRadius, 3000);
  EXPECT_EQ(gStockInnerRadius, 1000);
  EXPECT_EQ(gPcbLayerOptions[8].value1, 80);
  EXPECT_EQ(gPcbLayerOptions[8].value2, -8);
  EXPECT_EQ(gInfoCreatedDate, "01.02.2024");
  EXPECT_EQ(gInfoOperator, "Jürgen Müller");
  EXPECT_EQ(gInfoChangedDate, "03.04.2025");
  EXPECT_EQ(gInfoChangeOperator, "talvo75");
  EXPECT_EQ(gInfoPrintDate, "DATUM AUSDRUCK");
  EXPECT_EQ(gMarkerFlags, 1);
  EXPECT_EQ(gWorkpieceZeroX, 1500);
  EXPECT_EQ(gLoadedFileVersion, 750);
  EXPECT_EQ(gDrawingIsTemplate, 0);
  EXPECT_EQ(gDrawingModified, 0);
  EXPECT_EQ(gUndoMark, 14);
  EXPECT_EQ(gMaxContourId, 3);
  EXPECT_EQ(gRecentFiles[0], path);
  EXPECT_EQ(ui.progressCaptions.back(), "Laden CAD/CAM");
}

TEST_F(DrawingFileTest, EmptyDrawingIsHeaderAndTwoSettingsBlocks) {
  gCurrentLayer = 4;
  const std::string path = Path("leer.cad");
  SaveCadDrawingFile(path, 0);
  const std::string file = ReadWholeFile(path);
  ASSERT_EQ(file.size(), 128u + 2 * 128u);
  for (int offset : {12, 16, 20, 24, 28, 32}) EXPECT_EQ(GetI32LE(reinterpret_cast<const uint8_t*>(&file[offset])), 0);
  EXPECT_EQ(GetI16LE(reinterpret_cast<const uint8_t*>(&file[128 + 96])), 0) << "no program section";
  StartOverWithOtherSettings();
  ASSERT_TRUE(LoadCadDrawingFile(path));
  EXPECT_EQ(gElementCount, 1);
  EXPECT_EQ(gCurrentLayer, 4);
  EXPECT_EQ(gProgramOutdated, -1) << "no program list came with the file";
}

TEST_F(DrawingFileTest, TemplateCarriesItsFlagAndNoProgramList) {
  BuildFullDrawing();
  const std::string path = Path("vorlage.cdt");
  SaveCadDrawingFile(path, 1);
  const std::string file = ReadWholeFile(path);
  const auto* p = reinterpret_cast<const uint8_t*>(file.data());
  const size_t block1 = file.size() - 256;  // nothing follows the settings blocks
  EXPECT_EQ(GetI16LE(p + block1 + 108), 1);
  EXPECT_EQ(GetI16LE(p + block1 + 96), 0);
  EXPECT_EQ(GetI16LE(p + block1 + 98), 0);
  EXPECT_EQ(GetI32LE(p + block1 + 100), 0);
  for (int i = 0; i < 13; ++i) EXPECT_EQ(GetI16LE(p + 128 + 200 * i + 114), 1) << "pick lock of element " << i;
  EXPECT_EQ(gRecentFileKinds[0], 17);
  EXPECT_EQ(gDrawingIsTemplate, 1);
  EXPECT_EQ(Element(1).pickLock, 0) << "memory keeps its pick locks";

  StartOverWithOtherSettings();
  ASSERT_TRUE(LoadCadDrawingFile(path));
  EXPECT_EQ(gDrawingIsTemplate, 1);
  EXPECT_EQ(Element(1).pickLock, 1);
  EXPECT_EQ(gRecentFileKinds[0], 17);
  EXPECT_EQ(gProgramIncluded, 0);
}

TEST_F(DrawingFileTest, OutdatedProgramListOrClearedExportBitWritesNoProgramSection) {
  for (int variant = 0; variant < 2; ++variant) {
    BuildFullDrawing();
    if (variant == 0) gProgramOutdated = -1;
    else gExportFlags = 0;
    const std::string path = Path("ohne" + std::to_string(variant) + ".cad");
    SaveCadDrawingFile(path, 0);
    const std::string file = ReadWholeFile(path);
    EXPECT_EQ(GetI16LE(reinterpret_cast<const uint8_t*>(&file[file.size() - 256 + 96])), 0);
    EXPECT_EQ(GetI16LE(reinterpret_cast<const uint8_t*>(&file[file.size() - 256 + 108])), 0);
    ClearDrawingAfterFailedLoad();
  }
}

TEST_F(DrawingFileTest, RefusedSaveForLowDiskSpaceKeepsThePreviousFile) {
  struct Case {
    const char* what;
    int32_t clusterBytes, freeClusters;
  };
  const Case cases[] = {{"no room at all", 512, 0}, {"room for the header only", 512, 4}};
  for (const Case& c : cases) {
    ui.boxes.clear();
    ClearDrawingAfterFailedLoad();
    BuildFullDrawing();
    KeepMemory();
    const std::string path = folders.WriteFile("alt.cad", "die alte Zeichnung");
    CurrentSystemFigures().diskAllocation = [c](const std::string&, DiskAllocation& a) {
      a.bytesPerCluster = c.clusterBytes;
      a.freeClusters = c.freeClusters;
      return true;
    };
    SaveCadDrawingFile(path, 0);
    ResetSystemFigures();
    EXPECT_EQ(ReadWholeFile(path), "die alte Zeichnung") << c.what;
    ASSERT_EQ(ui.boxes.size(), 1u) << c.what;
    EXPECT_EQ(ui.boxes[0].prompt, "Nicht genügend Speicherplatz auf dem Laufwerk.");
    EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
    EXPECT_EQ(gDrawingModified, -1) << "still unsaved";
    for (int32_t i = 1; i < gElementCount; ++i)
      EXPECT_TRUE(SameBytes(Element(i), memoryBefore[static_cast<size_t>(i)])) << c.what << " element " << i;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folders.root()), {}), 6) << c.what;
  }
}

TEST_F(DrawingFileTest, WriteFailureKeepsThePreviousFileAndReportsTheError) {
  BuildFullDrawing();
  KeepMemory();
  const std::string path = folders.WriteFile("alt.cad", "die alte Zeichnung");
  gRecentListEnabled = 0;  // nothing else may write while the limit stands
  // The file system refuses files beyond 1000 bytes (the stores' blocks are
  // all in memory, so only the drawing file grows).
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 1000;
  setrlimit(RLIMIT_FSIZE, &small);
  SaveCadDrawingFile(path, 0);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);

  EXPECT_EQ(ReadWholeFile(path), "die alte Zeichnung");
  EXPECT_EQ(Prompts(), std::vector<std::string>{"Datenträger voll"});
  EXPECT_EQ(gDrawingModified, -1);
  for (int32_t i = 1; i < gElementCount; ++i) EXPECT_TRUE(SameBytes(Element(i), memoryBefore[static_cast<size_t>(i)]));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folders.root()), {}), 6);
}

TEST_F(DrawingFileTest, SaveIntoAMissingFolderReportsPathNotFound) {
  BuildFullDrawing();
  SaveCadDrawingFile(Path("fehlt/teil.cad"), 0);
  EXPECT_EQ(Prompts(), std::vector<std::string>{"Pfad nicht gefunden"});
  EXPECT_EQ(gDrawingModified, -1);
}

// Patches a little-endian value into saved file bytes.
void Patch16(std::string& s, size_t at, int16_t v) { PutI16LE(reinterpret_cast<uint8_t*>(&s[at]), v); }
void Patch32(std::string& s, size_t at, int32_t v) { PutI32LE(reinterpret_cast<uint8_t*>(&s[at]), v); }

TEST_F(DrawingFileTest, ShortOrMalformedFilesLoadNothing) {
  BuildFullDrawing();
  SaveCadDrawingFile(Path("gut.cad"), 0);
  const std::string good = ReadWholeFile(Path("gut.cad"));
  const size_t elements = 128, texts = elements + 13 * 200, technos = texts + 4 + 5 + 4 + 6;
  const size_t adds = technos + 3 * 192, triangles = adds + 2 * 32, picture = triangles + 19 * 48;
  const size_t block1 = picture + 6 + pictureBytes.size(), program = block1 + 256;
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::vector<Case> cases;
  for (size_t cut : {size_t{0}, size_t{100}, elements + 50, texts + 6, technos + 10, adds + 1, triangles + 47,
                     picture + 3, picture + 100, block1 + 20, program + 10, good.size() - 1})
    cases.push_back({"cut", good.substr(0, cut)});
  auto patched = [&](const char* what, auto change) {
    std::string s = good;
    change(s);
    cases.push_back({what, s});
  };
  patched("huge element count", [](std::string& s) { Patch32(s, 12, 0x7FFFFFFF); });
  patched("negative text count", [](std::string& s) { Patch32(s, 20, -1); });
  patched("99 technologies", [](std::string& s) { Patch32(s, 16, 99); });
  patched("2047 additional technologies", [](std::string& s) { Patch32(s, 24, 2047); });
  patched("text length beyond the end", [&](std::string& s) { Patch32(s, texts, 0x40000000); });
  patched("negative text length", [&](std::string& s) { Patch32(s, texts, -5); });
  patched("technology reference past the table", [&](std::string& s) { Patch32(s, elements + 3 * 200 + 52, 4); });
  patched("text reference past the table", [&](std::string& s) { Patch32(s, elements + 1 * 200 + 52, 3); });
  patched("picture reference past the table", [&](std::string& s) { Patch32(s, elements + 11 * 200 + 52, 2); });
  patched("STL range past the triangles", [&](std::string& s) { Patch32(s, elements + 10 * 200 + 140, 19); });
  patched("STL range backwards", [&](std::string& s) { Patch32(s, elements + 8 * 200 + 136, 10); });
  patched("picture length beyond the end", [&](std::string& s) { Patch32(s, picture, 1 << 30); });
  patched("negative picture length", [&](std::string& s) { Patch32(s, picture, -1); });
  patched("program index beyond the file", [&](std::string& s) { Patch32(s, block1 + 100, 5000000); });
  patched("too many program points", [&](std::string& s) { Patch32(s, block1 + 104, 4000); });
  patched("newer version word", [](std::string& s) { Patch16(s, 6, 751); });
  patched("negative block count", [](std::string& s) { Patch16(s, 8, -2); });
  patched("wrong magic", [](std::string& s) { s[3] = 'X'; });

  for (const Case& c : cases) {
    const std::string path = folders.WriteFile("kaputt.cad", c.bytes);
    StartOverWithOtherSettings();
    const std::string recent = gRecentFiles[0];
    EXPECT_FALSE(LoadCadDrawingFile(path)) << c.what;
    EXPECT_EQ(Prompts(), std::vector<std::string>{"Datei kann nicht geladen werden!"}) << c.what;
    EXPECT_EQ(gElementCount, 1) << c.what;
    EXPECT_EQ(gTextCount, 1) << c.what;
    EXPECT_EQ(gTechnoCount, 1) << c.what;
    EXPECT_EQ(gAddTechnoCount, 1) << c.what;
    EXPECT_EQ(gTriangleCount, 0) << c.what;
    EXPECT_EQ(gPictureCount, 0) << c.what;
    EXPECT_EQ(gProgramIncluded, 0) << c.what;
    EXPECT_EQ(gProgramOutdated, -1) << c.what;
    EXPECT_EQ(gDrawingModified, 0) << c.what;
    EXPECT_EQ(gInfoOperator, "BEARBEITER") << c.what;
    EXPECT_EQ(gRecentFiles[0], recent) << c.what;
    EXPECT_EQ(folders.TempFileCount(), 3) << c.what << ": no picture file left behind";
    EXPECT_EQ(hooks.calls.back(), "new drawing") << c.what;
    EXPECT_EQ(gLayerColors[7], 0) << c.what << ": the file's settings are not taken";
    EXPECT_EQ(gCurrentLayer, 1) << c.what;
  }
}

// A file of the current format built from parts: elements, texts, pictures
// (BMP files), the two settings blocks.
std::string CraftedFile(const std::vector<ElementRecord>& elements, const std::vector<std::string>& texts,
                        int16_t version = 750, int16_t kind = 1, int16_t blocks = 2,
                        const std::vector<std::string>& pictures = {}) {
  Bytes b;
  b.Raw("\x1A\x46\x4F\x45").I16(0).I16(version).I16(blocks).I16(kind);
  b.I32(static_cast<int32_t>(elements.size())).I32(0).I32(static_cast<int32_t>(texts.size())).I32(0).I32(0);
  b.I32(static_cast<int32_t>(pictures.size()));
  b.Zeros(20).Raw(std::string(72, ' '));
  for (const auto& e : elements) b.Record(e);
  for (const auto& t : texts) b.I32(static_cast<int32_t>(t.size())).Raw(t);
  for (const auto& p : pictures) b.I32(static_cast<int32_t>(p.size())).I16(kPictureBmp).Raw(p);
  for (int i = 0; i < blocks; ++i) {
    Bytes block;
    for (int l = 0; l < 10; ++l) block.I16(3);
    for (int l = 0; l < 10; ++l) block.I32(l);
    block.I32(1000).I32(100).I32(1000).I32(100).F32(1).F32(1).I16(2).I16(1).I16(1).I16(0).I16(0).I16(0);
    block.Zeros(12).I16(0).I16(0).I32(4000).I32(2000).Zeros(8);
    b.Raw(i == 0 ? block.s : std::string(128, '\0'));
  }
  return b.s;
}

TEST_F(DrawingFileTest, OverfullTextTableKeepsSlot499AndSavesEveryText) {
  std::vector<std::string> texts;
  for (int i = 1; i <= 501; ++i) texts.push_back("T" + std::to_string(i));
  std::vector<ElementRecord> elements;
  for (int ref : {499, 500, 501, 1}) {
    ElementRecord r;
    r.type = kElStrokeLabel;
    r.layer = 1;
    r.refIndex = ref;
    elements.push_back(r);
  }
  const std::string path = folders.WriteFile("texte.cad", CraftedFile(elements, texts));
  ASSERT_TRUE(LoadCadDrawingFile(path));
  EXPECT_EQ(Prompts(), std::vector<std::string>{"Textspeicher voll !!"});
  EXPECT_EQ(gDrawingLoadedInPart, -1) << "two texts were left out";
  EXPECT_EQ(gTextTable[499], "T499");
  EXPECT_EQ(Element(1).refIndex, 499);
  EXPECT_EQ(Element(2).refIndex, 0) << "its text found no slot";
  EXPECT_EQ(Element(3).refIndex, 0);
  EXPECT_EQ(Element(4).refIndex, 1);
  // Saved again, the file holds both texts the elements still use, 1 and 499.
  SaveCadDrawingFile(Path("wieder.cad"), 0);
  const std::string again = ReadWholeFile(Path("wieder.cad"));
  EXPECT_EQ(GetI32LE(reinterpret_cast<const uint8_t*>(&again[20])), 2);
  EXPECT_NE(again.find("T499"), std::string::npos);
}

// A store or a table that fills up while a drawing loads: what came in
// stays, but the drawing counts as loaded in part.
TEST_F(DrawingFileTest, AFullStoreOrTableLoadsTheDrawingInPart) {
  struct Case {
    const char* what;
    std::function<std::string()> file;  // writes the file, returns its path
    int32_t freeClusters;               // of the temporary folder's drive while it loads
    std::vector<std::string> prompts;
    int32_t elements;  // records in the store afterwards
  };
  auto lines = [&](int32_t n) {
    for (int32_t i = 1; i <= n; ++i) {
      ElementRecord r;
      r.type = kElLine;
      r.layer = 1;
      r.x1 = i;
      AppendElement(r);
    }
  };
  auto saved = [&](const char* name) {
    SaveCadDrawingFile(Path(name), 0);
    return Path(name);
  };
  const int32_t block = gElementStore.blockLength;
  const Case cases[] = {
      {"a drawing that fits",
       [&] {
         lines(block + 10);
         return saved("passt.cad");
       },
       1 << 20, {}, block + 10},
      {"elements beyond the first block",
       [&] {
         lines(block + 10);
         return saved("linien.cad");
       },
       0, {"Zeichnungsteilspeicher voll !!"}, block - 1},
      {"triangles beyond the first block",
       [&] {
         ElementRecord zone;
         zone.type = kElZoneStl;
         zone.layer = 1;
         zone.triFirst = 0;
         zone.triLast = gTriangleStore.blockLength + 9;
         zone.stlScaleX = zone.stlScaleY = zone.stlScaleZ = 1.0f;
         AppendElement(zone);
         for (int32_t i = 0; i <= zone.triLast; ++i) PutTriangle(i, MakeTriangle(i));
         return saved("dreiecke.cad");
       },
       0, {"STL-Speicher voll !!"}, 1},
      {"more pictures than the table holds",
       [&] {
         const std::vector<std::string> pictures(kMaxPictures + 1, std::string("BM") + std::string(40, 'p'));
         return folders.WriteFile("bilder.cad", CraftedFile({}, {}, 750, 1, 2, pictures));
       },
       1 << 20, {"Bildspeicher voll !!"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearDrawingAfterFailedLoad();
    const std::string path = c.file();
    // A new drawing opens fresh stores, which grow only as the disk lets them.
    CloseAllStores();
    SetFreeClusters(c.freeClusters);
    ui.boxes.clear();
    ASSERT_TRUE(LoadCadDrawingFile(path));
    SetFreeClusters(1 << 20);
    EXPECT_EQ(Prompts(), c.prompts);
    EXPECT_EQ(gDrawingLoadedInPart, c.prompts.empty() ? 0 : -1);
    EXPECT_EQ(gElementCount - 1, c.elements);
    EXPECT_EQ(gDrawingModified, 0);
  }
}

TEST_F(DrawingFileTest, LoadAdjustsRecordsByTypeKindAndVersion) {
  ElementRecord zero;
  zero.type = kElWorkZeroPoint;
  zero.x1 = -1200;
  zero.y1 = -300;
  zero.pickLock = 1;
  ElementRecord stl;
  stl.type = kElZoneStl;
  stl.stlScaleX = 0;
  stl.stlScaleY = -2;
  stl.stlScaleZ = 3;
  stl.triFirst = 0;
  stl.triLast = 0;
  ElementRecord zoneSection;
  zoneSection.type = kElZoneSection;
  zoneSection.color = 77;
  zoneSection.linePattern = 0x1234;
  ElementRecord stock;
  stock.type = kElSection;
  stock.section = 0;
  stock.y1 = -2500;
  ElementRecord dropped = stock;
  dropped.section = 1;
  ElementRecord deleted;
  deleted.type = kElLine;
  deleted.deleted = kElementDeletedFinal;
  ElementRecord unclamp;
  unclamp.type = kElUnclampPosition;
  unclamp.pickLock = 1;

  // A triangle for the zone: a file with one triangle.
  auto withTriangle = [](std::string file, size_t elementCount) {
    Bytes t;
    t.Record(MakeTriangle(1));
    PutI32LE(reinterpret_cast<uint8_t*>(&file[28]), 1);
    file.insert(128 + 200 * elementCount, t.s);
    return file;
  };
  const std::vector<ElementRecord> elements = {zero, stl, zoneSection, stock, dropped, deleted, unclamp};
  struct Case {
    const char* what;
    int16_t version, kind;
    int16_t lathe, modelSections;
    int32_t elementCount;
    int16_t pickLock;  // of the unclamp record after the load
  };
  const Case cases[] = {
      {"plain", 750, 1, 0, 0, 7, 1},
      {"lathe: the second stock section is dropped", 750, 3, -1, 0, 6, 1},
      {"model sections", 750, 2, 0, -1, 7, 1},
      {"section window open", 750, 4, 0, 0, 7, 1},
      {"version 693 clears the pick locks", 693, 1, 0, 0, 7, 0},
  };
  for (const Case& c : cases) {
    StartOverWithOtherSettings();
    gMarkerFlags = 0;
    gLayerColors[10] = 4242;
    const std::string path =
        folders.WriteFile("typen.cad", withTriangle(CraftedFile(elements, {}, c.version, c.kind), elements.size()));
    ASSERT_TRUE(LoadCadDrawingFile(path)) << c.what;
    EXPECT_EQ(gLatheMode, c.lathe) << c.what;
    DrawingDisplaySettings d;
    hooks.GetDisplaySettings(d);
    EXPECT_EQ(d.hasModelSections, c.modelSections) << c.what;
    ASSERT_EQ(gElementCount, c.elementCount) << c.what;
    EXPECT_EQ(Element(1).x1, 1200) << c.what;
    EXPECT_EQ(gWorkpieceZeroY, 300) << c.what;
    EXPECT_EQ(gMarkerFlags, 1 | 4) << c.what;
    EXPECT_EQ(Element(2).stlScaleX, 1.0f);
    EXPECT_EQ(Element(2).stlScaleY, 1.0f);
    EXPECT_EQ(Element(2).stlScaleZ, 3.0f);
    EXPECT_EQ(Element(3).color, 4242) << "help-line colour in force while the elements are read";
    EXPECT_EQ(Element(3).linePattern, -1);
    EXPECT_EQ(Element(c.elementCount - 1).type, kElUnclampPosition) << c.what;
    EXPECT_EQ(Element(c.elementCount - 1).pickLock, c.pickLock) << c.what;
    EXPECT_EQ(gStockOuterRadius, 4000) << "settings block 1 comes after the elements";
    EXPECT_EQ(gStockInnerRadius, c.version >= 695 ? 2000 : 0) << c.what;
    EXPECT_EQ(gDrawingIsTemplate, 0) << c.what;
  }
}

TEST_F(DrawingFileTest, TemplateFlagOfOlderVersionsComesFromThePickLocks) {
  ElementRecord locked;
  locked.type = kElLine;
  locked.pickLock = 1;
  ElementRecord open = locked;
  open.pickLock = 0;
  struct Case {
    int16_t version;
    std::vector<ElementRecord> elements;
    int16_t templateFlag;
  };
  const Case cases[] = {
      {695, {locked, locked}, 1}, {695, {locked, open}, 0}, {694, {locked}, 1}, {694, {open}, 0},
      {693, {locked}, 0},  // older than 694: the pick locks are cleared, and the flag with them
  };
  for (const Case& c : cases) {
    StartOverWithOtherSettings();
    ASSERT_TRUE(LoadCadDrawingFile(folders.WriteFile("alt.cad", CraftedFile(c.elements, {}, c.version))));
    EXPECT_EQ(gDrawingIsTemplate, c.templateFlag) << c.version;
    EXPECT_EQ(gRecentFileKinds[0], c.templateFlag ? 17 : 0) << c.version;
  }
}

TEST_F(DrawingFileTest, FileWithoutSettingsBlocksKeepsTheNewDrawingsSettings) {
  ElementRecord line;
  line.type = kElLine;
  StartOverWithOtherSettings();
  gCurrentLayer = 6;
  ASSERT_TRUE(LoadCadDrawingFile(folders.WriteFile("ohne.cad", CraftedFile({line}, {"x"}, 750, 1, 0))));
  EXPECT_EQ(gElementCount, 2);
  EXPECT_EQ(gTextTable[1], "x");
  EXPECT_EQ(gCurrentLayer, 6);
  EXPECT_EQ(gProgramIncluded, 0);
}

TEST_F(DrawingFileTest, OldTechnologiesGetHelixAndLatheUpgrades) {
  gHelixAutoAdd = 1;
  gHelixRadiusPercent = 80;
  struct Case {
    int16_t number, kind, targetKind, lathe;
    int16_t helix, percent, machiningKind;
  };
  const Case cases[] = {
      {5, 2, 0, 0, 1, 80, 2},       // blind hole: helix added
      {5, 32, 0, 0, 1, 80, 32},     // contour-parallel pocket
      {5, 4, 0, 0, 0, 100, 4},      // other kinds: no helix
      {1200, 8, 0, 0, 0, 100, 8},   // inverse technologies: none
      {5, 8, 3, 0, 0, 100, 8},      // STL target: none
      {1, 2, 0, -1, 0, 100, 64},    // lathe, number 1: outer turning contour, no helix
      {2, 2, 0, -1, 1, 80, 2},
  };
  for (const Case& c : cases) {
    TechnoRecord t;
    t.number = c.number;
    t.machiningKind = c.kind;
    t.targetKind = c.targetKind;
    t.helixOn = 9;
    t.helixRadiusPercent = 9;
    t.isThread = 5;
    gLatheMode = c.lathe;
    UpgradeTechnoHelixFields(t);
    UpgradeTechnoLatheKind(t);
    EXPECT_EQ(t.helixOn, c.helix) << c.number << "/" << c.kind;
    EXPECT_EQ(t.helixRadiusPercent, c.percent) << c.number << "/" << c.kind;
    EXPECT_EQ(t.machiningKind, c.machiningKind) << c.number << "/" << c.kind;
    EXPECT_EQ(t.isThread, 0);
  }
}

TEST_F(DrawingFileTest, SlotRenumberingAndTriangleRanges) {
  std::vector<int16_t> map(10, 0);
  map[3] = 3;
  map[7] = 7;
  BuildSlotRenumberMap(2, map);
  EXPECT_EQ(map, (std::vector<int16_t>{0, 0, 0, 1, 0, 0, 0, 2, 0, 0}));
  std::vector<int16_t> one(5, 0);
  one[4] = 4;
  BuildSlotRenumberMap(1, one);
  EXPECT_EQ(one[4], 1);
  std::vector<int16_t> none = {0, 2, 0};
  BuildSlotRenumberMap(0, none);
  EXPECT_EQ(none[1], 2) << "nothing done for a count below 1";

  for (auto range : {std::pair{10, 19}, std::pair{40, 44}, std::pair{0, 3}}) {
    ElementRecord z;
    z.type = kElZoneStl;
    z.triFirst = range.first;
    z.triLast = range.second;
    AppendElement(z);
  }
  EXPECT_EQ(RenumberStlTriangleRanges(), 19);
  EXPECT_EQ(Element(2).triFirst, 10);
  EXPECT_EQ(Element(2).triLast, 14);
  EXPECT_EQ(Element(3).triFirst, 15);
  EXPECT_EQ(Element(3).refIndex, 0) << "bytes 52 and 60 keep the former range";
  EXPECT_EQ(Element(3).runSeq, 3);
  RestoreStlTriangleRanges();
  EXPECT_EQ(Element(1).triFirst, 10);
  EXPECT_EQ(Element(2).triLast, 44);
  EXPECT_EQ(Element(3).runSeq, 0);
}

TEST_F(DrawingFileTest, MinimisedMainWindowShowsNoProgress) {
  hooks.minimized = true;
  BuildFullDrawing();
  SaveCadDrawingFile(Path("still.cad"), 0);
  ASSERT_TRUE(LoadCadDrawingFile(Path("still.cad")));
  EXPECT_TRUE(ui.progressCaptions.empty());
  EXPECT_TRUE(ui.progressSteps.empty());
}

}  // namespace
