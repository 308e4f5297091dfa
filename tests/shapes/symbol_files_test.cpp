// Symbol files: the layouts read into the symbol buffer and the writer with
// its disk budget.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "core/records/byte_io.h"
#include "core/state.h"
#include "files/file_commands.h"
#include "files/file_hooks.h"
#include "files/legacy/state.h"
#include "files/ports.h"
#include "platform/system_figures.h"
#include "shapes/symbols/symbol_files.h"
#include "shapes_fixture.h"

namespace {

std::string Encoded(const ElementRecord& r) {
  std::string s(200, '\0');
  EncodeRecord(r, reinterpret_cast<uint8_t*>(s.data()));
  return s;
}

ElementRecord Header(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  ElementRecord h;
  h.type = kElSymbolHeader;
  h.visible = h.state = 750;
  h.x1 = x1, h.y1 = y1, h.x2 = x2, h.y2 = y2;
  return h;
}

// A file of the 128-byte layout: header angles 400.0, the fields at their old offsets.
std::string OldRecord(int16_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t part, float a1 = 0,
                      float a2 = 0) {
  // Bytes that no line below sets stay zero. The second point starts at byte 24 here, against 28
  // in the 200-byte record, so a loader has to move fields and cannot just lengthen the record.
  uint8_t b[128] = {};
  PutI16LE(b, type);
  PutI16LE(b + 2, 3);
  PutI16LE(b + 8, -1);
  PutI32LE(b + 12, x1);
  PutI32LE(b + 16, y1);
  PutI32LE(b + 24, x2);
  PutI32LE(b + 28, y2);
  std::memcpy(b + 36, &a1, 4);
  std::memcpy(b + 40, &a2, 4);
  PutI32LE(b + 56, part);
  PutI16LE(b + 64, 2);
  // The length is given because the record contains zero bytes, and a plain C string would end at
  // the first of them.
  return std::string(reinterpret_cast<const char*>(b), 128);
}

class SymbolFilesTest : public ShapesTest {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) { return folders.WriteFile(name, bytes); }
  void FreeBytes(int32_t clusters, int32_t clusterBytes) {
    // The figures are captured by value because the function runs later, during a save, when this
    // method has long returned.
    CurrentSystemFigures().diskAllocation = [=](const std::string&, DiskAllocation& a) {
      a.bytesPerCluster = clusterBytes;
      a.freeClusters = clusters;
      return true;
    };
  }
};

// A file is taken as whole 200-byte records and needs at least two, the header and one more. 399
// bytes hold only one and are refused with the buffer untouched, so the line put there stays; 1003
// bytes give five records, and the last three bytes are ignored.
TEST_F(SymbolFilesTest, RecordCountsComeFromTheFileLength) {
  struct Case {
    size_t bytes;
    int16_t ok;
    int32_t records;  // in the buffer afterwards, -1 untouched
  };
  const Case cases[] = {{200, 0, -1}, {399, 0, -1}, {400, -1, 2}, {1003, -1, 5}};
  for (const Case& c : cases) {
    ui.boxes.clear();
    FillBuffer({Make(kElLine, 1, 2, 3, 4)});
    std::string bytes = Encoded(Header(-10, 20, 30, -40));
    while (bytes.size() < c.bytes) bytes += Encoded(Make(kElCircle, 5, 5, 0, 0));
    bytes.resize(c.bytes);
    int16_t ok = 7;
    LoadSymbolFile200(Write("s.sym", bytes), ok);
    EXPECT_EQ(ok, c.ok) << c.bytes;
    if (c.records < 0) {
      EXPECT_EQ(gSymbolRecordCount, 3) << c.bytes;
      EXPECT_EQ(SymbolAt(2).type, kElLine) << c.bytes;
      EXPECT_EQ(Prompts(), std::vector<std::string>{"Datei zu kurz oder fehlerhaft."}) << c.bytes;
    } else {
      EXPECT_EQ(gSymbolRecordCount, c.records + 1) << c.bytes;
      EXPECT_TRUE(ui.boxes.empty()) << c.bytes;
      EXPECT_EQ(gPlaceSrcX1, -10);
      EXPECT_EQ(gPlaceSrcY2, -40);
      // These are the largest distances from the reference point: 30 against |-10| in x, and |-40|
      // against 20 in y.
      EXPECT_EQ(gPlaceMaxAbsX, 30.0f);
      EXPECT_EQ(gPlaceMaxAbsY, 40.0f);
      EXPECT_EQ(SymbolAt(2).visible, -1);
    }
  }
  EXPECT_EQ(ui.progressCaptions.back(), "Laden SYMBOL");
}

TEST_F(SymbolFilesTest, PartingContoursAreDroppedOutsideTheLatheMode) {
  const std::string path = Write("drehen.sym", Encoded(Header(0, 0, 0, 0)) + Encoded(Make(kElParting, 1, 1, 5, 5)) +
                                                   Encoded(Make(kElLine, 0, 0, 1, 1)));
  for (int16_t lathe : {0, -1}) {
    gLatheMode = lathe;
    int16_t ok = 0;
    LoadSymbolFile200(path, ok);
    EXPECT_EQ(ok, -1);
    // With the mode at 0 the parting record is left out and the line moves up into record 2, so no
    // gap remains and the counter ends at 3 instead of 4.
    EXPECT_EQ(gSymbolRecordCount, lathe ? 4 : 3) << lathe;
    EXPECT_EQ(SymbolAt(2).type, lathe ? kElParting : kElLine) << lathe;
  }
}

TEST_F(SymbolFilesTest, OldLayoutIsConvertedAndDetected) {
  const std::string path = Write("alt.sym", OldRecord(27, -500, 700, 900, -300, 0, 400.0f, 400.0f) +
                                                OldRecord(kElLine, 1, 2, 3, 4, 1) +
                                                OldRecord(kElDimHorizontal, 10, 20, 30, 40, 2) +
                                                OldRecord(kElParting, 0, 0, 8, 9, 3));
  int16_t ok = 0;
  // The call names no layout, so it has to be found from the file itself. Four records of 128
  // bytes go in, and the counter ends at 5 with the parting record still among them.
  LoadSymbolFileAnyLayout(path, ok);
  ASSERT_EQ(ok, -1);
  ASSERT_EQ(gSymbolRecordCount, 5) << "nothing dropped, type 49 included";
  EXPECT_EQ(gPlaceSrcX1, -500);
  EXPECT_EQ(gPlaceSrcY1, 700);
  EXPECT_EQ(gPlaceSrcX2, 900);
  EXPECT_EQ(gPlaceSrcY2, -300);
  const ElementRecord line = SymbolAt(2), dim = SymbolAt(3);
  EXPECT_EQ(line.x2, 3);
  EXPECT_EQ(line.y2, 4);
  EXPECT_EQ(line.groupSeq, 1);
  EXPECT_EQ(line.lineWidth, 2);
  EXPECT_EQ(line.visible, -1);
  EXPECT_EQ(dim.value104, 600) << "dimensions get the label height";
  EXPECT_EQ(SymbolAt(4).type, kElParting);
}

TEST_F(SymbolFilesTest, TheDiskBudgetStopsTheWriteAndKeepsTheOldFile) {
  FillBuffer(std::vector<ElementRecord>(5, Make(kElLine, 0, 0, 1, 1)));
  const std::string path = Write("alt.sym", "die alte Datei");
  struct Case {
    int32_t freeBytes;
    int32_t written;
  };
  // Record k is written only while the room exceeds 200 (k + 1) bytes.
  const Case cases[] = {{1000, 3}, {200, 0}};
  // The buffer holds six records. With room for 1000 bytes, record 3 needs more than 800 and
  // passes, but record 4 needs more than 1000 and stops the write, so three are counted. With 200
  // even record 1 fails, since it needs more than 400.
  for (const Case& c : cases) {
    ui.boxes.clear();
    // The old file's 14 bytes count as free.
    FreeBytes(c.freeBytes - 14, 1);
    EXPECT_EQ(SaveSymbolFile(path), c.written) << c.freeBytes;
    // The old contents survive even when three records were counted as written, so a write that
    // stops early must not touch the target. The loop after the cases checks that no temporary
    // file is left either.
    EXPECT_EQ(ReadWholeFile(path), "die alte Datei") << c.freeBytes;
    EXPECT_EQ(Prompts(), std::vector<std::string>{"Nicht genügend Speicherplatz auf dem Laufwerk."});
  }
  for (const auto& entry : std::filesystem::directory_iterator(folders.root()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  // Putting the system figures back lifts the limit, and the same buffer then replaces the old
  // file: six records, 1200 bytes.
  ResetSystemFigures();
  ui.boxes.clear();
  EXPECT_EQ(SaveSymbolFile(path), 6);
  EXPECT_EQ(ReadWholeFile(path).size(), 1200u);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(ui.progressCaptions.back(), "Speichern SYMBOL");
}

// The parent folder does not exist, so the file cannot be created. The save answers with a single
// message and does not create the folder on its own.
TEST_F(SymbolFilesTest, AWriteThatFailsReportsTheSystemErrorAndLeavesNoTrace) {
  FillBuffer({Make(kElLine, 0, 0, 1, 1)});
  const std::string path = folders.root() + "/fehlt/teil.sym";
  SaveSymbolFile(path);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
  EXPECT_FALSE(std::filesystem::exists(folders.root() + "/fehlt"));
}

// The hook reports the window as minimised during both the save and the load; the progress
// captions stay empty while both still do their work.
TEST_F(SymbolFilesTest, MinimisedWindowShowsNoProgressAndStillWrites) {
  struct Minimised final : DrawingFileHooks {
    bool IsMainWindowMinimized() override { return true; }
  } hooks;
  ScopedPort<DrawingFileHooks> scope(FileHooksPort(), &hooks);
  FillBuffer({Make(kElLine, 0, 0, 1, 1)});
  const std::string path = folders.root() + "/klein.sym";
  EXPECT_EQ(SaveSymbolFile(path), 2);
  int16_t ok = 0;
  LoadSymbolFile200(path, ok);
  EXPECT_EQ(ok, -1);
  EXPECT_TRUE(ui.progressCaptions.empty());
}

TEST_F(SymbolFilesTest, AFullSymbolStoreStopsTheLoad) {
  std::string bytes = Encoded(Header(0, 0, 0, 0));
  for (int i = 0; i < 20; ++i) bytes += Encoded(Make(kElLine, i, 0, 0, 0));
  const std::string path = Write("gross.sym", bytes);
  // The store's first block takes records 1 to 7, so the header and six of the twenty lines get in
  // before the load stops with the counter at 8.
  RefuseGrowth();
  int16_t ok = 0;
  LoadSymbolFile200(path, ok);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(gSymbolRecordCount, 8) << "the records read so far stay";
  EXPECT_EQ(Prompts(), std::vector<std::string>{"Symbolspeicher voll !!"});
}

TEST_F(SymbolFilesTest, FileKindFiveLoadsAndSavesThroughTheHooks) {
  struct Hooks final : FileCommandHooks {
    void LoadSymbolFile(int16_t layout, const std::string& p, int16_t& ok) override {
      layouts.push_back(layout);
      LoadSymbolFileAnyLayout(p, ok);
    }
    void SaveSymbolFile(const std::string& p) override { ::SaveSymbolFile(p); }
    std::vector<int16_t> layouts;
  } hooks;
  ScopedPort<FileCommandHooks> scope(FileCommandPort(), &hooks);
  FillBuffer({Make(kElLine, 0, 0, 1, 1), Make(kElCircle, 4, 0, 0, 0)});
  const std::string path = folders.root() + "/dialog.sym";
  ui.ScriptFiles({path, path});
  std::string unused;
  int16_t result = 0;
  ShowFileDialogAndDispatch(kFileKindSymbol, -1, unused, result);
  // The buffer is emptied between the save and the load, so the circle found in record 3 can only
  // come from the file.
  FillBuffer({});
  ShowFileDialogAndDispatch(kFileKindSymbol, 0, unused, result);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(hooks.layouts, std::vector<int16_t>{2});
  EXPECT_EQ(gSymbolRecordCount, 4);
  EXPECT_EQ(SymbolAt(3).type, kElCircle);
}

// One file of each layout, loaded through the detection; with
// ZARN_WRITE_FUZZ_CORPUS=<folder> they are also kept there as the seeds of
// the symbol-file fuzz target.
TEST_F(SymbolFilesTest, SeedFilesOfEveryLayoutLoad) {
  // The oldest layout has records of 64 bytes: this string holds a header and one record, and
  // repeating its second half below gives three records in 192 bytes.
  std::string oldest(128, '\0');
  oldest[0] = 'S';
  PutI32LE(reinterpret_cast<uint8_t*>(oldest.data()) + 16, 500);
  oldest[64] = 'a';
  oldest[65] = 1;
  PutI32LE(reinterpret_cast<uint8_t*>(oldest.data()) + 64 + 16, 300);
  const struct {
    const char* name;
    std::string bytes;
    // The counter expected after the load, one more than the number of records in the file.
    int32_t records;
  } seeds[] = {
      {"layout0.sym", oldest + oldest.substr(64), 4},
      {"layout1.sym", OldRecord(27, 0, 10, 10, 0, 0, 400.0f, 400.0f) + OldRecord(kElLine, 0, 0, 10, 10, 1) +
                          OldRecord(kElArc, 5, 0, 0, 0, 2), 4},
      {"layout2.sym", Encoded(Header(0, 10, 10, 0)) + Encoded(Make(kElLine, 0, 0, 10, 10)) +
                          Encoded(Make(kElPolygon, 0, 0, 5, 5)) + Encoded(Make(kElRectangle, 1, 1, 4, 4)), 5},
  };
  const char* out = std::getenv("ZARN_WRITE_FUZZ_CORPUS");
  if (out) std::filesystem::create_directories(out);
  for (const auto& seed : seeds) {
    int16_t ok = 0;
    LoadSymbolFileAnyLayout(Write(seed.name, seed.bytes), ok);
    EXPECT_EQ(ok, -1) << seed.name;
    EXPECT_EQ(gSymbolRecordCount, seed.records) << seed.name;
    if (out) std::filesystem::copy_file(folders.root() + "/" + seed.name, std::filesystem::path(out) / seed.name,
                                        std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace
