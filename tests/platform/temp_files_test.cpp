// Temporary files name their owner, and the ones of ended copies are removed
// while everything else in the folder stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/file_system.h"
#include "platform/folders.h"
#include "support/test_folders.h"

namespace fs = std::filesystem;

namespace {

// The id of a process that has ended (and been reaped).
int64_t EndedPid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

std::string Touch(const std::string& folder, const std::string& name) {
  const std::string path = folder + "/" + name;
  std::ofstream(path, std::ios::binary) << "x";
  return path;
}

TEST(TempFileNameTest, OwnerIsReadOnlyFromOurOwnNames) {
  const struct {
    const char* name;
    int64_t pid;
  } cases[] = {
      {"talvo75-4711-CADa1B2c3.tmp", 4711},
      {".teil.cad.talvo75-4711-3.tmp", 4711},
      {"..cad.talvo75-9-12.tmp", 9},         // a hidden drawing ".cad"
      {"talvo75-4711-CADa1B2c3.txt", 0},     // not a temporary file
      {"CADa1B2c3.tmp", 0},                  // without owner
      {"talvo75--CAD123456.tmp", 0},         // without pid
      {"talvo75-47x1-CAD123456.tmp", 0},
      {"talvo75-4711-.tmp", 0},              // nothing after the pid
      {"talvo76-4711-CAD123456.tmp", 0},     // another program
      {".teil.cad.4711-3.tmp", 0},           // older save files name no program
      {".teil.cad.talvo75-4711-.tmp", 0},
      {".teil.cad.talvo75-4711-3x.tmp", 0},
      {".talvo75-4711-3.tmp", 0},            // no file name before it
      {"teil.cad.talvo75-4711-3.tmp", 0},    // save files are hidden
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(OwnerOfTempFileName(c.name), c.pid) << c.name;
}

TEST(TempFileNameTest, NewFilesCarryThisProcess) {
  TestFolders folders;
  std::string path;
  ASSERT_TRUE(CreateUniqueFile(folders.temp(), "CAD", path));
  EXPECT_EQ(OwnerOfTempFileName(fs::path(path).filename().string()), ::getpid()) << path;

  const std::string target = folders.WriteFile("data/teil.cad", "alt");
  SafeFileWriter w;
  ASSERT_TRUE(w.Open(target));
  std::vector<std::string> hidden;
  for (const auto& e : fs::directory_iterator(folders.root() + "/data"))
    if (e.path().filename().string()[0] == '.') hidden.push_back(e.path().filename().string());
  ASSERT_EQ(hidden.size(), 1u);
  EXPECT_EQ(OwnerOfTempFileName(hidden[0]), ::getpid()) << hidden[0];
  EXPECT_EQ(hidden[0].rfind(".teil.cad.", 0), 0u);
}

TEST(TempFileNameTest, ProcessRunningTellsEndedFromLive) {
  EXPECT_TRUE(ProcessRunning(::getpid()));
  EXPECT_TRUE(ProcessRunning(1)) << "another user's process counts as running";
  EXPECT_FALSE(ProcessRunning(EndedPid()));
  // Ended but not yet waited for: it still answers kill(), yet runs no more.
  const pid_t zombie = ::fork();
  if (zombie == 0) ::_exit(0);
  ASSERT_GT(zombie, 0);
  siginfo_t info{};
  ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(zombie), &info, WEXITED | WNOWAIT), 0);  // ended, left waitable
  EXPECT_EQ(::kill(zombie, 0), 0) << "not waited for yet";
  EXPECT_FALSE(ProcessRunning(zombie));
  ::waitpid(zombie, nullptr, 0);
  EXPECT_FALSE(ProcessRunning(0));
  EXPECT_FALSE(ProcessRunning(-5));
}

TEST(StaleTempFilesTest, OnlyOurFilesOfEndedCopiesAreRemoved) {
  TestFolders folders;
  const std::string dir = folders.temp();
  const std::string dead = std::to_string(EndedPid());
  const std::string live = std::to_string(::getpid());
  const std::string deadStore = Touch(dir, "talvo75-" + dead + "-CADx1y2z3.tmp");
  const std::string deadSave = Touch(dir, ".teil.cad.talvo75-" + dead + "-1.tmp");
  const std::vector<std::string> kept = {
      Touch(dir, "talvo75-" + live + "-CADa1b2c3.tmp"),   // this copy's own
      Touch(dir, ".teil.cad.talvo75-" + live + "-2.tmp"),
      Touch(dir, "CADq1w2e3.tmp"),                       // foreign or older names
      Touch(dir, "fremd-" + dead + ".tmp"),
      Touch(dir, "talvo75-" + dead + "-CADx1y2z3.txt"),
  };
  // A folder named like ours, and a file below the folder, stay.
  fs::create_directories(dir + "/talvo75-" + dead + "-CADdir.tmp");
  fs::create_directories(dir + "/sub");
  const std::string below = Touch(dir + "/sub", "talvo75-" + dead + "-CADb1b2b3.tmp");
  // Links are left alone, and so is what they point to.
  const std::string pointed = Touch(folders.root(), "ziel.cad");
  fs::create_symlink(pointed, dir + "/talvo75-" + dead + "-CADlnk.tmp");

  EXPECT_EQ(RemoveStaleTempFiles(dir), 2);
  EXPECT_FALSE(fs::exists(deadStore));
  EXPECT_FALSE(fs::exists(deadSave));
  for (const std::string& path : kept) EXPECT_TRUE(fs::exists(path)) << path;
  EXPECT_TRUE(fs::is_directory(dir + "/talvo75-" + dead + "-CADdir.tmp"));
  EXPECT_TRUE(fs::exists(below));
  EXPECT_TRUE(fs::exists(pointed));
  EXPECT_EQ(RemoveStaleTempFiles(folders.root() + "/fehlt"), 0);
}

TEST(StaleTempFilesTest, PrivateExchangeFoldersOfEndedCopiesGoWithTheirFiles) {
  TestFolders folders;
  const std::string dir = folders.temp();
  const std::string dead = dir + "/talvo75-" + std::to_string(EndedPid()) + "-CADLIBa1b2c3.tmp";
  const std::string live = dir + "/talvo75-" + std::to_string(::getpid()) + "-CADLIBd4e5f6.tmp";
  fs::create_directories(dead);
  fs::create_directories(live);
  Touch(dead, "CAD0.tmp");
  Touch(dead, "CAD1.cad");
  const std::string own = Touch(live, "CAD0.tmp");
  EXPECT_EQ(RemoveStaleTempFiles(dir), 1);
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_TRUE(fs::exists(own));
}

TEST(StaleTempFilesTest, FilesOfAnotherUserStay) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  TestFolders folders;
  const std::string path = Touch(folders.temp(), "talvo75-" + std::to_string(EndedPid()) + "-CADo1o2o3.tmp");
  ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  EXPECT_EQ(RemoveStaleTempFiles(folders.temp()), 0);
  EXPECT_TRUE(fs::exists(path));
}

TEST(StaleTempFilesTest, SavingRemovesWhatAKilledSaveLeftBesideTheFile) {
  TestFolders folders;
  const std::string target = folders.WriteFile("data/teil.cad", "alt");
  const std::string data = folders.root() + "/data";
  const std::string killed = Touch(data, ".teil.cad.talvo75-" + std::to_string(EndedPid()) + "-7.tmp");
  const std::string running = Touch(data, ".teil.cad.talvo75-1-7.tmp");  // pid 1 always runs
  const std::string other = Touch(data, "anderes.cad");
  ASSERT_TRUE(ReplaceFileContents(target, "neu"));
  EXPECT_EQ(ReadWholeFile(target), "neu");
  EXPECT_FALSE(fs::exists(killed));
  EXPECT_TRUE(fs::exists(running));
  EXPECT_TRUE(fs::exists(other));
}

}  // namespace

namespace {

// Sets an environment variable for one scope ("" unsets it).
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old, had_ = true;
    if (value.empty()) unsetenv(name);
    else setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (had_) setenv(name_, saved_.c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::string saved_;
  bool had_ = false;
};

}  // namespace

// Scratch files go to the runtime folder only when it is a writable tmpfs
// folder; everything else falls back to the temporary folder.
TEST(ScratchFolderTest, RuntimeFolderOnlyWhenAWritableTmpfs) {
  const std::string shm = "/dev/shm";
  if (!IsWritableTmpfsFolder(shm)) GTEST_SKIP() << "no writable tmpfs at /dev/shm";
  TestFolders folders;
  const std::string disk = folders.temp();
  if (IsWritableTmpfsFolder(disk)) GTEST_SKIP() << "the temporary folder is a tmpfs here";
  std::string runtime = shm + "/zarn-scratch-XXXXXX";
  ASSERT_NE(::mkdtemp(runtime.data()), nullptr);
  const std::string file = Touch(runtime, "plain");
  struct Case {
    const char* name;
    std::string value;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"unset", "", disk},
      {"missing folder", runtime + "/none", disk},
      {"a file", file, disk},
      {"a folder on a disk", disk, disk},
      {"a tmpfs folder", runtime, runtime},
      {"a tmpfs folder with a slash", runtime + "/", runtime},
  };
  for (const Case& c : cases) {
    ScopedEnv env("XDG_RUNTIME_DIR", c.value);
    EXPECT_EQ(GetScratchFolder(), c.expected) << c.name;
  }
  if (::geteuid() != 0) {
    // Not writable: the temporary folder (root writes everywhere).
    ::chmod(runtime.c_str(), 0500);
    ScopedEnv env("XDG_RUNTIME_DIR", runtime);
    EXPECT_EQ(GetScratchFolder(), disk);
    ::chmod(runtime.c_str(), 0700);
  }
  fs::remove_all(runtime);
}
