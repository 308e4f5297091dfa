// Layer-assignment files, key resolution and the logic of the two DXF layer
// windows.
#include "files/dxf/dxf_layers.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "files/dxf/state.h"
#include "files/files_fixture.h"
#include "startup/state.h"

namespace {

// Checks layer-assignment files, key lookup and both window models against the shared import
// globals. The table, its count and the overflow count outlive a test, so the fixture resets them
// before and after each one. Tests fill the table directly or from a file, act on it through a
// function or model, and then read the globals back.
class DxfLayersTest : public FilesTest {
 protected:
  DxfLayersTest() {
    ResetDxfImportState();
    gDxfLayerOrderFolder = folders.root();
  }
  ~DxfLayersTest() override { ResetDxfImportState(); }
  // The count is the index of the last entry, so 1 means two entries and -1 an empty table.
  static void TwoNames() {
    gDxfLayerTable[0] = {-1, 3, "A"};
    gDxfLayerTable[1] = {-2, 0, "B"};
    gDxfLayerCount = 1;
  }
};

// Little-endian 16-bit values: the last index (1), then key, target, name length and name bytes
// per entry. The literals are split because a hex escape would swallow a following A or B, and the
// length 16 is passed because the data contains zero bytes.
const std::string kTwoNames("\x01\x00\xFF\xFF\x03\x00\x01\x00" "A\xFE\xFF\x00\x00\x01\x00" "B", 16);

TEST_F(DxfLayersTest, WritesAndReadsBackTheTable) {
  TwoNames();
  gDxfLayerTable[1].name = "Tür";
  const std::string path = Path("t.cxf");
  ASSERT_TRUE(WriteDxfLayerConfig(path));
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  // The name is stored in a single-byte code page: "Tür" takes three bytes here but four in UTF-8,
  // so its length field is 3.
  EXPECT_EQ(bytes, std::string("\x01\x00\xFF\xFF\x03\x00\x01\x00" "A\xFE\xFF\x00\x00\x03\x00" "T\xFCr", 18));
  // Emptied first, so the values checked below can only come from the file.
  ClearDxfLayerTable();
  ASSERT_TRUE(ReadDxfLayerConfig(path));
  EXPECT_EQ(gDxfLayerCount, 1);
  EXPECT_EQ(gDxfLayerTable[1].name, "Tür");
  EXPECT_EQ(gDxfLayerTable[1].key, -2);
  EXPECT_EQ(gDxfLayerTable[0].target, 3);

  ASSERT_TRUE(ReadDxfLayerConfig(folders.WriteFile("two.cxf", kTwoNames)));
  EXPECT_EQ(ResolveDxfLayerKey(-1), 3);
  EXPECT_EQ(ResolveDxfLayerKey(-2), 0);
  // A negative key without an entry resolves to 0, while a non-negative value such as 4 is already
  // a layer and passes through.
  EXPECT_EQ(ResolveDxfLayerKey(-5), 0);
  EXPECT_EQ(ResolveDxfLayerKey(4), 4);
}

TEST_F(DxfLayersTest, BrokenFilesAreRefusedWithAMessageAndAnEmptyTable) {
  const std::pair<const char*, std::string> cases[] = {
      {"count below -1", std::string("\xFE\xFF", 2)},
      {"count above 1023", std::string("\x00\x04", 2)},
      {"name longer than the rest", std::string("\x00\x00\xFF\xFF\x01\x00\x09\x00" "AB", 10)},
      {"ends inside an entry", std::string("\x01\x00\xFF\xFF\x03\x00\x01\x00" "A\xFE\xFF", 11)},
      {"empty file", std::string()},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    ui.boxes.clear();
    // Refilled for each case, so a count of -1 afterwards proves that the failed read emptied the
    // table.
    TwoNames();
    EXPECT_FALSE(ReadDxfLayerConfig(folders.WriteFile("bad.cxf", bytes)));
    EXPECT_EQ(gDxfLayerCount, -1);
    EXPECT_EQ(ui.boxes.size(), 1u);
  }
  // An empty table (count -1) is a good file.
  EXPECT_TRUE(ReadDxfLayerConfig(folders.WriteFile("none.cxf", std::string("\xFF\xFF", 2))));
}

TEST_F(DxfLayersTest, ImportTypeWindowFollowsTheFilesPresent) {
  struct Case {
    int16_t setting;
    int files;
    int16_t type, mode;
    std::array<bool, 3> enabled;
  };
  // The setting holds type + 8 * mode: 18 is type 2, mode 2. Mode 2 stays available with one file,
  // drops to 1 with three and to 0 with none. Type 1 disables the modes yet keeps its mode, and 7
  // loads as type 2.
  const Case cases[] = {
      {18, 1, 2, 2, {true, true, true}},   {18, 3, 2, 1, {true, true, false}}, {18, 0, 2, 0, {true, false, false}},
      {10, 0, 2, 0, {true, false, false}}, {9, 2, 1, 1, {false, false, false}}, {7, 0, 2, 0, {true, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    gDxfLayerAssignment = c.setting;
    DxfImportTypeModel m;
    m.Load(c.files);
    EXPECT_EQ(m.type, c.type);
    EXPECT_EQ(m.mode, c.mode);
    EXPECT_EQ(m.modeEnabled, c.enabled);
  }
  // Numbers disable the file modes; their selection still counts.
  gDxfLayerAssignment = 18;
  gFileSettings.miscellaneous.dxfLayerAssignment = 1;
  DxfImportTypeModel m;
  m.Load(1);
  m.ClickType(0);
  EXPECT_EQ(m.modeEnabled, (std::array<bool, 3>{false, false, false}));
  // Type 0 with the kept mode 2 gives 0 + 8 * 2 = 16. Button 0 changes only the current
  // assignment; button 1 also writes the saved setting.
  m.Press(0);
  EXPECT_EQ(gDxfLayerAssignment, 16);
  EXPECT_EQ(gFileSettings.miscellaneous.dxfLayerAssignment, 1);
  m.Press(1);
  EXPECT_EQ(gFileSettings.miscellaneous.dxfLayerAssignment, 16);
  m.Press(2);
  EXPECT_TRUE(m.cancelled);
  EXPECT_EQ(CountDxfLayerConfigFiles(), 0);
  folders.WriteFile("a.CXF", kTwoNames);
  folders.WriteFile("b.cxf", kTwoNames);
  folders.WriteFile("c.txt", kTwoNames);
  EXPECT_EQ(CountDxfLayerConfigFiles(), 2);
}

TEST_F(DxfLayersTest, LayerOrderWindowMovesNamesAndWarnsAboutTheRest) {
  gDxfImportType = 2;
  // A target equal to the entry's own negative key means not yet assigned, so A and C start in the
  // source list and B under layer 4.
  gDxfLayerTable[0] = {-1, -1, "A"};
  gDxfLayerTable[1] = {-2, 4, "B"};
  gDxfLayerTable[2] = {-3, -3, "C"};
  gDxfLayerCount = 2;
  DxfLayerOrderModel m;
  m.Fill();
  EXPECT_EQ(m.source, (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(m.dest[4], std::vector<std::string>{"B"});
  m.combo = 5;
  // Moves C, at source index 1, to layer 5. A is still unassigned, so button 0 warns and keeps the
  // window open.
  m.Add({1});
  EXPECT_FALSE(m.Press(0));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, LoadResText(texts::kNotAllAssigned));
  m.combo = 0;
  m.Add({0});
  m.Remove({});
  EXPECT_TRUE(m.Press(0));
  EXPECT_EQ(m.exitIndex, 0);
  m.Apply();
  EXPECT_EQ(gDxfLayerTable[0].target, 0);
  EXPECT_EQ(gDxfLayerTable[2].target, 5);
  m.combo = 5;
  m.Remove({0});
  EXPECT_EQ(m.source, std::vector<std::string>{"C"});
  // C is back in the source list, yet button 2 closes without the check that button 0 makes.
  EXPECT_TRUE(m.Press(2));
  EXPECT_EQ(m.exitIndex, 2);

  // Names beyond the table share one entry in the window.
  gDxfLayerOverflowCount = 3;
  DxfLayerOrderModel o;
  // The last Remove was never applied, so the table still has targets for A, B and C, and the
  // overflow entry is the only source name.
  o.Fill();
  EXPECT_EQ(o.source.back(), DxfOverflowLayerName());
  o.combo = 6;
  o.Add({static_cast<int>(o.source.size() - 1)});
  o.Apply();
  EXPECT_EQ(ResolveDxfLayerKey(kDxfOverflowKey), 6);
}

}  // namespace
