// One small drawing per element kind, written by the drawing writer and read
// back. With ZARN_WRITE_FUZZ_CORPUS=<folder> the drawings (and a few broken
// ones made from them) are also copied there: that is how the reader's fuzz
// corpus in tests/fuzz/corpus is made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/state.h"
#include "core/stores/record_slots.h"
#include "core/stores/stores.h"
#include "core/techno_state.h"
#include "files/drawing_file.h"
#include "files/drawing_load.h"
#include "files/state.h"
#include "files_fixture.h"

namespace fs = std::filesystem;

namespace {

// The kinds whose refIndex is a slot of the text table. Technologies and pictures use the same
// field for other tables, so a new text kind missing here would be built without its text.
bool UsesText(int16_t type) {
  return type == kElRichLabel || type == kElRichEngraving || type == kElStrokeLabel || type == kElStrokeEngraving ||
         type == kElStrokeLabelMulti || type == kElStrokeEngravingMulti || type == kElTrueTypeOnArc ||
         type == kElStrokeOnArc;
}

// Clears, builds and appends one element, so the round trip of each kind can be checked on the
// smallest file that has its table entry.
class DrawingKindsTest : public FilesTest {
 protected:
  // A drawing of one element of that kind with the table entries it needs.
  void BuildDrawingOf(int16_t type) {
    // Empties the tables first; otherwise entries made for the previous kind would still be there.
    ClearDrawingAfterFailedLoad();
    gInfoCreatedDate = "01.02.2024";
    gInfoOperator = "Corpus";
    ElementRecord r;
    r.type = type;
    r.layer = 2;
    r.color = 0x00FF00;
    r.x1 = 1000;
    r.y1 = 2000;
    r.x2 = 5000;
    r.y2 = 4000;
    r.lineWidth = 1;
    r.linePattern = -1;
    if (UsesText(type)) {
      // The count is one above the highest slot used, as slot 0 is never filled: 2 stands for one
      // text. gPictureCount below differs and is the number of pictures itself.
      gTextCount = 2;
      gTextTable[1] = "Zarn 75";
      r.refIndex = 1;
    } else if (type == kElTechnology) {
      gTechnoCount = 2;
      TechnoRecord& t = gTechnoTable[1];
      t.number = 1;
      t.layer = 2;
      // The key is made from the number and the layer, so its arguments must match the two fields
      // set above.
      t.sortKey = TechnoSortKey(1, 2);
      t.machiningKind = 2;
      t.toolDiameter = 300;
      t.feed = 12.5f;
      r.refIndex = 1;
    } else if (type == kElAddTechnology) {
      gAddTechnoCount = 2;
      gAddTechnoTable[1].technoNumber = 1;
      gAddTechnoTable[1].waitTime = 7;
      r.refIndex = 1;
    } else if (type == kElZoneStl) {
      for (int i = 0; i < 4; ++i) {
        TriangleRecord t;
        t.nz = 1;
        t.x1 = static_cast<float>(i);
        t.y2 = static_cast<float>(i) + 0.5f;
        PutTriangle(i, t);
      }
      r.triFirst = 0;
      r.triLast = 3;
      r.stlScaleX = r.stlScaleY = r.stlScaleZ = 1.0f;
    } else if (type == kElPicture) {
      gPictureCount = 1;
      gPictureFiles[1] = folders.WriteFile("bild.bmp", "BM" + std::string(60, 'p'));
      gPictureInfo[1] = PictureInfoRecord{kPictureBmp, 0};
      r.refIndex = 1;
    }
    AppendElement(r);
  }
};

TEST_F(DrawingKindsTest, EveryElementKindIsWrittenAndReadBack) {
  const char* out = std::getenv("ZARN_WRITE_FUZZ_CORPUS");
  if (out) fs::create_directories(out);
  auto keep = [&](const std::string& name, const std::string& bytes) {
    // Binary mode keeps newline bytes in the drawing unchanged on platforms that translate them.
    // The stream is a temporary, so the file is closed at the end of the statement.
    if (out) std::ofstream(fs::path(out) / name, std::ios::binary) << bytes;
  };
  std::string lineFile;
  // Relies on the kinds being consecutive numbers. A kind added after the last one is not covered
  // until this bound is moved.
  for (int16_t type = kElLine; type <= kEl3DInterpolation; ++type) {
    SCOPED_TRACE(type);
    BuildDrawingOf(type);
    const std::string path = Path("art.cad");
    SaveCadDrawingFile(path, 0);
    // The message is evaluated only if the check fails, and then there is a first box to read.
    ASSERT_TRUE(ui.boxes.empty()) << ui.boxes[0].prompt;
    const std::string bytes = ReadWholeFile(path);
    // Without this the comparisons could be met by what BuildDrawingOf left in memory.
    ClearDrawingAfterFailedLoad();
    ASSERT_TRUE(LoadCadDrawingFile(path));
    ASSERT_EQ(gElementCount, 2);
    const ElementRecord back = Element(1);
    EXPECT_EQ(back.type, type);
    EXPECT_EQ(back.x2, 5000);
    if (UsesText(type)) {
      // Looks the text up through the loaded reference, so the test doesn't depend on which slot
      // the text comes back in.
      EXPECT_EQ(gTextTable[static_cast<size_t>(back.refIndex)], "Zarn 75");
    } else if (type == kElTechnology) {
      EXPECT_EQ(gTechnoTable[static_cast<size_t>(back.refIndex)].toolDiameter, 300);
    } else if (type == kElZoneStl) {
      EXPECT_EQ(gTriangleCount, 4);
    } else if (type == kElPicture) {
      EXPECT_EQ(gPictureCount, 1);
    }
    const std::string number = (type < 10 ? "0" : "") + std::to_string(type);
    keep("kind_" + number + ".cad", bytes);
    if (type == kElLine) lineFile = bytes;
  }
  ClearDrawingAfterFailedLoad();

  // Broken files the reader must refuse: cut, newer version, huge counts.
  ASSERT_GT(lineFile.size(), 200u);
  auto patched = [&](size_t at, const std::string& with) {
    std::string s = lineFile;
    // Replaces as many bytes as it is given, so the file keeps its length and all later offsets
    // hold.
    s.replace(at, with.size(), with);
    return s;
  };
  // Bytes are little-endian: EF 02 is 0x02EF, or 751. The header-only file still announces one
  // element, and the cut one stops halfway through its 200-byte record.
  const struct {
    const char* name;
    std::string bytes;
  } broken[] = {
      {"broken_empty.cad", ""},
      {"broken_header_only.cad", lineFile.substr(0, 128)},
      {"broken_cut_element.cad", lineFile.substr(0, 128 + 100)},
      {"broken_cut_settings.cad", lineFile.substr(0, lineFile.size() - 7)},
      {"broken_version_751.cad", patched(6, std::string("\xEF\x02", 2))},
      {"broken_element_count.cad", patched(12, std::string("\xFF\xFF\xFF\x7F", 4))},
      {"broken_text_count.cad", patched(20, std::string("\xFF\xFF\xFF\xFF", 4))},
  };
  for (const auto& b : broken) {
    SCOPED_TRACE(b.name);
    const std::string path = folders.WriteFile(b.name, b.bytes);
    EXPECT_FALSE(LoadCadDrawingFile(path));
    EXPECT_EQ(gElementCount, 1);
    keep(b.name, b.bytes);
  }
  // The refused loads have left their error boxes here.
  ui.boxes.clear();
}

}  // namespace
