// Path, temporary-file, folder and disk-space helpers on real folders.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <unistd.h>

#include "core/path_helpers.h"
#include "core/state.h"
#include "platform/system_figures.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"

namespace fs = std::filesystem;

namespace {

TEST(PathHelpersTest, NameParts) {
  struct Case {
    const char* in;
    const char* stripped;   // StripFileExtension
    const char* namePart;   // GetFileNamePart
    const char* trailing;   // AddTrailingBackslash
  };
  const Case cases[] = {
      {"Teil.cad", "Teil", "Teil.cad", "Teil.cad/"},
      {".cad", "", ".cad", ".cad/"},
      {"Teil", "Teil", "Teil", "Teil/"},
      {"Teil.alt.cad", "Teil.alt", "Teil.alt.cad", "Teil.alt.cad/"},
      {"/a.b/Teil", "/a", "Teil", "/a.b/Teil/"},  // the dot of a folder counts too
      {"/x/Teil.cad", "/x/Teil", "Teil.cad", "/x/Teil.cad/"},
      {"/x/", "/x/", "", "/x/"},
      {"C:Teil.cad", "C:Teil", "C:Teil.cad", "C:Teil.cad/"},  // only "/" separates
      {"", "", "", "/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(StripFileExtension(c.in), c.stripped);
    EXPECT_EQ(GetFileNamePart(c.in), c.namePart);
    EXPECT_EQ(AddTrailingBackslash(c.in), c.trailing);
  }
}

TEST(PathHelpersTest, DoesFileExistSeesHiddenFilesButNoFolders) {
  TestFolders folders;
  const std::string hidden = folders.WriteFile("program/.versteckt.ini", "");
  fs::create_directories(folders.program() + "/Ordner");
  EXPECT_EQ(DoesFileExist(hidden), -1);
  EXPECT_EQ(DoesFileExist(folders.program() + "/Ordner"), 0);
  EXPECT_EQ(DoesFileExist(folders.program() + "/fehlt.cad"), 0);
  EXPECT_EQ(DoesFileExist(hidden + "/"), 0);
  EXPECT_EQ(DoesFileExist(""), 0);
}

TEST(PathHelpersTest, MakeTempFileNameCreatesNewEmptyFiles) {
  TestFolders folders;
  const std::string a = MakeTempFileName();
  const std::string b = MakeTempFileName();
  EXPECT_NE(a, b);
  for (const std::string& p : {a, b}) {
    SCOPED_TRACE(p);
    EXPECT_EQ(p.rfind(folders.temp() + "/talvo75-" + std::to_string(::getpid()) + "-CAD", 0), 0u);
    EXPECT_TRUE(fs::is_regular_file(p));
    EXPECT_EQ(fs::file_size(p), 0u);
  }
  EXPECT_EQ(folders.TempFileCount(), 2);

  // A temporary folder that is gone gives no name rather than a file elsewhere.
  fs::remove_all(folders.temp());
  EXPECT_EQ(MakeTempFileName(), "");
}

TEST(PathHelpersTest, SettingsPathsLieInTheSettingsFolders) {
  TestFolders folders;
  ResetCoreState();
  InitSettingsFilePaths();
  EXPECT_EQ(gUserIniPath, folders.user() + "/zarn/zarn75/talvouser.ini");
  EXPECT_EQ(gCommonIniPath, folders.common() + "/zarn/zarn75/FENTRO_Zudida.ini");
  EXPECT_EQ(gHelpFolder, folders.program() + "/Hilfe/");
  EXPECT_TRUE(fs::is_directory(folders.user() + "/zarn/zarn75"));
  EXPECT_TRUE(fs::is_directory(folders.common() + "/zarn/zarn75"));
  EXPECT_FALSE(fs::exists(gUserIniPath));  // the first write creates the files
  ResetCoreState();
}

TEST(PathHelpersTest, SpecialFoldersAndCreateFolderPath) {
  TestFolders folders;
  EXPECT_EQ(GetSpecialFolderPath(kFolderUserAppData, 0, 0), folders.user());
  EXPECT_EQ(GetSpecialFolderPath(kFolderCommonAppData, 0, 0), folders.common());
  EXPECT_EQ(GetSpecialFolderPath(12345, -1, -1), "");

  EXPECT_EQ(CreateFolderPath("  " + folders.root() + "/a/b/c  "), -1);  // trimmed, every level made
  EXPECT_TRUE(fs::is_directory(folders.root() + "/a/b/c"));
  EXPECT_EQ(CreateFolderPath(folders.root() + "/a/b/c/"), -1);  // already there
  const std::string file = folders.WriteFile("datei", "x");
  EXPECT_EQ(CreateFolderPath(file + "/unter"), 0);
}

TEST(PathHelpersTest, CollapseBlanksCountWords) {
  struct Case {
    const char* in;
    const char* out;
    int16_t words;
  };
  const Case cases[] = {
      {"  a   b  ", "a b", 2},
      {"a\tb", "a b", 2},
      {"a \t  b", "a b", 2},  // a mixed run is one blank
      {"   ", "", 0},
      {"", "", 0},
      {"a\t", "a ", 2},       // tabs are not trimmed: a trailing one counts a word
      {"1 2 3 4 5 6", "1 2 3 4 5 6", 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.in)));
    std::string text = c.in;
    EXPECT_EQ(CollapseBlanksCountWords(text), c.words);
    EXPECT_EQ(text, c.out);
  }
}

TEST(PathHelpersTest, SplitWordsToArray) {
  struct Case {
    const char* text;
    std::vector<std::string> before, after;
  };
  const Case cases[] = {
      {"a b c", {"", ""}, {"a", "b c"}},                         // the last element takes the rest
      {"a", {"x", "y", "z", "w"}, {"a", "y", "z", "w"}},         // elements behind the stop are kept
      {"a b", {"x", "y", "z"}, {"a", "b", "z"}},
      {"  a   b ", {"x", "y"}, {"a", "b"}},
      {"", {"x", "y"}, {"", "y"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> words = c.before;
    SplitWordsToArray(c.text, words);
    EXPECT_EQ(words, c.after);
  }
}

class DriveFreeBytesTest : public ::testing::Test {
 protected:
  void TearDown() override { ResetSystemFigures(); }
  void Figures(int32_t bytesPerCluster, int32_t freeClusters, bool ok = true) {
    CurrentSystemFigures().diskAllocation = [=, this](const std::string& path, DiskAllocation& a) {
      askedFor = path;
      a.bytesPerCluster = bytesPerCluster;
      a.freeClusters = freeClusters;
      return ok;
    };
  }

  TestFolders folders;
  RecordingUi ui;
  std::string askedFor;
};

TEST_F(DriveFreeBytesTest, FreeClustersPlusTheOldFileUpToTheLimit) {
  const std::string target = folders.program() + "/Teil.cad";
  struct Case {
    int32_t bytesPerCluster, freeClusters;
    size_t existing;  // bytes of a file already at the path, 0 for none
    int32_t expected;
  };
  const Case cases[] = {
      {4096, 100, 0, 409600},
      {4096, 100, 10000, 4096 * 103},          // its 3 clusters are freed by the overwrite
      {4096, INT32_MAX, 0, 2147479552},        // largest whole number of clusters
      {512, 4194303, 1, 2147483136},           // limit reached by the file's cluster
      {1, INT32_MAX, 0, INT32_MAX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    fs::remove(target);
    if (c.existing) folders.WriteFile("program/Teil.cad", std::string(c.existing, 'x'));
    Figures(c.bytesPerCluster, c.freeClusters);
    EXPECT_EQ(GetDriveFreeBytes(target), c.expected);
  }
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(DriveFreeBytesTest, AsksTheNearestExistingFolder) {
  Figures(4096, 1);
  EXPECT_EQ(GetDriveFreeBytes(folders.program()), 4096);
  EXPECT_EQ(askedFor, folders.program());
  EXPECT_EQ(GetDriveFreeBytes(folders.program() + "/neu/tiefer/Teil.cad"), 4096);
  EXPECT_EQ(askedFor, folders.program());
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(DriveFreeBytesTest, UnknownFiguresShowTheErrorAndGiveZero) {
  Figures(0, 0, false);
  EXPECT_EQ(GetDriveFreeBytes(folders.program() + "/Teil.cad"), 0);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].flags, kMbIconExclamation);
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
  EXPECT_NE(ui.boxes[0].prompt.find("71"), std::string::npos);
}

}  // namespace
