// Loading the current drawing file: files that are short, malformed or
// overfull, stores and tables that fill up, records adjusted by their type,
// kind and version, older files' settings and technologies.
#include <gtest/gtest.h>

#include "drawing_file_fixture.h"

namespace {

// Saves one full drawing as a good file and then breaks copies of it, by cutting them off or by
// changing one number. After each refused load the program must stand as with a new, empty
// drawing, whichever part of the file the fault was in.
TEST_F(DrawingFileTest, ShortOrMalformedFilesLoadNothing) {
  BuildFullDrawing();
  SaveCadDrawingFile(Path("gut.cad"), 0);
  const std::string good = ReadWholeFile(Path("gut.cad"));
  // Offsets follow the order of the sections in the file: a 128-byte header, 13 element records of
  // 200 bytes, two texts (a 4-byte length each, then 5 and 6 characters), 3 technologies of 192
  // bytes. So texts start at 2728 and technologies at 2747. If BuildFullDrawing gains or loses an
  // entry, these sums must change with it, or the patches below hit other fields.
  const size_t elements = 128, texts = elements + 13 * 200, technos = texts + 4 + 5 + 4 + 6;
  // Continues the sums: 2 additional technologies of 32 bytes from 3323, 19 triangles of 48 bytes
  // from 3387, the picture from 4299.
  const size_t adds = technos + 3 * 192, triangles = adds + 2 * 32, picture = triangles + 19 * 48;
  // A picture has 6 bytes before its data, a 4-byte length and a 2-byte format. The two settings
  // blocks of 128 bytes each come next, and the program follows them.
  const size_t block1 = picture + 6 + pictureBytes.size(), program = block1 + 256;
  struct Case {
    const char* what;
    std::string bytes;
    // How the message goes on after "kann nicht geladen werden: ".
    std::string why;
  };
  std::vector<Case> cases;
  // Every cut says where the file ends.
  for (size_t cut : {size_t{0}, size_t{100}, elements + 50, texts + 6, technos + 10, adds + 1, triangles + 47,
                     picture + 3, picture + 100, block1 + 20, program + 10, good.size() - 1})
    cases.push_back({"cut", good.substr(0, cut), "sie endet schon nach " + std::to_string(cut) + " Bytes"});
  // Each change works on a fresh copy of the good bytes, so faults never add up. The reason stays
  // empty here, so for these cases the loop checks the message only up to "kann nicht geladen
  // werden: ".
  auto patched = [&](const char* what, auto change) {
    std::string s = good;
    change(s);
    cases.push_back({what, s, ""});
  };
  // Header counts are 32-bit values at fixed offsets: elements at 12, technologies at 16, texts at
  // 20, additional technologies at 24, triangles at 28, pictures at 32.
  patched("huge element count", [](std::string& s) { Patch32(s, 12, 0x7FFFFFFF); });
  patched("negative text count", [](std::string& s) { Patch32(s, 20, -1); });
  patched("99 technologies", [](std::string& s) { Patch32(s, 16, 99); });
  patched("2047 additional technologies", [](std::string& s) { Patch32(s, 24, 2047); });
  patched("text length beyond the end", [&](std::string& s) { Patch32(s, texts, 0x40000000); });
  patched("negative text length", [&](std::string& s) { Patch32(s, texts, -5); });
  // Record n, counted from 0, starts at elements + n * 200, and its table reference is at byte 52.
  // Table slots count from 1, so with 3 technologies the reference 4 is the first bad one, as are
  // 3 with two texts and 2 with one picture.
  patched("technology reference past the table", [&](std::string& s) { Patch32(s, elements + 3 * 200 + 52, 4); });
  patched("text reference past the table", [&](std::string& s) { Patch32(s, elements + 1 * 200 + 52, 3); });
  patched("picture reference past the table", [&](std::string& s) { Patch32(s, elements + 11 * 200 + 52, 2); });
  // Triangles count from 0 and the last index of a range, at byte 140, belongs to the range. With
  // 19 triangles 18 is the highest valid index, so 19 is just one too far.
  patched("STL range past the triangles", [&](std::string& s) { Patch32(s, elements + 10 * 200 + 140, 19); });
  patched("STL range backwards", [&](std::string& s) { Patch32(s, elements + 8 * 200 + 136, 10); });
  patched("picture length beyond the end", [&](std::string& s) { Patch32(s, picture, 1 << 30); });
  patched("negative picture length", [&](std::string& s) { Patch32(s, picture, -1); });
  // Bytes 100 and 104 of settings block 1 hold the program's index and its number of points. Both
  // are checked against what the file really contains.
  patched("program index beyond the file", [&](std::string& s) { Patch32(s, block1 + 100, 5000000); });
  patched("too many program points", [&](std::string& s) { Patch32(s, block1 + 104, 4000); });
  // One above 750, the version CraftedFile uses for the current format.
  patched("newer version word", [](std::string& s) { Patch16(s, 6, 751); });
  patched("negative block count", [](std::string& s) { Patch16(s, 8, -2); });
  patched("wrong magic", [](std::string& s) { s[3] = 'X'; });

  for (const Case& c : cases) {
    const std::string path = folders.WriteFile("kaputt.cad", c.bytes);
    // Runs before every load, so the checks below can't pass or fail because of what the case
    // before left in the tables. The recent file is noted after it for the same reason.
    StartOverWithOtherSettings();
    const std::string recent = gRecentFiles[0];
    EXPECT_FALSE(LoadCadDrawingFile(path)) << c.what;
    // One box, naming the file and what was found.
    const std::vector<std::string> prompts = Prompts();
    ASSERT_EQ(prompts.size(), 1u) << c.what;
    const std::string named = "Datei\n\n" + path + "\n\nkann nicht geladen werden: " + c.why;
    // rfind with position 0 matches only at the start of the prompt, so this is a prefix test;
    // text after the expected part is allowed.
    EXPECT_EQ(prompts[0].rfind(named, 0), 0u) << c.what << ": " << prompts[0];
    // The element, text and both technology counts are one above the number of entries, as slot 0
    // holds none, so 1 means empty. Triangles and pictures are counted directly and are empty at
    // 0.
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
    // The cuts at block1 + 20 and program + 10 come after the complete picture, so a load can fail
    // when it has already dealt with the picture data.
    EXPECT_EQ(folders.TempFileCount(), 3) << c.what << ": no picture file left behind";
    EXPECT_EQ(hooks.calls.back(), "new drawing") << c.what;
    // The cut at program + 10 leaves both settings blocks whole. Settings may therefore be taken
    // over only when the rest of the file has proved good.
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
  // The counts end at byte 36; 20 zeros and 72 blanks fill the header to the 128 bytes at which
  // the elements begin.
  b.Zeros(20).Raw(std::string(72, ' '));
  for (const auto& e : elements) b.Record(e);
  for (const auto& t : texts) b.I32(static_cast<int32_t>(t.size())).Raw(t);
  for (const auto& p : pictures) b.I32(static_cast<int32_t>(p.size())).I16(kPictureBmp).Raw(p);
  for (int i = 0; i < blocks; ++i) {
    Bytes block;
    for (int l = 0; l < 10; ++l) block.I16(3);
    for (int l = 0; l < 10; ++l) block.I32(l);
    block.I32(1000).I32(100).I32(1000).I32(100).F32(1).F32(1).I16(2).I16(1).I16(1).I16(0).I16(0).I16(0);
    // These fields start at byte 96. The zeros cover the program index and point count at 100 and
    // 104, so no program is announced. The turning-axis layout is at 110, the stock's outer radius
    // at 112 and the inner one at 116, and the last 8 zeros complete 128 bytes.
    block.Zeros(12).I16(0).I16(0).I32(4000).I32(2000).Zeros(8);
    b.Raw(i == 0 ? block.s : std::string(128, '\0'));
  }
  return b.s;
}

// Texts go into slots 1 to 499, so 500 and 501 of the 501 texts are left out, yet the user is told
// only once. References to a lost text become 0 instead of pointing at another text.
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
  // Byte 20 of the header is the text count. 499 texts were in the table, but a save writes only
  // those that an element refers to.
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
  // With no free clusters a store can't grow past its first block. Elements then end at
  // blockLength - 1 records, because index 0 of the store holds no record.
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
         // The last index is included, so the zone covers blockLength + 10 triangles and needs a
         // second block. The zone element itself still loads, hence the one record expected.
         zone.triLast = gTriangleStore.blockLength + 9;
         zone.stlScaleX = zone.stlScaleY = zone.stlScaleZ = 1.0f;
         AppendElement(zone);
         for (int32_t i = 0; i <= zone.triLast; ++i) PutTriangle(i, MakeTriangle(i));
         return saved("dreiecke.cad");
       },
       0, {"STL-Speicher voll !!"}, 1},
      {"more pictures than the table holds",
       [&] {
         // One picture too many with plenty of free disk: here the table is the limit and not the
         // drive.
         const std::vector<std::string> pictures(kMaxPictures + 1, std::string("BM") + std::string(40, 'p'));
         return folders.WriteFile("bilder.cad", CraftedFile({}, {}, 750, 1, 2, pictures));
       },
       1 << 20, {"Bildspeicher voll !!"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearDrawingAfterFailedLoad();
    // The file must be written before the free space is cut, as building it needs stores of more
    // than one block. The boxes are cleared afterwards so that only prompts of the load are
    // compared.
    const std::string path = c.file();
    // A new drawing opens fresh stores, which grow only as the disk lets them.
    CloseAllStores();
    SetFreeClusters(c.freeClusters);
    ui.boxes.clear();
    ASSERT_TRUE(LoadCadDrawingFile(path));
    // Gives the room back, or the next case could not build its drawing.
    SetFreeClusters(1 << 20);
    EXPECT_EQ(Prompts(), c.prompts);
    EXPECT_EQ(gDrawingLoadedInPart, c.prompts.empty() ? 0 : -1);
    EXPECT_EQ(gElementCount - 1, c.elements);
    EXPECT_EQ(gDrawingModified, 0);
  }
}

// Seven records go in and the finally deleted one is never stored, so six remain and gElementCount
// is 7. In lathe mode the stock section with section 1 goes too, which leaves 6. The records
// behind a dropped one move up, so the unclamp record is always the last.
TEST_F(DrawingFileTest, LoadAdjustsRecordsByTypeKindAndVersion) {
  ElementRecord zero;
  zero.type = kElWorkZeroPoint;
  zero.x1 = -1200;
  zero.y1 = -300;
  zero.pickLock = 1;
  ElementRecord stl;
  stl.type = kElZoneStl;
  // Scales of 0 or below are replaced by 1, while 3 stays as it is.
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
    // Offset 28 is the triangle count. As the file has no texts or technologies, the triangle
    // section begins directly behind the last element record.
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
    // The file's own colours are 0 to 9, so 4242 can reach the zone section only if the element
    // was adjusted before settings block 1 was applied.
    gLayerColors[10] = 4242;
    const std::string path =
        folders.WriteFile("typen.cad", withTriangle(CraftedFile(elements, {}, c.version, c.kind), elements.size()));
    ASSERT_TRUE(LoadCadDrawingFile(path)) << c.what;
    EXPECT_EQ(gLatheMode, c.lathe) << c.what;
    DrawingDisplaySettings d;
    hooks.GetDisplaySettings(d);
    EXPECT_EQ(d.hasModelSections, c.modelSections) << c.what;
    ASSERT_EQ(gElementCount, c.elementCount) << c.what;
    // The zero point is stored negated in the file: -1200 and -300 become 1200 and 300.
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

// Versions 694 and 695 yield a template only if all records are locked; a single open one is
// enough to make it an ordinary drawing. The recent-files list carries the result as kind 17 or 0.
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

// With a block count of 0 the file ends after its last text. That is no cut file: elements and
// texts load, and layer 6, set just before, stays current.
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

// Settings block 1 holds the turning-axis layout at offset 110: the drawing
// read is shown and linked with it, and a save writes it back there.
TEST_F(DrawingFileTest, TheTurningAxisLayoutComesWithTheDrawing) {
  ElementRecord line;
  line.type = kElLine;
  for (const int16_t flags : {1, 2, 5, 0}) {
    std::string file = CraftedFile({line}, {}, 750, 3);
    // Neither file contains a program, so the two blocks are the last 256 bytes and block 1 starts
    // there. Only the low byte of the 16-bit value is set, which is enough for values up to 5.
    const size_t at = file.size() - 256 + 110;
    file[at] = static_cast<char>(flags);
    StartOverWithOtherSettings();
    // 4 is none of the values tried, so a load that left the layout alone would be noticed, also
    // for 0.
    gLatheFlags = 4;
    ASSERT_TRUE(LoadCadDrawingFile(folders.WriteFile("dreh.cad", file))) << flags;
    EXPECT_EQ(gLatheFlags, flags);
    const std::string saved = Path("wieder.cad");
    SaveCadDrawingFile(saved, 0);
    const std::string bytes = ReadWholeFile(saved);
    ASSERT_GE(bytes.size(), 256u);
    EXPECT_EQ(GetI16LE(reinterpret_cast<const uint8_t*>(bytes.data()) + bytes.size() - 256 + 110), flags);
  }
}

// The records start with the junk values 9, 9 and 5, which shows that the upgrade writes these
// fields even when no helix is added: they end as 0, 100 and 0.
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
    // Must be set before the upgrades, whose results depend on it. Technology 1 has kind 2, which
    // gets a helix on other machines, but in lathe mode it ends as kind 64 without one; number 2
    // is treated as usual.
    gLatheMode = c.lathe;
    UpgradeTechnoHelixFields(t);
    UpgradeTechnoLatheKind(t);
    EXPECT_EQ(t.helixOn, c.helix) << c.number << "/" << c.kind;
    EXPECT_EQ(t.helixRadiusPercent, c.percent) << c.number << "/" << c.kind;
    EXPECT_EQ(t.machiningKind, c.machiningKind) << c.number << "/" << c.kind;
    EXPECT_EQ(t.isThread, 0);
  }
}

// A non-zero entry marks a slot in use. Used slots get new numbers from 1 upwards in slot order,
// so 3 and 7 become 1 and 2, and unused ones stay 0.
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
  // Ranges are packed in the order of the records, not of the triangles: 10 to 19 becomes 0 to 9,
  // 40 to 44 becomes 10 to 14, 0 to 3 becomes 15 to 18, 19 triangles in all.
  EXPECT_EQ(RenumberStlTriangleRanges(), 19);
  EXPECT_EQ(Element(2).triFirst, 10);
  EXPECT_EQ(Element(2).triLast, 14);
  EXPECT_EQ(Element(3).triFirst, 15);
  EXPECT_EQ(Element(3).refIndex, 0) << "bytes 52 and 60 keep the former range";
  EXPECT_EQ(Element(3).runSeq, 3);
  // Has to follow every renumbering, since until then refIndex and runSeq of the zones hold the
  // former first and last triangle instead of their own values.
  RestoreStlTriangleRanges();
  EXPECT_EQ(Element(1).triFirst, 10);
  EXPECT_EQ(Element(2).triLast, 44);
  EXPECT_EQ(Element(3).runSeq, 0);
}

TEST_F(DrawingFileTest, MinimisedMainWindowShowsNoProgress) {
  // Set before the save as well as the load, so the empty lists at the end speak for both.
  hooks.minimized = true;
  BuildFullDrawing();
  SaveCadDrawingFile(Path("still.cad"), 0);
  ASSERT_TRUE(LoadCadDrawingFile(Path("still.cad")));
  EXPECT_TRUE(ui.progressCaptions.empty());
  EXPECT_TRUE(ui.progressSteps.empty());
}

}  // namespace
