// The bench's own temporary folder: every store and exchange file of the run
// goes into it (TMPDIR points there), and it is removed however the program
// ends: normally (atexit), by a failed check (abort) or by a signal
// (Ctrl-C, kill, a crash), so an interrupted run leaves nothing behind.
// Exchange files go to $XDG_RUNTIME_DIR when it is a writable tmpfs; a run
// with it set gets a second folder there (same cleanup), so the same bench
// measures the disk road (XDG_RUNTIME_DIR unset) and the memory road.
#pragma once
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/folders.h"

namespace bench_support {

namespace detail {

// Kept apart from any local: the handlers run after locals are gone.
inline const std::string*& TempFolderToRemove() {
  static const std::string* path = nullptr;
  return path;
}
inline const std::string*& RuntimeFolderToRemove() {
  static const std::string* path = nullptr;
  return path;
}

inline void RemoveTempFolder() {
  for (const std::string** slot : {&TempFolderToRemove(), &RuntimeFolderToRemove()}) {
    const std::string* path = *slot;
    if (path == nullptr) continue;
    *slot = nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(*path, ignored);
  }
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
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && IsWritableTmpfsFolder(runtime)) {
      std::string scratch = std::string(runtime) + "/" + prefix + "-XXXXXX";
      if (!mkdtemp(scratch.data())) std::abort();
      setenv("XDG_RUNTIME_DIR", scratch.c_str(), 1);
      detail::RuntimeFolderToRemove() = new std::string(scratch);
    }
    // Made before main, so this runs after the stores' globals are gone:
    // their files are removed open (Linux allows it), never closed here.
    std::atexit(detail::RemoveTempFolder);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGPIPE})
      std::signal(sig, detail::RemoveOnSignal);
    return pattern;
  }();
  return folder;
}

}  // namespace bench_support
