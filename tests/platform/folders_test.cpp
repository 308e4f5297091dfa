// The user's documents folder: the environment, the user's user-dirs.dirs,
// ~/Documents, and the home folder when none of them is there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/folders.h"
#include "support/test_folders.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable (or removes it for nullptr) for one test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* v = std::getenv(name)) {
      had_ = true;
      saved_ = v;
    }
    if (value) setenv(name, value, 1);
    else unsetenv(name);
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

TEST(DocumentsFolder, FromTheEnvironmentTheUserDirsOrTheHomeFolder) {
  TestFolders folders;
  const std::string home = folders.root() + "/home";
  const std::string config = folders.root() + "/config";
  fs::create_directories(home);
  fs::create_directories(config);
  ScopedEnv homeEnv("HOME", home.c_str());
  ScopedEnv configEnv("XDG_CONFIG_HOME", config.c_str());
  ScopedEnv documentsEnv("XDG_DOCUMENTS_DIR", nullptr);

  // Nothing named and no ~/Documents: the home folder.
  EXPECT_EQ(GetUserDocumentsFolder(), home);
  fs::create_directories(home + "/Documents");
  EXPECT_EQ(GetUserDocumentsFolder(), home + "/Documents");

  // The folder the user's user-dirs.dirs names, with $HOME, once it is there.
  std::ofstream(config + "/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                            << "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                                            << "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
  EXPECT_EQ(GetUserDocumentsFolder(), home);
  fs::create_directories(home + "/Dokumente");
  EXPECT_EQ(GetUserDocumentsFolder(), home + "/Dokumente");

  // The environment comes first.
  {
    fs::create_directories(folders.documents());
    ScopedEnv named("XDG_DOCUMENTS_DIR", folders.documents().c_str());
    EXPECT_EQ(GetUserDocumentsFolder(), folders.documents());
  }
}

// The settings' base folders: the program's own override first, then the XDG
// base folders, and without either the XDG defaults under the home folder
// ($HOME/.local/share for data, $HOME/.config for configuration), as an
// installed program finds them on a desktop that sets none of them.
TEST(SettingsBaseFolders, TheOverrideTheXdgFolderOrItsDefaultUnderHome) {
  struct Case {
    const char* name;
    const char* override_;
    const char* xdg;
    const char* common;
    const char* user;
  };
  const Case cases[] = {
      {"nothing set", nullptr, nullptr, "/home/anna/.local/share", "/home/anna/.config"},
      {"empty values count as not set", "", "", "/home/anna/.local/share", "/home/anna/.config"},
      {"the XDG folder", nullptr, "/srv/xdg/", "/srv/xdg", "/srv/xdg"},
      {"the override before the XDG folder", "/opt/zarn/", "/srv/xdg", "/opt/zarn", "/opt/zarn"},
  };
  ScopedEnv home("HOME", "/home/anna/");
  for (const Case& c : cases) {
    ScopedEnv commonOverride("ZARN_COMMON_DIR", c.override_);
    ScopedEnv userOverride("ZARN_USER_DIR", c.override_);
    ScopedEnv data("XDG_DATA_HOME", c.xdg);
    ScopedEnv config("XDG_CONFIG_HOME", c.xdg);
    EXPECT_EQ(GetCommonDataBaseFolder(), c.common) << c.name;
    EXPECT_EQ(GetUserDataBaseFolder(), c.user) << c.name;
  }
}

}  // namespace
