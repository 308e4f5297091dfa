// Temporary folder tree of a test.
#include "support/test_folders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

#include "platform/folders.h"
#include "support/build_paths.h"

namespace fs = std::filesystem;

namespace {

// Gives a test its own folder tree and points environment variables and the program folder
// override into it for the object's lifetime. Each variable is saved with a flag telling whether
// it was set, so that an unset one is removed again instead of left empty. The environment belongs
// to the whole process, so trees alive together must be destroyed in reverse order.
void SaveEnv(const char* name, std::string& saved, bool& had) {
  const char* v = std::getenv(name);
  had = v != nullptr;
  if (had) saved = v;
}

void RestoreEnv(const char* name, const std::string& saved, bool had) {
  if (had) setenv(name, saved.c_str(), 1);
  else unsetenv(name);
}

}  // namespace

TestFolders::TestFolders() {
  // This must run before TMPDIR is changed below, since temp_directory_path reads it. mkdtemp then
  // replaces the X's in place.
  std::string pattern = (fs::temp_directory_path() / "zarn-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  for (const auto& sub : {program(), common(), user(), temp()}) fs::create_directories(sub);
  SaveEnv("ZARN_COMMON_DIR", savedCommon_, hadCommon_);
  SaveEnv("ZARN_USER_DIR", savedUser_, hadUser_);
  SaveEnv("TMPDIR", savedTmp_, hadTmp_);
  SaveEnv("XDG_DOCUMENTS_DIR", savedDocuments_, hadDocuments_);
  setenv("XDG_DOCUMENTS_DIR", documents().c_str(), 1);
  setenv("ZARN_COMMON_DIR", common().c_str(), 1);
  setenv("ZARN_USER_DIR", user().c_str(), 1);
  setenv("TMPDIR", temp().c_str(), 1);
  SetProgramFolderOverride(program());
}

TestFolders::~TestFolders() {
  SetProgramFolderOverride("");
  RestoreEnv("ZARN_COMMON_DIR", savedCommon_, hadCommon_);
  RestoreEnv("ZARN_USER_DIR", savedUser_, hadUser_);
  RestoreEnv("TMPDIR", savedTmp_, hadTmp_);
  RestoreEnv("XDG_DOCUMENTS_DIR", savedDocuments_, hadDocuments_);
  // With an error code a failed removal does not throw, which would end the process from a
  // destructor.
  std::error_code ec;
  fs::remove_all(root_, ec);
}

std::string TestFolders::WriteFile(const std::string& relative, const std::string& bytes) const {
  // A path with a leading slash would replace root_ instead of being appended to it.
  fs::path p = fs::path(root_) / relative;
  fs::create_directories(p.parent_path());
  // The unnamed stream closes at the end of this statement, so the bytes are written out before
  // the path is returned.
  std::ofstream(p, std::ios::binary) << bytes;
  return p.string();
}

void TestFolders::CopyProgramDataFile(const std::string& name) const {
  fs::copy_file(fs::path(TestBuiltProgramDir()) / name, fs::path(program()) / name,
                fs::copy_options::overwrite_existing);
}

void TestFolders::CopySourceResources(const std::string& folder) const {
  const fs::path target = fs::path(program()) / folder;
  fs::create_directories(target);
  for (const auto& e : fs::directory_iterator(fs::path(TestSourceDir()) / "resources" / folder)) {
    if (!e.is_regular_file() || e.path().filename().string().front() == '.') continue;
    // A file already in the target wins, unlike in CopyProgramDataFile, which overwrites.
    fs::copy_file(e.path(), target / e.path().filename(), fs::copy_options::skip_existing);
  }
}

int TestFolders::TempFileCount() const {
  int n = 0;
  // Subfolders count as one entry each; their contents are not visited.
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(temp())) ++n;
  return n;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
