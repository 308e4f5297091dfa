// The single-copy check when its folders can't be written: a lock that can't
// be created is no running copy.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "startup/ui/single_instance.h"
#include "support/test_folders.h"
#include "support/unprivileged.h"

namespace fs = std::filesystem;

namespace {

class SingleInstanceFolderTest : public ::testing::Test {
 protected:
  SingleInstanceFolderTest() {
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    hadRuntime_ = saved != nullptr;
    if (hadRuntime_) savedRuntime_ = saved;
    fs::create_directories(runtime());
    setenv("XDG_RUNTIME_DIR", runtime().c_str(), 1);
  }
  ~SingleInstanceFolderTest() override {
    if (hadRuntime_) setenv("XDG_RUNTIME_DIR", savedRuntime_.c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");
  }

  std::string runtime() const { return folders.root() + "/run"; }
  std::string ownFolder() const { return folders.temp() + "/talvo75-" + std::to_string(::getuid()); }
  static std::string LockOf(const SingleInstance& s) { return QFile::encodeName(s.LockPath()).toStdString(); }

  TestFolders folders;

 private:
  std::string savedRuntime_;
  bool hadRuntime_ = false;
};

TEST_F(SingleInstanceFolderTest, WritableRuntimeFolderHoldsTheLock) {
  SingleInstance first("talvo75-folders");
  ASSERT_FALSE(first.AnotherCopyRunning());
  EXPECT_EQ(LockOf(first), runtime() + "/talvo75-folders.lock");
  EXPECT_TRUE(fs::exists(runtime() + "/talvo75-folders.lock"));
  SingleInstance second("talvo75-folders");
  EXPECT_TRUE(second.AnotherCopyRunning());
}

TEST_F(SingleInstanceFolderTest, ReadOnlyRuntimeFolderFallsBackToTheOwnFolder) {
  if (!RunUnprivileged({folders.root()}, [&] {
        ASSERT_EQ(::chmod(runtime().c_str(), 0555), 0);
        {
          SingleInstance first("talvo75-folders");
          EXPECT_FALSE(first.AnotherCopyRunning()) << "no other copy runs";
          EXPECT_FALSE(first.Unguarded());
          EXPECT_EQ(LockOf(first), ownFolder() + "/talvo75-folders.lock");
          // A later copy meets the same refusal and finds the first one's lock.
          SingleInstance second("talvo75-folders");
          EXPECT_TRUE(second.AnotherCopyRunning());
        }
        ::chmod(runtime().c_str(), 0755);
      }))
    return;
}

TEST_F(SingleInstanceFolderTest, NoWritableFolderStartsUnguardedAndSaysSoOnce) {
  if (!RunUnprivileged({folders.root()}, [&] {
        ASSERT_EQ(::chmod(runtime().c_str(), 0555), 0);
        ASSERT_EQ(::chmod(folders.temp().c_str(), 0555), 0);
        ::testing::internal::CaptureStderr();
        SingleInstance first("talvo75-folders");
        const bool running = first.AnotherCopyRunning();
        const bool again = first.AnotherCopyRunning();
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(running);
        EXPECT_FALSE(again);
        EXPECT_TRUE(first.Unguarded());
        EXPECT_NE(said.find("ohne Schutz vor einer zweiten Programmkopie"), std::string::npos) << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
        ::chmod(runtime().c_str(), 0755);
        ::chmod(folders.temp().c_str(), 0755);
      }))
    return;
}

}  // namespace
