// Tool files and tool magazines on real profile files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "files/files_fixture.h"
#include "files/legacy/tool_files.h"
#include "startup/state.h"
#include "support/test_folders.h"
#include "support/unprivileged.h"

namespace {

// Runs the tool file readers and writers, the path conversion, the magazines and CheckToolFile on
// files in the test folder. A test typically writes a file, calls the function and compares the
// record, the global tool tables or the bytes on disk. The kind argument is 0 for milling and 1
// for turning. Magazines store paths relative to gToolsFolder, so a test that resolves such paths
// sets it first.
class LegacyToolFilesTest : public FilesTest {};

TEST_F(LegacyToolFilesTest, MillingToolRoundTripWritesNumbersInTheirShortForm) {
  MillingToolRecord t;
  t.name = "  Fräser 6  ";
  t.diameter = 6;
  t.tipDiameter = 0.5;
  t.innerDiameter = -0.25;
  t.angle = 0.00001;
  t.length = 50;
  // The file gets length less clampLength as GripLength, 50 - 20 = 30, and reading has to bring
  // the 20 back.
  t.clampLength = 20;
  const std::string path = Path("F6.tol");
  WriteMillingToolFile(path, t);
  const std::string text = ReadWholeFile(path);
  // The file is ANSI text: "ä" is the byte E4.
  for (const char* line : {"[Tool]\r\n", "Name=Fr\xE4ser 6\r\n", "Diameter=6\r\n", "TipDiameter=.5\r\n",
                           "InnerDiameter=-.25\r\n", "Angle=1E-05\r\n", "GripLength=30\r\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  MillingToolRecord back;
  ReadMillingToolFile(path, back);
  // Two fields differ on purpose after the round trip: the name loses its outer blanks and file
  // receives the path that was read.
  t.name = "Fräser 6";
  t.file = path;
  EXPECT_EQ(back, t);
}

TEST_F(LegacyToolFilesTest, MissingOrEmptyKeysKeepTheFieldsAndTextsReadAsNumbers) {
  // Diameter and TipDiameter keep 3 and 4, because n/a and an empty value set nothing. abc is read
  // as 0, and 6,5 stops at the comma and gives 6.
  const std::string path = folders.WriteFile("T.tol",
                                             "[Tool]\r\nName=\r\nDiameter=n/a\r\nTipDiameter=\r\n"
                                             "InnerDiameter=abc\r\nShankDiameter=6,5\r\n");
  MillingToolRecord t;
  t.name = "alt";
  t.diameter = 3;
  t.tipDiameter = 4;
  t.innerDiameter = 5;
  t.length = 7;
  ReadMillingToolFile(path, t);
  // An empty Name key clears the name, while a file without the key keeps it, as the second half
  // shows.
  EXPECT_EQ(t.name, "");
  EXPECT_EQ(t.diameter, 3);
  EXPECT_EQ(t.tipDiameter, 4);
  EXPECT_EQ(t.innerDiameter, 0);
  EXPECT_EQ(t.shankDiameter, 6);
  EXPECT_EQ(t.length, 7);

  const std::string noName = folders.WriteFile("U.tol", "[Tool]\r\nDrill=1\r\nHeight=8\r\n");
  TurningToolRecord d;
  d.name = "behalten";
  d.reserved = 9;
  ReadTurningToolFile(noName, d);
  EXPECT_EQ(d.name, "behalten");
  EXPECT_EQ(d.drill, 1);
  EXPECT_EQ(d.height, 8);
  EXPECT_EQ(d.reserved, 0);
}

TEST_F(LegacyToolFilesTest, PathRule) {
  struct Case {
    const char* base;
    const char* path;
    const char* stored;
  };
  // The base is matched without regard to case and only at a folder boundary, so Toolset does not
  // lie in Tools. A slash at the end of the base changes nothing. The folder itself or an empty
  // base leaves the path as it is.
  const Case cases[] = {
      {"/Daten/Tools", "/daten/tools/Milling/F6.tol", "\\Milling\\F6.tol"},
      {"/Daten/Tools/", "/daten/tools/Milling/F6.tol", "\\Milling\\F6.tol"},
      {"/Daten/Tools", "/Daten/Toolset/F6.tol", "/Daten/Toolset/F6.tol"},
      {"/Daten/Tools", "/Daten/Tools/", "/Daten/Tools/"},
      {"", "/Daten/Tools/F6.tol", "/Daten/Tools/F6.tol"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    gToolsFolder = c.base;
    EXPECT_EQ(MakeToolPathRelative(c.path), c.stored);
  }
  gToolsFolder = "/Daten/Tools/";
  // A single leading separator of either kind joins the path to the base, without doubling the
  // slash the base ends in. A double backslash or no separator at all leaves the text unchanged.
  EXPECT_EQ(MakeToolPathAbsolute("\\Milling\\F6.tol"), "/Daten/Tools/Milling/F6.tol");
  EXPECT_EQ(MakeToolPathAbsolute("/Milling/F6.tol"), "/Daten/Tools/Milling/F6.tol");
  EXPECT_EQ(MakeToolPathAbsolute("\\\\server\\F6.tol"), "\\\\server\\F6.tol");
  EXPECT_EQ(MakeToolPathAbsolute("F6.tol"), "F6.tol");
}

TEST_F(LegacyToolFilesTest, MagazineRoundTripFindsFilesWithoutRegardToCase) {
  gToolsFolder = folders.root() + "/Tools";
  const std::string mill = gToolsFolder + "/Milling";
  folders.WriteFile("Tools/Milling/F6.tol", "[Tool]\r\nName=F6\r\nDiameter=6\r\n");
  folders.WriteFile("Tools/Milling/Gone.tol", "[Tool]\r\nName=G\r\n");
  // Places are numbered from 1, so the array has one element more than there are places.
  std::array<MillingToolRecord, kMagazinePlaces + 1> tools{};
  tools[1].file = mill + "/F6.tol";
  tools[2].file = mill + "/Gone.tol";
  tools[3].file = "/anderswo/X.tol";
  const std::string magazine = mill + "/Default.mgz";
  WriteToolMagazineFile(0, magazine, tools, {});
  const std::string text = ReadWholeFile(magazine);
  EXPECT_NE(text.find("ToolType=Milling\r\n"), std::string::npos);
  EXPECT_NE(text.find("1=\\Milling\\F6.tol\r\n"), std::string::npos);
  EXPECT_NE(text.find("4=\r\n"), std::string::npos);
  // Place 2 now names a file that is gone; reading must reset it to an empty record instead of
  // keeping the old name.
  std::remove((mill + "/Gone.tol").c_str());
  // Written by hand in other letters, as another system may have left it.
  const std::string byHand =
      "[KindOfTool]\r\nToolType=Milling\r\n[ToolNumber]\r\n1=\\MILLING\\f6.TOL\r\n2=\\Milling\\Gone.tol\r\n";
  folders.WriteFile("Tools/Milling/Default.mgz", byHand);
  gMillingTools[2].name = "vorher";
  ReadToolMagazineFile(0, magazine);
  EXPECT_EQ(gMillingTools[1].name, "F6");
  EXPECT_EQ(gMillingTools[1].diameter, 6);
  // The path carries the spelling found on disk, not the letters of the magazine.
  EXPECT_EQ(gMillingTools[1].file, mill + "/F6.tol");
  EXPECT_EQ(gMillingTools[2], MillingToolRecord{});
  // Reading leaves the file as it was, missing place keys included.
  EXPECT_EQ(ReadWholeFile(magazine), byHand);
}

TEST_F(LegacyToolFilesTest, MagazineOfAnotherKindOrMissingChangesNothing) {
  gTurningTools[1].name = "bleibt";
  // The small t matters: the value is compared with regard to case, so this does not count as a
  // turning magazine.
  const std::string lower = folders.WriteFile("m.mgz", "[KindOfTool]\r\nToolType=turning\r\n");
  ReadToolMagazineFile(1, lower);
  EXPECT_EQ(gTurningTools[1].name, "bleibt");
  const std::string missing = Path("neu.mgz");
  ReadToolMagazineFile(1, missing);
  EXPECT_EQ(gTurningTools[1].name, "bleibt");
  EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace

namespace {

// What a window may take from a chosen file: only a readable file with a
// number of the kind; the readers alone would answer anything else with the
// fields as they were.
TEST_F(LegacyToolFilesTest, OnlyReadableFilesWithANumberOfTheKindFit) {
  struct Case {
    const char* what;
    std::string bytes;  // "" with folder: a folder of that name
    bool folder;
    ToolFileFit milling, turning;
  };
  // One number of the kind is enough to fit, and a name alone is not. Diameter speaks for a
  // milling tool, Drill for a turning tool. The garbage starts with a NUL, so its length of 9 is
  // given explicitly.
  const Case cases[] = {
      {"a milling tool", "[Tool]\r\nName=F6\r\nDiameter=6\r\nLength=50\r\n", false, ToolFileFit::Fits,
       ToolFileFit::WrongKind},
      {"a drill", "[Tool]\r\nName=B\r\nDrill=1\r\n", false, ToolFileFit::WrongKind, ToolFileFit::Fits},
      {"cut off after its first number", "[Tool]\r\nName=F6\r\nDiameter=6\r\nLeng", false, ToolFileFit::Fits,
       ToolFileFit::WrongKind},
      {"cut off before any number", "[Tool]\r\nNa", false, ToolFileFit::WrongKind, ToolFileFit::WrongKind},
      {"garbage", std::string("\x00\xFF\x1A[\r\n=\x80\n", 9) + std::string(300, '\xA7'), false,
       ToolFileFit::WrongKind, ToolFileFit::WrongKind},
      {"a folder", "", true, ToolFileFit::Unreadable, ToolFileFit::Unreadable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Path("Wz.tol");
    // All cases share one path, and a file or folder left by the case before would be in the way.
    std::filesystem::remove_all(path);
    if (c.folder) std::filesystem::create_directory(path);
    else folders.WriteFile("Wz.tol", c.bytes);
    EXPECT_EQ(CheckToolFile(path, 0), c.milling);
    EXPECT_EQ(CheckToolFile(path, 1), c.turning);
  }
  std::filesystem::remove_all(Path("Wz.tol"));
  int err = 0;
  EXPECT_EQ(CheckToolFile(Path("fehlt.tol"), 0, &err), ToolFileFit::Unreadable);
  EXPECT_EQ(err, ENOENT);
}

TEST_F(LegacyToolFilesTest, AFileWithoutTheRightToReadItDoesNotFit) {
  const std::string path = folders.WriteFile("F6.tol", "[Tool]\r\nName=F6\r\nDiameter=6\r\n");
  // Root may read a file whatever its mode bits say, so the check has to run without those rights
  // to see EACCES.
  RunUnprivileged({folders.root()}, [&] {
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    int err = 0;
    EXPECT_EQ(CheckToolFile(path, 0, &err), ToolFileFit::Unreadable);
    EXPECT_EQ(err, EACCES);
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
  });
}

}  // namespace
