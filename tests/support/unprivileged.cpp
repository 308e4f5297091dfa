// Forked children that drop to an unprivileged user.
#include "support/unprivileged.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <pwd.h>
#include <string>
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

// The child's status when the dropped user cannot reach a handed-over tree.
constexpr int kUnreachable = 3;

// Run by the dropped child: why the user cannot reach path (the first folder
// on the way that it may not enter), or empty when it can. A tree handed
// over below a private folder (a TMPDIR of mode 0700, root's home) is
// owned by the user but out of its reach.
std::string WhyUnreachable(const std::string& path) {
  if (::access(path.c_str(), R_OK | W_OK | X_OK) == 0) return {};
  const int err = errno;
  std::string blocked;
  for (fs::path p = fs::path(path); p.has_relative_path(); p = p.parent_path())
    if (::access(p.parent_path().c_str(), X_OK) != 0) blocked = p.parent_path().string();
  return path + " (" + std::strerror(err) + (blocked.empty() ? "" : "; the user may not enter " + blocked) + ")";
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
  // The child tells through this pipe which tree it could not reach.
  int why[2];
  if (::pipe2(why, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe failed";
    return true;
  }
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) {
    ADD_FAILURE() << "fork failed";
    ::close(why[0]);
    ::close(why[1]);
    return true;
  }
  if (child == 0) {
    ::close(why[0]);
    int status = 0;
    std::string unreachable;
    if (root && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)) {
      std::fprintf(stderr, "could not drop to the unprivileged user\n");
      status = 2;
    } else {
      if (root)
        for (const std::string& path : reachable)
          if (unreachable.empty()) unreachable = WhyUnreachable(path);
      if (!unreachable.empty()) {
        const ssize_t written = ::write(why[1], unreachable.data(), unreachable.size());
        status = written == static_cast<ssize_t>(unreachable.size()) ? kUnreachable : 2;
      } else {
        body();
        status = ::testing::Test::HasFailure() ? 1 : 0;
      }
    }
    std::fflush(nullptr);
    ::_exit(status);
  }
  ::close(why[1]);
  std::string unreachable;
  char buffer[512];
  for (ssize_t n; (n = ::read(why[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0) unreachable.append(buffer, static_cast<size_t>(n));
    else if (errno != EINTR) break;
  }
  ::close(why[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == kUnreachable) {
    [&] {
      GTEST_SKIP() << "the unprivileged user cannot reach " << unreachable
                   << "; run the permission cases with a temporary folder (TMPDIR) every user may enter";
    }();
    return false;
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the unprivileged child failed (its messages are above), status " << status;
  return true;
}
