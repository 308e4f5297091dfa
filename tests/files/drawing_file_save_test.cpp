// Saving the current drawing file: the exact bytes of a saved drawing and the
// way back into the stores, templates, and saves refused for disk space,
// failed on writing or aimed at a missing folder.
#include <gtest/gtest.h>

#include <fstream>

#include "drawing_file_fixture.h"
#include "support/process_locale.h"
#include "support/small_tmpfs.h"

namespace {

// KeepMemory has to run before the save, since its copy serves twice: as the source of the
// expected bytes and as the proof that the save left the elements in memory alone.
TEST_F(DrawingFileTest, FullDrawingSavesToTheLaidOutBytes) {
  BuildFullDrawing();
  KeepMemory();
  const std::string path = Path("teil.cad");
  SaveCadDrawingFile(path, 0);
  // The streamed text is evaluated only when the check fails, so boxes[0] is not touched while the
  // list is empty.
  EXPECT_TRUE(ui.boxes.empty()) << ui.boxes[0].prompt;
  const std::string file = ReadWholeFile(path);
  const std::string expected = ExpectedFullFile();
  // Stops the test on a wrong size, because the loop below indexes both strings by the length of
  // the first.
  ASSERT_EQ(file.size(), expected.size());
  for (size_t i = 0; i < file.size(); ++i) ASSERT_EQ(file[i], expected[i]) << "first difference at byte " << i;

  // The drawing in memory is as it was: ranges back, tables untouched.
  for (int32_t i = 1; i < gElementCount; ++i)
    EXPECT_TRUE(SameBytes(Element(i), memoryBefore[static_cast<size_t>(i)])) << "element " << i;
  EXPECT_EQ(gTextTable[3], "Grüße");
  EXPECT_EQ(gTextTable[7], "Maß 10");
  // The file holds this record with slot state 0, but the mark in memory must stay as it was.
  EXPECT_EQ(gTechnoTable[9].slotState, kSlotRemoved);
  EXPECT_EQ(gDrawingModified, 0);
  EXPECT_EQ(gRecentFiles[0], path);
  EXPECT_EQ(gRecentFileKinds[0], 0);
  EXPECT_EQ(ui.progressCaptions, std::vector<std::string>{"Speichern CAD/CAM"});
  // Steps only when the whole percentage changes (the total counts every
  // triangle of the store; this drawing's zones use 19 of 45).
  EXPECT_GT(ui.progressSteps.size(), 10u);
  // Each step must be greater than the one before, so a repeated percentage fails as well as a
  // falling one.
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
  // Deleted elements are left out, so saved[i - 1] is the element expected in slot i after the
  // load.
  std::vector<ElementRecord> saved;
  for (int32_t i = 1; i < gElementCount; ++i)
    if (Element(i).deleted == 0) saved.push_back(Element(i));
  // Copied now because StartOverWithOtherSettings clears the table.
  std::vector<TechnoRecord> technos = {gTechnoTable[2], gTechnoTable[5], gTechnoTable[9]};
  StartOverWithOtherSettings();

  ASSERT_TRUE(LoadCadDrawingFile(path));
  EXPECT_TRUE(ui.boxes.empty());
  // 13 loaded elements plus the empty slot 0.
  ASSERT_EQ(gElementCount, 14);
  // The new references in file order, with the deleted element already gone: the label in slot 2
  // now refers to text 2.
  const int32_t newRef[13] = {0, 2, 1, 1, 2, 3, 2, 1, 0, 0, 0, 1, 0};
  // Each row holds the packed range and then the range before the save. The zones sit in slots 9
  // to 11 after the load, hence the index i - 9.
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
  // Two texts were saved, and the count is again one past the last slot.
  EXPECT_EQ(gTextCount, 3);
  EXPECT_EQ(gTextTable[1], "Grüße");
  EXPECT_EQ(gTextTable[2], "Maß 10");
  ASSERT_EQ(gTechnoCount, 4);
  // This one came from slot 9, which was marked removed; it comes back as a slot in use.
  technos[2].slotState = 0;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(SameRecord(gTechnoTable[static_cast<size_t>(i + 1)], technos[static_cast<size_t>(i)]));
  ASSERT_EQ(gAddTechnoCount, 3);
  // Slots 2 and 4 moved up to 1 and 2, so the wait time of 7 is now found in slot 1.
  EXPECT_EQ(gAddTechnoTable[1].waitTime, 7);
  EXPECT_EQ(gAddTechnoTable[2].technoNumber, 2);
  EXPECT_EQ(gAddTechnoTable[2].slotState, 0);
  ASSERT_EQ(gTriangleCount, 19);
  // Three probes, at the start of the first two zones and the end of the third: 10 triangles
  // precede old number 40, and 15 precede old number 0, so old number 3 is at 18.
  EXPECT_TRUE(SameRecord(Triangle(0), MakeTriangle(10)));
  EXPECT_TRUE(SameRecord(Triangle(10), MakeTriangle(40)));
  EXPECT_TRUE(SameRecord(Triangle(18), MakeTriangle(3)));
  ASSERT_EQ(gPictureCount, 1);
  EXPECT_EQ(gPictureInfo[1].kind, kPictureBmp);
  // The flag was 0 in memory before the save and is 1 after a load.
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
  // Real size divided by drawing size: 1.0 / 2.0.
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
  // Blank fields do not come back blank: the operator was already replaced on saving, while the
  // print date is ten blanks in the file and gets its placeholder on loading.
  EXPECT_EQ(gInfoChangeOperator, "talvo75");
  EXPECT_EQ(gInfoPrintDate, "DATUM AUSDRUCK");
  EXPECT_EQ(gMarkerFlags, 1);
  // Comes from the x1 of the work zero point element; the settings blocks hold no such value.
  EXPECT_EQ(gWorkpieceZeroX, 1500);
  EXPECT_EQ(gLoadedFileVersion, 750);
  EXPECT_EQ(gDrawingIsTemplate, 0);
  EXPECT_EQ(gDrawingModified, 0);
  // The undo mark stands at the element count, so it lies behind all loaded elements.
  EXPECT_EQ(gUndoMark, 14);
  // Contour numbers were given as slot modulo 4, so 3 is the highest.
  EXPECT_EQ(gMaxContourId, 3);
  EXPECT_EQ(gRecentFiles[0], path);
  EXPECT_EQ(ui.progressCaptions.back(), "Laden CAD/CAM");
}

TEST_F(DrawingFileTest, EmptyDrawingIsHeaderAndTwoSettingsBlocks) {
  // Differs from the layer 1 that StartOverWithOtherSettings sets, so the check after the load
  // proves that the settings were read.
  gCurrentLayer = 4;
  const std::string path = Path("leer.cad");
  SaveCadDrawingFile(path, 0);
  const std::string file = ReadWholeFile(path);
  ASSERT_EQ(file.size(), 128u + 2 * 128u);
  // The offsets of the six record counts in the header.
  for (int offset : {12, 16, 20, 24, 28, 32}) EXPECT_EQ(GetI32LE(reinterpret_cast<const uint8_t*>(&file[offset])), 0);
  // With no records in between, the first settings block starts right after the 128-byte header,
  // and its program flag is at 96 within it.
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
  // Holds only because a template has no program section; otherwise the program steps would follow
  // the settings and shift this offset.
  const size_t block1 = file.size() - 256;  // nothing follows the settings blocks
  // The template flag is at 108; the program flag and the values behind it, from 96 on, must all
  // be 0 although the drawing in memory has a current program list.
  EXPECT_EQ(GetI16LE(p + block1 + 108), 1);
  EXPECT_EQ(GetI16LE(p + block1 + 96), 0);
  EXPECT_EQ(GetI16LE(p + block1 + 98), 0);
  EXPECT_EQ(GetI32LE(p + block1 + 100), 0);
  // Element records are 200 bytes each after the 128-byte header, with the pick lock at offset 114
  // of the record. Only the file's copies are locked.
  for (int i = 0; i < 13; ++i) EXPECT_EQ(GetI16LE(p + 128 + 200 * i + 114), 1) << "pick lock of element " << i;
  // Templates enter the recent list as kind 17, drawings as kind 0.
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
  // Each round breaks just one of the two conditions. BuildFullDrawing sets both anew, so the
  // second round has a current list and only the export bit is missing.
  for (int variant = 0; variant < 2; ++variant) {
    BuildFullDrawing();
    if (variant == 0) gProgramOutdated = -1;
    else gExportFlags = 0;
    const std::string path = Path("ohne" + std::to_string(variant) + ".cad");
    SaveCadDrawingFile(path, 0);
    const std::string file = ReadWholeFile(path);
    EXPECT_EQ(GetI16LE(reinterpret_cast<const uint8_t*>(&file[file.size() - 256 + 96])), 0);
    EXPECT_EQ(GetI16LE(reinterpret_cast<const uint8_t*>(&file[file.size() - 256 + 108])), 0);
    // BuildFullDrawing appends to what is there, so without this the second round would start
    // behind the first round's elements.
    ClearDrawingAfterFailedLoad();
  }
}

TEST_F(DrawingFileTest, RefusedSaveForLowDiskSpaceKeepsThePreviousFile) {
  struct Case {
    const char* what;
    int32_t clusterBytes, freeClusters;
  };
  // 4 clusters of 512 bytes are 2048: enough for the 128-byte header, but not for the 13 elements
  // of 200 bytes that follow.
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
    // Restores the usual figures before anything is checked, so neither the checks nor the next
    // round run with the made-up disk.
    ResetSystemFigures();
    EXPECT_EQ(ReadWholeFile(path), "die alte Zeichnung") << c.what;
    ASSERT_EQ(ui.boxes.size(), 1u) << c.what;
    EXPECT_EQ(ui.boxes[0].prompt, "Nicht genügend Speicherplatz auf dem Laufwerk.");
    EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
    EXPECT_EQ(gDrawingModified, -1) << "still unsaved";
    // A save gives zones other triangle ranges in the file, so a refused one must also leave the
    // ranges in memory as they were.
    for (int32_t i = 1; i < gElementCount; ++i)
      EXPECT_TRUE(SameBytes(Element(i), memoryBefore[static_cast<size_t>(i)])) << c.what << " element " << i;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folders.root()), {}), 6) << c.what;
  }
}

// The same on a real file system that is nearly full: a tmpfs of 64 KiB
// whose free room a filler file leaves at 0, 1 or 2 pages, for a drawing of
// 120 lines (over 24 KB). The save is refused with the message on disk
// space, the previous file keeps its bytes, the drawing stays unsaved and no
// temporary file is left; with room the same drawing saves whole.
TEST_F(DrawingFileTest, ANearlyFullDiskRefusesTheSaveAndKeepsThePreviousFile) {
  // 120 records of 200 bytes, the header and two settings blocks come to 24384 bytes, which is 6
  // pages of 4096. Up to two free pages are therefore too few, and 12 are plenty.
  for (int i = 0; i < 120; ++i) {
    ElementRecord line;
    line.type = kElLine;
    line.layer = 1;
    line.x2 = 100 * i;
    AppendElement(line);
  }
  gDrawingModified = -1;
  SaveCadDrawingFile(Path("ganz.cad"), 0);
  // Saved on the ordinary disk first, as the measure for the save that has room.
  const std::string whole = ReadWholeFile(Path("ganz.cad"));
  ASSERT_GT(whole.size(), 24000u);
  ASSERT_TRUE(ui.boxes.empty());
  const std::string folder = folders.root() + "/laufwerk";
  std::filesystem::create_directories(folder);
  constexpr int64_t kDisk = 64 * 1024, kPage = 4096;
  struct Row {
    const char* what;
    int64_t freePages;  // left beside the previous file
    bool saved;
  };
  const Row rows[] = {
      {"full", 0, false}, {"one page free", 1, false}, {"two pages free", 2, false}, {"room", 12, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    gDrawingModified = -1;
    ui.boxes.clear();
    // Everything that touches the small disk happens inside the callback. An ASSERT in there
    // leaves only the callback, not the test.
    const bool ran = RunWithSmallTmpfs(folder, kDisk, [&] {
      const std::string path = folder + "/alt.cad";
      std::ofstream(path) << "die alte Zeichnung";
      {
        // The inner block closes the filler before the save starts, so its pages are really taken
        // by then.
        std::ofstream filler(folder + "/fuellung", std::ios::binary);
        const std::string page(kPage, 'x');
        // The disk has 16 pages and the old file takes one. The filler takes the rest but for the
        // free ones: 15 pages in the "full" row, 3 in the "room" row.
        for (int64_t left = kDisk - (1 + r.freePages) * kPage; left > 0; left -= kPage) filler << page;
      }
      SaveCadDrawingFile(path, 0);
      if (r.saved) {
        EXPECT_TRUE(ui.boxes.empty());
        EXPECT_TRUE(ReadWholeFile(path) == whole) << "not the whole drawing";
        EXPECT_EQ(gDrawingModified, 0);
      } else {
        EXPECT_EQ(ReadWholeFile(path), "die alte Zeichnung");
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].prompt, "Nicht genügend Speicherplatz auf dem Laufwerk.");
        EXPECT_EQ(gDrawingModified, -1) << "still unsaved";
      }
      // The two entries are the drawing and the filler.
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2) << "a temporary file is left";
    });
    // Where the small disk could not be used, the remaining rows are not tried.
    if (!ran) return;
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
  // With SIGXFSZ ignored, a write beyond the limit fails with an error; by default the signal
  // would end the whole test process.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // Only the soft limit is lowered. The hard limit stays, which is what allows the old value to be
  // set again after the save.
  small.rlim_cur = 1000;
  setrlimit(RLIMIT_FSIZE, &small);
  SaveCadDrawingFile(path, 0);
  // Lifted before the checks, and before the signal handler is put back, so that no later write
  // can meet the limit with the default handling in force.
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
  // The folder "fehlt" does not exist and the save does not create it: one message is shown and
  // the drawing stays unsaved.
  SaveCadDrawingFile(Path("fehlt/teil.cad"), 0);
  EXPECT_EQ(Prompts(), std::vector<std::string>{"Pfad nicht gefunden"});
  EXPECT_EQ(gDrawingModified, -1);
}

}  // namespace

namespace {

// The users' German desktop: a drawing saved under it holds the same bytes
// as one saved under C, and each loads under the other locale into the same
// drawing (saved again, the same bytes once more).
TEST_F(DrawingFileTest, SavedUnderOneLocaleLoadsBackTheSameUnderTheOther) {
  BuildFullDrawing();
  const char* const locales[2] = {"C", kGermanLocale};
  std::string saved[2];
  for (int i = 0; i < 2; ++i) {
    // Lives for one round of the loop, so each save runs wholly under its own locale.
    ProcessLocale locale(locales[i]);
    if (!locale.Active()) ZARN_SKIP_WITHOUT_LOCALE(locales[i]);
    SaveCadDrawingFile(Path(std::string("teil_") + std::to_string(i) + ".cad"), 0);
    saved[i] = ReadWholeFile(Path(std::string("teil_") + std::to_string(i) + ".cad"));
  }
  EXPECT_TRUE(ui.boxes.empty()) << ui.boxes[0].prompt;
  ASSERT_FALSE(saved[0].empty());
  // Compared as a bool, so a failure prints the sentence and not two whole binary files.
  EXPECT_TRUE(saved[0] == saved[1]) << "the German locale saves other bytes";

  std::string again[2];
  for (int i = 0; i < 2; ++i) {
    StartOverWithOtherSettings();
    // Index 1 - i picks the other locale: the file saved under C is loaded and saved again under
    // German, and the other way round.
    ProcessLocale locale(locales[1 - i]);
    ASSERT_TRUE(LoadCadDrawingFile(Path(std::string("teil_") + std::to_string(i) + ".cad")));
    ASSERT_EQ(gElementCount, 14);
    SaveCadDrawingFile(Path("wieder.cad"), 0);
    // Read at once, because the next round writes to the same name.
    again[i] = ReadWholeFile(Path("wieder.cad"));
  }
  EXPECT_TRUE(ui.boxes.empty()) << ui.boxes[0].prompt;
  ASSERT_FALSE(again[0].empty());
  // The two second saves are compared with each other. They differ from the first files, since a
  // zone now records its packed range as the one before the save: 0 and 9 in place of 10 and 19.
  EXPECT_TRUE(again[0] == again[1]) << "read under German and under C, the drawings differ";
}

}  // namespace
