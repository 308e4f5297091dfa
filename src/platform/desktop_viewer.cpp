// Starting the desktop viewer.
#include "platform/desktop_viewer.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

bool OpenFileInDesktopViewer(const std::string& path) {
  char program[] = "xdg-open";
  std::string arg = path;
  char* argv[] = {program, arg.data(), nullptr};
  pid_t viewer = 0;
  if (posix_spawnp(&viewer, program, nullptr, nullptr, argv, environ) != 0) return false;
  // The viewer lives on by itself; a waiting thread collects it when it ends.
  std::thread([viewer] {
    int status = 0;
    waitpid(viewer, &status, 0);
  }).detach();
  return true;
}
