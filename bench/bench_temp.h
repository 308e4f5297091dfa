// The bench's own temporary folder: every store and exchange file of the run
// goes into it (TMPDIR points there), and it is removed however the program
// ends: normally (atexit), by a failed check (abort) or by a signal
// (Ctrl-C, kill, a crash), so an interrupted run leaves nothing behind.
#pragma once
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/stores/stores.h"

namespace bench_support {

namespace detail {

// Kept apart from any local: the handlers run after locals are gone.
inline const std::string*& TempFolderToRemove() {
  static const std::string* path = nullptr;
  return path;
}

inline void RemoveTempFolder() {
  const std::string* path = TempFolderToRemove();
  if (path == nullptr) return;
  TempFolderToRemove() = nullptr;
  std::error_code ignored;
  std::filesystem::remove_all(*path, ignored);
}

// Not async-signal-safe in the strict sense; the program is ending anyway
// and a bench has no other state worth guarding.
inline void RemoveOnSignal(int sig) {
  RemoveTempFolder();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

}  // namespace detail

// Makes "<temp>/<prefix>-XXXXXX" once per program (later calls return the
// same folder) and points TMPDIR into it.
inline std::string MakeBenchFolder(const std::string& prefix) {
  static const std::string folder = [&] {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) std::abort();
    setenv("TMPDIR", pattern.c_str(), 1);
    detail::TempFolderToRemove() = new std::string(pattern);
    std::atexit([] {
      CloseAllStores();
      detail::RemoveTempFolder();
    });
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGPIPE})
      std::signal(sig, detail::RemoveOnSignal);
    return pattern;
  }();
  return folder;
}

}  // namespace bench_support
