// The model's export as a plain drawing: the header, the order of the
// passes and what each record loses, the texts and technologies it uses,
// the free-space check, and the file read back as a plain drawing.
#include <gtest/gtest.h>

#include "core/records/techno_record.h"
#include "core/state.h"
#include "drawing/state.h"
#include "core/techno_state.h"
#include "files/drawing_file.h"
#include "files/drawing_load.h"
#include "files/file_commands.h"
#include "files/file_hooks.h"
#include "files/ports.h"
#include "files/legacy/drawing_v7_v8.h"
#include "files/state.h"
#include "model3d/sections/model_export.h"
#include "model3d/sections/model_sections.h"
#include "core/records/byte_io.h"
#include "platform/system_figures.h"
#include "sections_fixture.h"
#include "support/menu_road.h"
#include "support/test_folders.h"
#include "support/test_ports.h"

namespace {

// Builds one small model and exports it for the tests below, which check the written bytes, the
// file loaded back, the refusal on a full disk and the way through the menu. The model lives in
// global tables that SetUp fills and the exporter reads, so a test that loads the file back first
// empties the element table. The path lies in the temporary folder.
class ModelExportTest : public ModelSectionTest {
 protected:
  void SetUp() override {
    ModelSectionTest::SetUp();
    gTextTable[1] = "Teil";
    // Entries start at index 1, so a count is one past the last used index: 2 means one text, and
    // likewise one technology below.
    gTextCount = 2;
    gTechnoTable[1] = TechnoRecord{};
    gTechnoTable[1].slotState = kSlotInUse;
    gTechnoCount = 2;
    // The table order differs from the export order on purpose: Z2's line comes first and the
    // sections are mixed. Of the 14 elements 8 are exported; the four section lines (type 24), the
    // type 14 element and the last line on layer 9 are left out.
    ASSERT_EQ(AddElements({
                  "element 24 layer=10 y1=0 y2=0 section=1",
                  "element 1 layer=1 x1=0 y1=0 x2=1000 y2=0 section=10002 viewCode=-2",
                  "element 1 layer=1 x1=0 y1=0 x2=1000 y2=0 section=0 viewCode=-1",
                  "element 24 layer=10 y1=9000 y2=9000 section=2",
                  "element 2 layer=2 x1=600 y1=500 x2=500 y2=500 section=2 viewCode=-2",
                  "element 1 layer=1 x1=5 y1=5 x2=9 y2=9 section=1 viewCode=-2",
                  "element 24 layer=10 y1=3000 y2=3000 section=10001",
                  "element 24 layer=10 y1=6000 y2=6000 section=10002",
                  "element 1 layer=1 x1=1 y1=1 x2=2 y2=2 section=10001 viewCode=-2",
                  "element 1 layer=1 x1=3 y1=3 x2=4 y2=4 section=10001 viewCode=-2",
                  "element 14 layer=1 x1=0 y1=0 x2=100 y2=0 section=0",
                  "element 25 layer=1 x1=0 y1=0 refIndex=1 section=1",
                  "element 22 layer=9 x1=0 y1=0 refIndex=1",
                  "element 1 layer=9 x1=0 y1=0 x2=1 y2=1",
              }),
              "");
    path = folders.temp() + "/teil_2D.cad";
  }
  // Puts the system figures back, since the free-space test replaces the disk query.
  void TearDown() override {
    ResetSystemFigures();
    ModelSectionTest::TearDown();
  }
  std::string path;
};

TEST_F(ModelExportTest, WritesTheTopViewThenEachSectionInOrderAndTheMarkersLast) {
  gDrawingModified = -1;
  ASSERT_EQ(ExportModelDrawing(path), 0);
  EXPECT_EQ(gDrawingModified, -1);  // the model itself is still unsaved
  const std::string bytes = ReadWholeFile(path);
  ASSERT_GE(bytes.size(), 128u);
  const uint8_t* b = reinterpret_cast<const uint8_t*>(bytes.data());
  const uint8_t head[8] = {0x1A, 0x1A, 0xEE, 0x02, 0x01, 0x00, 0x01, 0x00};
  EXPECT_EQ(std::string(bytes.data(), 8), std::string(reinterpret_cast<const char*>(head), 8));
  // Eight elements are counted here, followed by one and one for the single text and technology,
  // not the table counts of 2.
  ASSERT_EQ(GetI32LE(b + 8), 8);
  EXPECT_EQ(GetI32LE(b + 12), 1);
  EXPECT_EQ(GetI32LE(b + 16), 1);
  // top view, A, E, Z1 (two), Z2, then the text and the marker
  struct Row {
    int16_t type;
    int32_t x1, groupSeq;
  };
  // The last number restarts in each section: Z1's two lines get 1 and 2, then Z2 begins at 1
  // again. The text and the marker carry 0.
  const Row rows[] = {{1, 0, 1}, {1, 5, 1}, {2, 600, 1}, {1, 1, 1}, {1, 3, 2}, {1, 0, 1}, {25, 0, 0}, {22, 0, 0}};
  for (int i = 0; i < 8; ++i) {
    // Records are 200 bytes each after a 128-byte header, so record 6, the text element, starts at
    // 128 + 1200 = 1328.
    const uint8_t* r = b + 128 + 200 * i;
    EXPECT_EQ(GetI16LE(r), rows[i].type) << i;
    EXPECT_EQ(GetI32LE(r + 12), rows[i].x1) << i;
    EXPECT_EQ(GetI32LE(r + 64), rows[i].groupSeq) << i;
    EXPECT_EQ(GetI16LE(r + 76), 0) << i;
    EXPECT_EQ(GetI16LE(r + 78), 0) << i;
    EXPECT_EQ(GetI32LE(r + 24), 0) << i;
    EXPECT_EQ(GetI32LE(r + 40), 0) << i;
  }
  // The text element still refers to text 1, which is stored after the records.
  EXPECT_EQ(GetI32LE(b + 128 + 200 * 6 + 52), 1);
  // Texts follow the last record at 128 + 1600 = 1728, each as a 4-byte length and then its
  // characters without padding.
  const uint8_t* text = b + 128 + 200 * 8;
  EXPECT_EQ(GetI32LE(text), 4);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(text + 4), 4), "Teil");
  // The 8 is the text's length field plus "Teil"; in total 2056 bytes.
  EXPECT_EQ(bytes.size(), 128u + 8 * 200 + 8 + 192 + 128);
}

TEST_F(ModelExportTest, TheFileLoadsBackAsAPlainDrawing) {
  ASSERT_EQ(ExportModelDrawing(path), 0);
  // Empties the table, whose first used index is 1, so that the model's own elements cannot pass
  // for loaded ones.
  gElementCount = 1;
  ASSERT_EQ(DetectDrawingFileVersion(path), 8);
  ASSERT_TRUE(LoadCadDrawingFileV8(path));
  // Eight loaded elements plus the unused index 0.
  EXPECT_EQ(gElementCount, 9);
  DrawingDisplaySettings display;
  FileHooks().GetDisplaySettings(display);
  EXPECT_TRUE(LiveOfSection(1).empty());
  EXPECT_TRUE(Live(kElSection, 1).empty());
  EXPECT_EQ(LiveOfSection(0).size(), 8u);
}

TEST_F(ModelExportTest, TooLittleFreeSpaceGivesError39BeforeAnythingIsWritten) {
  // Reports 1 cluster of 128 bytes, far below the 2056 bytes this export takes.
  CurrentSystemFigures().diskAllocation = [](const std::string&, DiskAllocation& a) {
    a.bytesPerCluster = 128;
    a.freeClusters = 1;
    return true;
  };
  EXPECT_EQ(ExportModelDrawing(path), kErrNotEnoughDiskSpace);
  EXPECT_TRUE(ReadWholeFile(path).empty());
}

// "Datei > Datei exportieren > Modellbau (3D -> 2D)" as the user takes it on a
// model drawing: the entry clicked through the main window's dispatcher, the
// central file dialog proposing the drawing's name with "_2D", the chosen
// file written and loading back as a plain drawing.
class ModelExportFileHooks final : public FileCommandHooks {
 public:
  // The leading :: is needed: without it the name would find this method itself and recurse
  // without end.
  void Export3DTo2D(const std::string& path) override { ::Export3DTo2D(path); }
};

TEST_F(ModelExportTest, TheFileMenusExportWritesThePlainDrawingWhereTheUserChose) {
  gHasModelSections = -1;
  const std::string keptName = gCurrentFileName;  // no state reset covers it
  gCurrentFileName = "Teil.cad";
  gDrawingModified = -1;
  MenuRoad road;
  // The chosen path and the result are dropped here because the dispatch itself hands the path to
  // the installed hooks.
  road.services.fileDialog = [](int16_t kind, int16_t save) {
    std::string chosen;
    int16_t result = 0;
    ShowFileDialogAndDispatch(kind, save, chosen, result);
  };
  ModelExportFileHooks hooks;
  FileCommandPort().Install(&hooks);
  // Answers the dialog in advance; the name it proposes is checked separately below.
  ui.ScriptFiles({path});
  road.Click({"Datei", "Datei exportieren", "Modellbau (3D -> 2D)"});
  // The local hooks object ends with this test, so the port must point back to the default before
  // that.
  FileCommandPort().Install(&DefaultTestPorts().fileCommands);
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_EQ(ui.fileDialogs[0].title, "CAD-/CAM-Zeichnung Speichern");
  EXPECT_EQ(ui.fileDialogs[0].filter, "CAD-/CAM-Zeichnungen (*.cad)|*.cad");
  EXPECT_EQ(ui.fileDialogs[0].fileName, "Teil_2D.cad");
  EXPECT_TRUE(ui.fileDialogs[0].save);
  EXPECT_EQ(gDrawingModified, -1) << "the model itself is not saved";
  EXPECT_EQ(gCurrentFileName, "Teil.cad");
  gCurrentFileName = keptName;
  gElementCount = 1;
  ASSERT_EQ(DetectDrawingFileVersion(path), 8);
  ASSERT_TRUE(LoadCadDrawingFileV8(path));
  EXPECT_EQ(LiveOfSection(0).size(), 8u);
  EXPECT_TRUE(LiveOfSection(1).empty());
}

}  // namespace
