// Permission cases run in a child process: under root (as on CI) every file
// is readable and every folder writable, so the child first drops to an
// unprivileged user and the case shows what a normal user meets.
#pragma once
#include <functional>
#include <string>
#include <vector>

// Runs body in a forked child. When the test runs as root, the folder trees
// in `reachable` are handed to the unprivileged user ("nobody") and the child
// drops to that user before body runs. The child's gtest failures are printed
// by the child and fail the calling test through its exit status. Returns
// false, with the test skipped and the reason given, only when the test runs
// as root and no unprivileged user exists or that user cannot reach one of
// the trees (one below a folder it may not enter); the caller then returns
// at once.
bool RunUnprivileged(const std::vector<std::string>& reachable, const std::function<void()>& body);
