// What every fuzz target needs around the code under test: a user interface
// that shows nothing and answers every box with its default button, and a
// private temporary folder (also TMPDIR, so temporary files land there) with
// the smallest store blocks, so block changes are part of every larger input.
#pragma once
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/ports.h"
#include "core/services/ui_services.h"
#include "core/stores/stores.h"
#include "platform/system_figures.h"

class QuietUi final : public UiServices {
 public:
  int16_t MessageBox(const std::string&, int16_t flags, const std::string&) override {
    return DefaultAnswerOfFlags(flags);
  }
  void SetStatusPanel(int32_t, const std::string&) override {}
  void ShowProgress(const std::string&) override {}
  void SetProgress(int16_t) override {}
  void HideProgress() override {}
};

namespace fuzz_support_detail {

// Removes a folder with everything in it; what cannot be removed stays.
inline void RemoveTree(const std::string& path) {
  if (DIR* d = opendir(path.c_str())) {
    while (const dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      const std::string at = path + "/" + name;
      struct stat st;
      if (lstat(at.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) RemoveTree(at);
      else unlink(at.c_str());
    }
    closedir(d);
  }
  rmdir(path.c_str());
}

// The folder of this process, removed when it ends normally (libFuzzer's
// own end after -runs or -max_total_time, also in the child processes of
// -fork, returns through exit). A malloc'ed copy: at exit the static strings
// may already be gone.
inline char* gFolder = nullptr;
inline void RemoveFolderAtExit() {
  if (gFolder != nullptr && gFolder[0] == '/') RemoveTree(gFolder);
}

// The folders of this user's targets whose process has gone without its
// exit (a crash, a time-out or an out-of-memory end, which leave by _exit or
// a signal): zarn-<name>-<pid>-XXXXXX with no process <pid> any more.
inline void RemoveFoldersOfEndedProcesses(const std::string& prefix) {
  DIR* d = opendir("/tmp");
  if (d == nullptr) return;
  while (const dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const size_t dash = name.find('-', prefix.size());
    if (dash == std::string::npos || dash == prefix.size()) continue;
    pid_t pid = 0;
    bool digits = true;
    for (size_t k = prefix.size(); k < dash; ++k) {
      if (name[k] < '0' || name[k] > '9' || pid > 100000000) digits = false;
      else pid = pid * 10 + (name[k] - '0');
    }
    if (!digits || pid <= 0 || pid == getpid()) continue;
    const std::string path = "/tmp/" + name;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) continue;
    if (kill(pid, 0) != 0 && errno == ESRCH) RemoveTree(path);
  }
  closedir(d);
}

}  // namespace fuzz_support_detail

// Installs the quiet interface, makes the folder
// /tmp/zarn-<name>-<pid>-XXXXXX (removed again when the process exits; one
// left by an earlier process of the target that ended without its exit is
// removed here) and sizes the store blocks; returns the folder. Aborts when
// no folder can be made.
inline std::string PrepareFuzzTarget(const std::string& name) {
  using namespace fuzz_support_detail;
  static QuietUi ui;
  UiPort().Install(&ui);
  const std::string prefix = "zarn-" + name + "-";
  RemoveFoldersOfEndedProcesses(prefix);
  std::string folder = "/tmp/" + prefix + std::to_string(getpid()) + "-XXXXXX";
  if (!mkdtemp(folder.data())) std::abort();
  gFolder = strdup(folder.c_str());
  if (gFolder == nullptr || std::atexit(RemoveFolderAtExit) != 0) std::abort();
  setenv("TMPDIR", folder.c_str(), 1);
  CurrentSystemFigures().availableMemory = [] { return uint64_t{0}; };
  SizeRecordStoreBlocks();
  return folder;
}
