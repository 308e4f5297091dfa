// Folder lookups on the XDG layout, with the overrides the tests use.
#include "platform/folders.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <linux/magic.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace {

// Folder lookups that read the environment at each call, so a changed variable shows in the next
// result and nothing is cached. This string is the only state kept between calls; while it is
// empty, the program folder is worked out from the running executable. The user folders take the
// first source that is not empty and end at the home folder or a path below it.
std::string gProgramFolderOverride;

std::string EnvOrEmpty(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// The size check keeps the root: "/" stays "/", while "/a//" becomes "/a".
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string ExecutableFolder() {
  char buf[PATH_MAX];
  // readlink writes no terminator, so one byte of buf is held back for the one set below.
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
  // With the executable in /opt/x/bin this tests /opt/x/bin/../share/talvo75 and returns
  // /opt/x/share/talvo75, the ".." resolved.
  if (std::filesystem::is_directory(installed, ec))
    return std::filesystem::weakly_canonical(installed, ec).string();
  return exe;
}

void SetProgramFolderOverride(const std::string& folder) {
  gProgramFolderOverride = WithoutTrailingSlash(folder);
}

std::vector<std::string> MissingProgramFiles(const std::vector<std::string>& names) {
  const std::string folder = GetProgramFolder();
  std::vector<std::string> missing;
  for (const std::string& name : names) {
    const std::string path = folder + "/" + name;
    std::error_code ec;
    // The condition is the whole "&&" expression. An empty name therefore goes to the regular-file
    // test, fails it and is reported as missing.
    const bool found = !name.empty() && name.back() == '/'
                           ? std::filesystem::is_directory(path, ec) && !std::filesystem::is_empty(path, ec)
                           : std::filesystem::is_regular_file(path, ec);
    if (!found) missing.push_back(WithoutTrailingSlash(path));
  }
  return missing;
}

std::string GetHomeFolder() {
  std::string home = EnvOrEmpty("HOME");
  if (home.empty()) {
    // The entry belongs to the C library and a later lookup may overwrite it, so the path is
    // copied at once.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
  }
  return home.empty() ? std::string(".") : WithoutTrailingSlash(home);
}

std::string GetCommonDataBaseFolder() {
  // A variable set to nothing counts as unset and the next source is tried.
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
  // ZARN_USER_DIR is not consulted here: it moves this program's settings, not the place where
  // user-dirs.dirs is looked for.
  std::string config = EnvOrEmpty("XDG_CONFIG_HOME");
  if (config.empty()) config = GetHomeFolder() + "/.config";
  std::ifstream in(config + "/user-dirs.dirs");
  const std::string key = "XDG_DOCUMENTS_DIR=";
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    // The length check stops a lone quote from serving as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // With the home folder /home/u, "$HOME/Dokumente" becomes /home/u/Dokumente; 5 is the length
    // of "$HOME".
    if (value.rfind("$HOME", 0) == 0) value = GetHomeFolder() + value.substr(5);
    // The first matching line decides; a relative path in it yields "", which sends the caller on
    // to ~/Documents.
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
  // Existence is checked only for the folder chosen above, so a variable naming a missing folder
  // leads straight to the home folder, without trying the later sources.
  return std::filesystem::is_directory(folder, ec) ? WithoutTrailingSlash(folder) : GetHomeFolder();
}

std::string GetTempFolder() {
  if (std::string v = EnvOrEmpty("TMPDIR"); !v.empty()) return WithoutTrailingSlash(v);
  return "/tmp";
}

bool IsWritableTmpfsFolder(const std::string& path) {
  if (path.empty()) return false;
  struct stat st {};
  // A plain file on a tmpfs would pass the file-system check below, so the folder test is needed
  // too.
  if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  struct statfs fs {};
  if (::statfs(path.c_str(), &fs) != 0 || fs.f_type != TMPFS_MAGIC) return false;
  // Creating a file in a folder takes both write and search permission.
  return ::access(path.c_str(), W_OK | X_OK) == 0;
}

std::string GetScratchFolder() {
  // An unset variable gives "", which the check rejects, so the temporary folder is used.
  const std::string runtime = WithoutTrailingSlash(EnvOrEmpty("XDG_RUNTIME_DIR"));
  return IsWritableTmpfsFolder(runtime) ? runtime : GetTempFolder();
}
