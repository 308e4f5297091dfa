// The main of every test program: a use of a missing port aborts, and every
// test starts with the neutral set of ports installed.
#include <gtest/gtest.h>

#include "support/test_ports.h"

namespace {

class FreshPorts final : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { InstallFreshTestPorts(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  AbortOnMissingPort(true);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshPorts);
  return RUN_ALL_TESTS();
}
