// Forked children with a small tmpfs over a folder.
#include "support/small_tmpfs.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

// Exit status of a child that could not make its mount.
constexpr int kNoMount = 77;

}  // namespace

bool RunWithSmallTmpfs(const std::string& folder, int64_t bytes, const std::function<void()>& body) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) {
    ADD_FAILURE() << "fork failed";
    return true;
  }
  if (child == 0) {
    const std::string options = "size=" + std::to_string(bytes);
    // Private propagation first, so the tmpfs stays inside this namespace.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
      std::fflush(nullptr);
      ::_exit(kNoMount);
    }
    body();
    std::fflush(nullptr);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == kNoMount) {
    [] { GTEST_SKIP() << "no mount namespace for a small tmpfs here"; }();
    return false;
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the child with the small tmpfs failed (its messages are above), status " << status;
  return true;
}
