// The main of every test program: a use of a missing port aborts, every test
// starts with the neutral set of ports installed, and scratch files go to the
// temporary folder the tests point at (not a desktop session's runtime folder).
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/test_ports.h"

namespace {

class FreshPorts final : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { InstallFreshTestPorts(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  unsetenv("XDG_RUNTIME_DIR");
  AbortOnMissingPort(true);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshPorts);
  return RUN_ALL_TESTS();
}
