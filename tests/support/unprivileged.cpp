// Forked children that drop to an unprivileged user.
#include "support/unprivileged.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void HandOver(const std::string& root, uid_t uid, gid_t gid) {
  std::error_code ec;
  if (::lchown(root.c_str(), uid, gid) != 0) ADD_FAILURE() << "chown " << root;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
    if (::lchown(it->path().c_str(), uid, gid) != 0) ADD_FAILURE() << "chown " << it->path();
}

}  // namespace

bool RunUnprivileged(const std::vector<std::string>& reachable, const std::function<void()>& body) {
  const bool root = ::geteuid() == 0;
  uid_t uid = 0;
  gid_t gid = 0;
  if (root) {
    const passwd* user = ::getpwnam("nobody");
    if (user == nullptr || user->pw_uid == 0) {
      [] { GTEST_SKIP() << "no unprivileged user to run a permission case as"; }();
      return false;
    }
    uid = user->pw_uid;
    gid = user->pw_gid;
    for (const std::string& path : reachable) HandOver(path, uid, gid);
  }
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) {
    ADD_FAILURE() << "fork failed";
    return true;
  }
  if (child == 0) {
    int status = 0;
    if (root && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)) {
      std::fprintf(stderr, "could not drop to the unprivileged user\n");
      status = 2;
    } else {
      body();
      status = ::testing::Test::HasFailure() ? 1 : 0;
    }
    std::fflush(nullptr);
    ::_exit(status);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the unprivileged child failed (its messages are above), status " << status;
  return true;
}
