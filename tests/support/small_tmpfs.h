// Cases that need a nearly full disk run in a forked child with a small tmpfs
// mounted over a folder, in a mount namespace of the child's own, so nothing
// outside the child sees the mount.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Runs body in a forked child in which a tmpfs of `bytes` (rounded up to
// whole pages) is mounted over `folder`. The child's gtest failures are
// printed by the child and fail the calling test through its exit status.
// Returns false, with the test skipped, when the system does not let the test
// make a mount namespace (not root, or a container without the right); the
// caller then returns at once.
bool RunWithSmallTmpfs(const std::string& folder, int64_t bytes, const std::function<void()>& body);
