// Picture elements: loading a picture for placing, adding it to the drawing
// with the picture table, and the pictures travelling in the drawing file.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/path_helpers.h"
#include "core/state.h"
#include "core/stores/undo_point.h"
#include "files/binary_io.h"
#include "files/drawing_file.h"
#include "files/drawing_load.h"
#include "files/file_commands.h"
#include "files/legacy/state.h"
#include "files/picture_files.h"
#include "files/ports.h"
#include "files/state.h"
#include "platform/file_system.h"
#include "shapes/pictures/picture_elements.h"
#include "shapes/state.h"
#include "shapes_fixture.h"
#include "test_pictures.h"

namespace {

// Takes picture files through loading, placing, saving and reloading. LoadPictureForPlacement puts
// path and natural size into globals, the test sets offset and scale, and AddPictureElement turns
// these into an element, so the order of the steps matters. The element names its file by
// refIndex, a place in a table that starts at 1 and that elements with the same file share. On
// saving, the pictures still in use go into the drawing file as blocks; loading writes them out as
// files again and refills the table.
class PictureTest : public ShapesTest {
 protected:
  std::string Bmp(const std::string& name, int w = 40, int h = 30) {
    const std::string path = folders.root() + "/" + name;
    EXPECT_TRUE(WriteQtPicture(path, w, h, 0x336699));
    return path;
  }
  // Loads and places the file at (x, y) with the scale.
  void Place(const std::string& path, int32_t x, int32_t y, float scale = 1.0f) {
    // -1 is the flag for success. A failed ASSERT leaves this helper only, and the calling test
    // goes on.
    int16_t ok = 0;
    LoadPictureForPlacement(path, ok);
    ASSERT_EQ(ok, -1) << path;
    gPlaceOffsetX = x, gPlaceOffsetY = y;
    gPlaceScaleX = gPlaceScaleY = scale;
    AddPictureElement();
  }
  CachedPicturesHost pictures;
  // Declared after the host, so the port is released before the host is destroyed.
  ScopedPort<ShapesHost> picturesScope{ShapesHostPort(), &pictures};
};

TEST_F(PictureTest, KindsFollowTheFileAndItsEnding) {
  struct Case {
    const char* name;
    int16_t kind;
    int16_t ok;
  };
  // The ending decides, in capitals or not. A readable file ending in .jpeg counts as kPictureBmp,
  // and an .ico is read but not accepted for placing.
  const Case cases[] = {{"a.bmp", kPictureBmp, -1}, {"b.JPG", kPictureJpg, -1}, {"c.jpg", kPictureJpg, -1},
                        {"d.jpeg", kPictureBmp, -1}, {"e.gif", kPictureGif, -1}, {"f.ico", kPictureOther, 0}};
  for (const Case& c : cases) {
    const std::string path = folders.root() + "/" + c.name;
    // Qt reads GIF files but cannot write them, so they come from a writer of the tests.
    if (std::string(c.name).ends_with(".gif"))
      ASSERT_TRUE(WriteGif(path, 20, 10, [](int x, int) { return static_cast<uint8_t>(x * 10); }));
    else
      ASSERT_TRUE(WriteQtPicture(path, 20, 10, 0x804020)) << c.name;
    // 9 is a start value that none of the cases expects, so a kind that was not set is noticed.
    int16_t kind = 9, ok = 0;
    LoadPictureAndDetectKind(path, kind);
    EXPECT_EQ(kind, c.kind) << c.name;
    LoadPictureForPlacement(path, ok);
    EXPECT_EQ(ok, c.ok) << c.name;
  }
  // A file that is no picture at all leaves the caller's flag.
  int16_t ok = 5, kind = 9;
  LoadPictureForPlacement(folders.WriteFile("kein.bmp", "kein Bild"), ok);
  EXPECT_EQ(ok, 5);
  LoadPictureAndDetectKind(folders.root() + "/kein.bmp", kind);
  EXPECT_EQ(kind, kPictureOther);
}

TEST_F(PictureTest, PlacementStateIsTheNaturalFrame) {
  int16_t ok = 0;
  LoadPictureForPlacement(Bmp("p.bmp", 96, 48), ok);
  ASSERT_EQ(ok, -1);
  EXPECT_EQ(gPicturePath, folders.root() + "/p.bmp");
  EXPECT_EQ(gPlaceSrcX1, 0);
  EXPECT_EQ(gPlaceSrcY1, 0);
  EXPECT_EQ(gPlaceSrcX2, 2540) << "an inch at 96 pixels";
  // 48 pixels are half an inch, 12.7 mm.
  EXPECT_EQ(gPlaceSrcY2, 1270);
  EXPECT_EQ(gPlaceDstX2, 2540);
  EXPECT_EQ(gPlaceMaxAbsX, 2540.0f);
  EXPECT_EQ(gPlaceMaxAbsY, 1270.0f);
}

TEST_F(PictureTest, TheElementTakesTheFrameAtTheScale) {
  struct Case {
    const char* what;
    float scale;
    int32_t w, h, anchorY;
    float a1, a2;
  };
  // Natural size 2,000 by 1,000; placed at (500, 700).
  const Case cases[] = {
      {"natural size", 1.0f, 2000, 1000, 1700, 0.0f, 4.712389f},
      {"scale 0.3", 0.3f, 600, 300, 1000, 0.0f, 4.712389f},
      {"mirrored both ways", -1.0f, -2000, -1000, -300, 3.141593f, 1.570796f},
  };
  // The globals are filled by hand, without loading the file, so the frame of 2000 by 1000 is
  // independent of the picture's own size.
  gPicturePath = Bmp("q.bmp");
  for (const Case& c : cases) {
    gPlaceSrcX1 = gPlaceSrcY1 = 0;
    gPlaceSrcX2 = 2000, gPlaceSrcY2 = 1000;
    gPlaceOffsetX = 500, gPlaceOffsetY = 700;
    gPlaceScaleX = gPlaceScaleY = c.scale;
    AddPictureElement();
    const ElementRecord e = ElementAt(gElementCount - 1);
    EXPECT_EQ(e.type, kElPicture) << c.what;
    EXPECT_EQ(e.layer, 9) << c.what;
    EXPECT_EQ(e.x1, 500) << c.what;
    // The anchor is the offset plus the scaled height: 700 + 0.3 x 1000 = 1000, and mirrored 700 -
    // 1000 = -300.
    EXPECT_EQ(e.y1, c.anchorY) << c.what;
    EXPECT_EQ(e.x2, c.w) << c.what;
    EXPECT_EQ(e.y2, c.h) << c.what;
    EXPECT_EQ(e.angle1, c.a1) << c.what;
    // The height runs along angle2: 4.712389 is three quarters of a turn, down from the anchor,
    // and the mirrored 1.570796 is up.
    EXPECT_EQ(e.angle2, c.a2) << c.what;
    // The unscaled size is kept beside the scaled one.
    EXPECT_EQ(e.value104, 2000) << c.what;
    EXPECT_EQ(e.value108, 1000) << c.what;
    EXPECT_EQ(e.plane, 0) << c.what;
    EXPECT_EQ(e.refIndex, 1) << c.what;
    EXPECT_EQ(e.lineWidth, 1) << c.what;
    EXPECT_EQ(e.linePattern, -1) << c.what;
  }
  // Three elements with the same path share one entry.
  EXPECT_EQ(gPictureCount, 1);
  EXPECT_EQ(gPictureInfo[1].kind, kPictureBmp);
  EXPECT_EQ(gPictureInfo[1].flag, 0);
  // Rises by one with each AddPictureElement, even with the refused one below.
  EXPECT_EQ(geometry.paintsFromIndex, 3);

  // A size click on the reference point gives no frame: refused.
  gPlaceScaleX = gPlaceScaleY = 0.0f;
  const int32_t before = gElementCount;
  AddPictureElement();
  EXPECT_EQ(gElementCount, before);
  EXPECT_EQ(geometry.paintsFromIndex, 4);
}

TEST_F(PictureTest, TheTableHoldsSixtyFourFiles) {
  const std::string first = Bmp("erst.bmp");
  Place(first, 0, 0);
  // Fills the other places with paths that need not exist, as these entries are not opened here.
  for (int16_t i = 2; i <= kMaxPictures; ++i) gPictureFiles[static_cast<size_t>(i)] = "/anderswo/" + std::to_string(i);
  gPictureCount = kMaxPictures;
  const int32_t before = gElementCount;
  Place(Bmp("neu.bmp"), 0, 0);
  // Loading still succeeds with a full table; it is the adding that is refused, and neither
  // element nor entry is left behind.
  EXPECT_EQ(gElementCount, before);
  EXPECT_EQ(gPictureCount, kMaxPictures);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Bildspeicher voll !!");
  EXPECT_EQ(ui.boxes[0].flags, 16);
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
  // One of the 64 placed again still works.
  Place(first, 10, 10);
  // The count before the call is the index of the new element. Its file is already entry 1, so no
  // free place is needed.
  EXPECT_EQ(gElementCount, before + 1);
  EXPECT_EQ(ElementAt(before).refIndex, 1);
}

TEST_F(PictureTest, SharedAndUnusedPicturesAreSavedOnceAndRenumbered) {
  const std::string one = Bmp("eins.bmp", 10, 10), two = Bmp("zwei.bmp", 20, 20), three = Bmp("drei.bmp", 30, 30);
  Place(one, 0, 0);
  Place(one, 5000, 0);
  Place(two, 0, 5000);
  Place(three, 5000, 5000);
  EXPECT_EQ(gPictureCount, 3);
  EXPECT_EQ(ElementAt(2).refIndex, 1);
  // Element 3 is the one that shows picture 2; elements 1 and 2 share picture 1.
  ElementAt(3).deleted = kElementDeletedFinal;  // picture 2 is no longer used
  gElementStore.MarkCurrentBlockChanged();
  const std::string path = folders.root() + "/bilder.cad";
  SaveCadDrawingFile(path, 0);
  ASSERT_TRUE(ui.boxes.empty());
  // Empties the drawing, so that what is checked next can come from the file alone.
  ClearDrawingAfterFailedLoad();
  ASSERT_TRUE(LoadCadDrawingFile(path));
  ASSERT_EQ(gPictureCount, 2) << "two blocks";
  EXPECT_EQ(ReadWholeFile(gPictureFiles[1]), ReadWholeFile(one));
  EXPECT_EQ(ReadWholeFile(gPictureFiles[2]), ReadWholeFile(three));
  // Flag 1 marks a file written out from a drawing, where a file the user placed has 0.
  EXPECT_EQ(gPictureInfo[1].flag, 1);
  std::vector<int32_t> refs;
  for (int32_t i = 1; i < gElementCount; ++i) refs.push_back(ElementAt(i).refIndex);
  // The deleted element is gone, and picture 3 has moved up to place 2.
  EXPECT_EQ(refs, (std::vector<int32_t>{1, 1, 2}));

  // Closing the drawing removes the extracted files; the user's stay.
  const std::string extracted = gPictureFiles[1];
  ReleaseDrawingPictures();
  EXPECT_FALSE(std::filesystem::exists(extracted));
  EXPECT_TRUE(std::filesystem::exists(one));
}

TEST_F(PictureTest, AnEmptyPictureFileTravelsAsASixByteBlock) {
  const std::string empty = folders.WriteFile("leer.bmp", "");
  const std::string drawing = folders.root() + "/block.bin";
  {
    BinaryWriter out;
    ASSERT_TRUE(out.Open(drawing));
    int64_t budget = 100;
    int16_t error = 0;
    EmbedPictureFileInDrawing(out, kPictureGif, budget, empty, error);
    EXPECT_EQ(error, 0);
    // The block is only its header of six bytes, so 100 goes down to 94.
    EXPECT_EQ(budget, 94);
    ASSERT_TRUE(out.Commit());
  }
  // The length is given because the text would otherwise end at its first zero byte. Four bytes
  // hold the size, 0, and two the kind.
  EXPECT_EQ(ReadWholeFile(drawing), std::string("\0\0\0\0\3\0", 6));
  BinaryReader in(OpenFileReadShared(drawing));
  int16_t error = 0;
  ExtractPictureFileFromDrawing(in, error);
  EXPECT_EQ(error, 0);
  ASSERT_EQ(gPictureCount, 1);
  EXPECT_EQ(gPictureInfo[1].kind, kPictureGif);
  EXPECT_TRUE(std::filesystem::exists(gPictureFiles[1]));
  EXPECT_EQ(std::filesystem::file_size(gPictureFiles[1]), 0u);

  // A budget the block does not fit leaves the drawing file without it.
  BinaryWriter tight;
  ASSERT_TRUE(tight.Open(folders.root() + "/tight.bin"));
  // Six bytes left for a block of six is already too little. Error 39 is set and nothing is
  // written, not even a part.
  int64_t budget = 6;
  EmbedPictureFileInDrawing(tight, kPictureGif, budget, empty, error);
  EXPECT_EQ(error, 39);
  EXPECT_EQ(tight.size(), 0);
}

TEST_F(PictureTest, ASixtyFifthBlockLeavesNoTemporaryFile) {
  // A size of 3, a kind of 1 and then the three bytes of the picture.
  const std::string drawing = folders.WriteFile("block.bin", std::string("\3\0\0\0\1\0abc", 9));
  gPictureCount = kMaxPictures;
  const int before = folders.TempFileCount();
  BinaryReader in(OpenFileReadShared(drawing));
  int16_t error = 0;
  ExtractPictureFileFromDrawing(in, error);
  // A full table does not fail the load: the user is told, and the block is read to its end so
  // that the reader stands behind it.
  EXPECT_EQ(error, 0);
  EXPECT_EQ(in.remaining(), 0) << "read past completely";
  EXPECT_EQ(folders.TempFileCount(), before);
  EXPECT_EQ(Prompts(), std::vector<std::string>{"Bildspeicher voll !!"});
}

TEST_F(PictureTest, TemporaryPicturesOfAnEndedProcessAreSwept) {
  const std::string live = MakeTempFileName();
  ASSERT_FALSE(live.empty());
  // A name of a process that cannot be running.
  const std::string stale = folders.temp() + "/talvo75-999999999-CADabcdef.tmp";
  folders.WriteFile("tmp/talvo75-999999999-CADabcdef.tmp", "bild");
  // The result is the number of files removed. The live file belongs to the running process and
  // has to stay.
  EXPECT_EQ(RemoveStaleTempFiles(folders.temp()), 1);
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(live));
}

TEST_F(PictureTest, FileKindTwelveLoadsForPlacement) {
  struct Hooks final : FileCommandHooks {
    // The leading :: calls the global function; without it the method would call itself.
    void LoadPictureForPlacement(const std::string& p, int16_t& ok) override { ::LoadPictureForPlacement(p, ok); }
  } hooks;
  ScopedPort<FileCommandHooks> scope(FileCommandPort(), &hooks);
  const std::string path = Bmp("dialog.bmp");
  ui.ScriptFiles({path});
  std::string unused;
  int16_t result = 0;
  ShowFileDialogAndDispatch(kFileKindPicture, 0, unused, result);
  // The -1 is the success flag of the loading, handed back through the dialog's result.
  EXPECT_EQ(result, -1);
  EXPECT_EQ(gPicturePath, path);
}

}  // namespace
