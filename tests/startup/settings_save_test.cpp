// A settings save that can't write its files says so, names the file and the
// system's reason, keeps the old files and tells its caller.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "core/services/ui_services.h"
#include "core/state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "settings_fixture.h"
#include "startup/settings/settings_files.h"
#include "support/unprivileged.h"

namespace fs = std::filesystem;

namespace {

class SettingsSaveTest : public SettingsTest {
 protected:
  // Both files complete, then the per-user file cut down to one comment, so a
  // save must write it again.
  void FilesWithAnOldUserFile() {
    CompleteFiles();
    folders.WriteFile(fs::relative(gUserIniPath, folders.root()).string(), kOldUserFile);
    commonBefore = CommonBytes();
  }
  // The boxes of a failed save, one per file, then no box left for the fixture.
  void ExpectFailureBoxes(const std::vector<std::pair<std::string, int>>& files) {
    ASSERT_EQ(ui.boxes.size(), files.size());
    for (size_t i = 0; i < files.size(); ++i) {
      EXPECT_EQ(ui.boxes[i].prompt,
                FormatResText2(texts::kSettingsNotSaved, files[i].first, std::strerror(files[i].second)));
      EXPECT_EQ(ui.boxes[i].flags, kMbOk | kMbIconExclamation);
      EXPECT_EQ(ui.boxes[i].title, LoadResText(texts::kSettingsNotSavedTitle));
    }
    ui.boxes.clear();
  }
  static int HiddenFilesIn(const std::string& folder) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(folder)) n += e.path().filename().string()[0] == '.';
    return n;
  }

  static constexpr const char* kOldUserFile = "; alt\r\n";
  std::string commonBefore;
};

TEST_F(SettingsSaveTest, ReadOnlySettingsFolderIsReportedAndKeepsTheOldFile) {
  FilesWithAnOldUserFile();
  const std::string userFolder = fs::path(gUserIniPath).parent_path().string();
  if (!RunUnprivileged({folders.root()}, [&] {
        ASSERT_EQ(::chmod(userFolder.c_str(), 0555), 0);
        EXPECT_FALSE(SaveAllSettings());
        ExpectFailureBoxes({{gUserIniPath, EACCES}});
        EXPECT_EQ(UserBytes(), kOldUserFile);
        EXPECT_EQ(HiddenFilesIn(userFolder), 0);
        ::chmod(userFolder.c_str(), 0755);
        // Once the folder can be written again the save goes through.
        EXPECT_TRUE(SaveAllSettings());
        EXPECT_TRUE(ui.boxes.empty());
        EXPECT_NE(UserBytes(), kOldUserFile);
      }))
    return;
}

TEST_F(SettingsSaveTest, FullDiskIsReportedAndKeepsBothOldFiles) {
  FilesWithAnOldUserFile();
  // Files may not grow beyond a few bytes: every write fails as on a full disk.
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 16;
  setrlimit(RLIMIT_FSIZE, &small);
  const bool ok = SaveAllSettings();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);

  EXPECT_FALSE(ok);
  ExpectFailureBoxes({{gCommonIniPath, EFBIG}, {gUserIniPath, EFBIG}});
  EXPECT_EQ(UserBytes(), kOldUserFile);
  EXPECT_EQ(CommonBytes(), commonBefore);
  EXPECT_EQ(HiddenFilesIn(fs::path(gUserIniPath).parent_path().string()), 0);
}

TEST_F(SettingsSaveTest, SaveIntoAMissingFolderIsReported) {
  SetSettingsDefaults();
  const std::string userFolder = fs::path(gUserIniPath).parent_path().string();
  fs::remove_all(userFolder);
  EXPECT_FALSE(SaveAllSettings());
  ExpectFailureBoxes({{gUserIniPath, ENOENT}});
  EXPECT_TRUE(fs::exists(gCommonIniPath)) << "the other file is still written";
}

TEST_F(SettingsSaveTest, SuccessfulSaveSaysNothing) {
  FilesWithAnOldUserFile();
  EXPECT_TRUE(SaveAllSettings());
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_NE(UserBytes(), kOldUserFile);
}

// Saves that fail for the same reason say so once: a full disk through a run
// of saves (every window's "Speichern", the exit) gives one box per file;
// another reason is told again, and a file written in between forgets its
// reason, so its next failure is told. Each save still reports its failure.
TEST_F(SettingsSaveTest, EachFileAndReasonIsToldOnceARun) {
  FilesWithAnOldUserFile();
  const std::string userFolder = fs::path(gUserIniPath).parent_path().string();
  struct Step {
    const char* what;
    bool fullDisk;
    std::function<void()> before;
    bool saves;
    std::vector<std::pair<std::string, int>> told;
  };
  const std::vector<Step> steps = {
      {"a full disk", true, [] {}, false, {{gCommonIniPath, EFBIG}, {gUserIniPath, EFBIG}}},
      {"the disk still full", true, [] {}, false, {}},
      {"and again", true, [] {}, false, {}},
      {"room again, the per-user folder gone", false, [&] { fs::remove_all(userFolder); }, false,
       {{gUserIniPath, ENOENT}}},
      {"the folder still gone", false, [] {}, false, {}},
      {"the disk full again: the common file was written meanwhile", true, [] {}, false, {{gCommonIniPath, EFBIG}}},
      {"room and the folder back", false, [&] { fs::create_directories(userFolder); }, true, {}},
      {"the disk full again: both were written", true, [] {}, false, {{gCommonIniPath, EFBIG}, {gUserIniPath, EFBIG}}},
  };
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.before();
    // Something new for both files at every save.
    gFileSettings.operatingTimes.machiningTime += 1;
    gFileSettings.colors.layerColors[1] ^= 1;
    // Files may not grow beyond a few bytes: every write fails as on a full disk.
    rlimit limit = saved;
    if (step.fullDisk) limit.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &limit);
    const bool ok = SaveAllSettings();
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(ok, step.saves);
    ExpectFailureBoxes(step.told);
  }
  std::signal(SIGXFSZ, previous);
}

}  // namespace
