// A settings file cut short (a full disk, a crash during a save) on the
// start's road: the start names it in its one message, keeps the file as it
// was beside it before anything is written, completes it without taking the
// part of a line the cut left, and a check that must leave the user's files
// alone reads them as a start does and writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/path_helpers.h"
#include "core/paths_state.h"
#include "platform/ini_file.h"
#include "settings_fixture.h"
#include "startup/settings/settings_files.h"
#include "startup/state.h"

namespace fs = std::filesystem;

namespace {

// The keys of a file by section, as its lines name them; every other line
// that is not blank or a section header is a stray one.
struct FileKeys {
  std::map<std::string, std::set<std::string>> keys;
  std::vector<std::string> stray;
};

FileKeys KeysOf(const std::string& bytes) {
  FileKeys out;
  std::istringstream in(bytes);
  std::string line, section;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line.front() == '[') {
      section = line;
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string::npos) out.stray.push_back(line);
    else out.keys[section].insert(line.substr(0, eq));
  }
  return out;
}

// The keys of want that have is lacks, and those it has beyond them.
std::string KeysApart(const FileKeys& is, const FileKeys& want) {
  std::string out;
  for (const auto& [section, keys] : want.keys)
    for (const std::string& k : keys)
      if (!is.keys.count(section) || !is.keys.at(section).count(k)) out += " lacks " + section + " " + k + ";";
  for (const auto& [section, keys] : is.keys)
    for (const std::string& k : keys)
      if (!want.keys.count(section) || !want.keys.at(section).count(k)) out += " more " + section + " " + k + ";";
  return out;
}

class TornSettingsTest : public SettingsTest {
 protected:
  // Both files complete, then values a user set in the common file: one in
  // its first part, three in its second.
  void SetUp() override {
    CompleteFiles();
    SetKeyIn(gCommonIniPath, "Simulation", "OpenGL", "150");
    SetKeyIn(gCommonIniPath, "ToolChanger", "ToolLength 5", "4321");
    SetKeyIn(gCommonIniPath, "ToolChanger", "UPosFor", "5100");
    SetKeyIn(gCommonIniPath, "Labels", "Relais1Text", "Kuehlung");
    whole = CommonBytes();
  }

  void WriteCommon(const std::string& bytes) {
    folders.WriteFile(fs::relative(gCommonIniPath, folders.root()).string(), bytes);
  }

  // The start's one box, "" when it showed none.
  std::string StartAndTheBox() {
    ResetAll();
    ui.boxes.clear();
    LoadStartupSettings();
    EXPECT_LE(ui.boxes.size(), 1u);
    const std::string box = ui.boxes.empty() ? "" : ui.boxes[0].prompt;
    ui.boxes.clear();
    return box;
  }

  // The first n bytes of the whole file, n where the text after starts.
  std::string CutBefore(const std::string& after) const {
    const size_t at = whole.find(after);
    EXPECT_NE(at, std::string::npos) << after;
    return whole.substr(0, at);
  }

  std::string whole;
};

TEST_F(TornSettingsTest, ATornFileIsNamedKeptAsItWasAndCompletedWithoutTheCutLine) {
  struct Case {
    const char* what;
    std::string torn;
    const char* toolLength5;  // what the start then holds
  };
  const Case cases[] = {
      {"half of its bytes", whole.substr(0, whole.size() / 2), "0"},
      {"inside a number", CutBefore("21\r\nToolLength 6"), "0"},
      {"inside a key name", CutBefore("U= 3 0\r\nEndSwitchC"), "0"},
      {"at a line end", CutBefore("ToolLength 6"), "4321"},
  };
  // The start completes every key it reads; those only a save writes come
  // with the next save.
  FileKeys expected = KeysOf(whole);
  expected.keys.erase("[C-Axis]");
  expected.keys.erase("[Operating Times]");
  expected.keys["[Advanced]"].erase("VerifyValue");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(gCommonIniPath + ".bak");
    WriteCommon(c.torn);

    const std::string box = StartAndTheBox();
    const std::string copy = gCommonIniPath + ".bak";
    EXPECT_NE(box.find("Datei " + gCommonIniPath + " (unvollständig"), std::string::npos) << box;
    EXPECT_NE(box.find(copy), std::string::npos) << box;
    EXPECT_EQ(box.find(gUserIniPath), std::string::npos) << "the whole per-user file named\n" << box;
    // The file as it was, byte for byte.
    EXPECT_TRUE(ReadWholeFile(copy) == c.torn) << "the copy is not the torn file";

    // Completed: every key of the whole file again, no piece of a line.
    FileKeys now = KeysOf(CommonBytes());
    now.keys.erase("[C-Axis]");
    now.keys.erase("[Operating Times]");
    now.keys["[Advanced]"].erase("VerifyValue");
    EXPECT_EQ(KeysApart(now, expected), "");
    EXPECT_TRUE(now.stray.empty()) << now.stray.front();
    EXPECT_EQ(KeyIn(gCommonIniPath, "Simulation", "OpenGL"), "150");
    EXPECT_EQ(gFileSettings.simulation.glSimSpeedSlider, 150);
    EXPECT_EQ(KeyIn(gCommonIniPath, "ToolChanger", "ToolLength 5"), c.toolLength5);
    EXPECT_EQ(KeyIn(gCommonIniPath, "ToolChanger", "UPosFor"), "5000");
    EXPECT_EQ(KeyIn(gCommonIniPath, "Labels", "Relais1Text"), "");

    // Whole now: the next start says nothing and keeps no further copy.
    EXPECT_EQ(StartAndTheBox(), "");
    EXPECT_FALSE(fs::exists(gCommonIniPath + ".bak2"));
  }
}

// A few keys written by hand (the file does not begin as the program writes
// it) are completed without a word, as the start completes any missing key.
TEST_F(TornSettingsTest, AFileOfAFewKeysWrittenByHandIsCompletedWithoutAWord) {
  WriteCommon("[Miscellaneous]\r\nSpooler= -1\r\n");
  EXPECT_EQ(StartAndTheBox(), "");
  EXPECT_FALSE(fs::exists(gCommonIniPath + ".bak"));
  EXPECT_EQ(KeyIn(gCommonIniPath, "Miscellaneous", "Spooler"), "-1");
  EXPECT_TRUE(HasKey(gCommonIniPath, "ToolChanger", "UPosFor"));
}

TEST_F(TornSettingsTest, ASecondTornFileNeverOverwritesTheFirstCopy) {
  const std::string first = whole.substr(0, whole.size() / 2), second = whole.substr(0, whole.size() / 3);
  WriteCommon(first);
  StartAndTheBox();
  WriteCommon(second);
  const std::string box = StartAndTheBox();
  EXPECT_NE(box.find(gCommonIniPath + ".bak2"), std::string::npos) << box;
  EXPECT_TRUE(ReadWholeFile(gCommonIniPath + ".bak") == first);
  EXPECT_TRUE(ReadWholeFile(gCommonIniPath + ".bak2") == second);
}

TEST_F(TornSettingsTest, UnderAWriteHoldTheStartNamesTheTornFileAndWritesNothing) {
  const std::string torn = CutBefore("21\r\nToolLength 6");
  WriteCommon(torn);
  const std::string user = UserBytes();
  const int64_t writesBefore = IniFileWriteCount();
  {
    ProfileWriteHold hold;
    const std::string box = StartAndTheBox();
    EXPECT_NE(box.find("Datei " + gCommonIniPath + " (unvollständig"), std::string::npos) << box;
    // What a window or the recent-file list saves is not written either.
    gFileSettings.simulation.glSimSpeedSlider = 77;
    SaveAllSettings();
  }
  EXPECT_EQ(IniFileWriteCount(), writesBefore);
  EXPECT_TRUE(CommonBytes() == torn) << "the torn file was rewritten";
  EXPECT_TRUE(UserBytes() == user) << "the per-user file was rewritten";
  EXPECT_FALSE(fs::exists(gCommonIniPath + ".bak"));
  // The hold ends with its scope: the next start keeps and completes the file.
  EXPECT_NE(StartAndTheBox().find(gCommonIniPath + ".bak"), std::string::npos);
}

}  // namespace
