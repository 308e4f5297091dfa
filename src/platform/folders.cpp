// Folder lookups on the XDG layout, with the overrides the tests use.
#include "platform/folders.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <unistd.h>

namespace {

std::string gProgramFolderOverride;

std::string EnvOrEmpty(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string ExecutableFolder() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  buf[n] = '\0';
  return std::filesystem::path(buf).parent_path().string();
}

}  // namespace

std::string GetProgramFolder() {
  if (!gProgramFolderOverride.empty()) return gProgramFolderOverride;
  std::string exe = ExecutableFolder();
  std::error_code ec;
  std::filesystem::path installed = std::filesystem::path(exe) / ".." / "share" / "talvo75";
  if (std::filesystem::is_directory(installed, ec))
    return std::filesystem::weakly_canonical(installed, ec).string();
  return exe;
}

void SetProgramFolderOverride(const std::string& folder) {
  gProgramFolderOverride = WithoutTrailingSlash(folder);
}

std::string GetHomeFolder() {
  std::string home = EnvOrEmpty("HOME");
  if (home.empty()) {
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
  }
  return home.empty() ? std::string(".") : WithoutTrailingSlash(home);
}

std::string GetCommonDataBaseFolder() {
  if (std::string v = EnvOrEmpty("ZARN_COMMON_DIR"); !v.empty()) return WithoutTrailingSlash(v);
  if (std::string v = EnvOrEmpty("XDG_DATA_HOME"); !v.empty()) return WithoutTrailingSlash(v);
  return GetHomeFolder() + "/.local/share";
}

std::string GetUserDataBaseFolder() {
  if (std::string v = EnvOrEmpty("ZARN_USER_DIR"); !v.empty()) return WithoutTrailingSlash(v);
  if (std::string v = EnvOrEmpty("XDG_CONFIG_HOME"); !v.empty()) return WithoutTrailingSlash(v);
  return GetHomeFolder() + "/.config";
}

std::string GetUserPictureFolder() {
  if (std::string v = EnvOrEmpty("XDG_PICTURES_DIR"); !v.empty()) return WithoutTrailingSlash(v);
  return GetHomeFolder() + "/Pictures";
}

namespace {

// XDG_DOCUMENTS_DIR="$HOME/Dokumente" in the user-dirs.dirs of the user's
// configuration folder; "" when the file does not name it.
std::string DocumentsFolderOfUserDirs() {
  std::string config = EnvOrEmpty("XDG_CONFIG_HOME");
  if (config.empty()) config = GetHomeFolder() + "/.config";
  std::ifstream in(config + "/user-dirs.dirs");
  const std::string key = "XDG_DOCUMENTS_DIR=";
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) value = GetHomeFolder() + value.substr(5);
    return value.empty() || value.front() != '/' ? std::string() : WithoutTrailingSlash(value);
  }
  return "";
}

}  // namespace

std::string GetUserDocumentsFolder() {
  std::string folder = EnvOrEmpty("XDG_DOCUMENTS_DIR");
  if (folder.empty()) folder = DocumentsFolderOfUserDirs();
  if (folder.empty()) folder = GetHomeFolder() + "/Documents";
  std::error_code ec;
  return std::filesystem::is_directory(folder, ec) ? WithoutTrailingSlash(folder) : GetHomeFolder();
}

std::string GetTempFolder() {
  if (std::string v = EnvOrEmpty("TMPDIR"); !v.empty()) return WithoutTrailingSlash(v);
  return "/tmp";
}
