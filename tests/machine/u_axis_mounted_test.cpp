// Whether a U axis is mounted is the machine parameter "U-Achse montiert *"
// (the tenth value of TableSize) for every reader: the U jog keys, the U zero
// points and M76. The U-axis page's own check boxes (UAxisParams), which an
// earlier first start may have left set, decide nothing.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/state.h"
#include "link_fixture.h"
#include "machine/manual/jog.h"
#include "machine/manual/mdi_executor.h"
#include "machine/manual/zero_points.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "params_fixture.h"
#include "platform/ini_file.h"
#include "startup/settings/settings_files.h"
#include "startup/state.h"

namespace {

class UAxisMountedTest : public ZarnParaTest {
 protected:
  // The files of a first start, then TableSize's tenth word and UAxisParams
  // as given, read as a program start reads them.
  void StartWith(const std::string& tableSize10, const std::string& uAxisParams) {
    // The manual control's side of the link, before the settings are read.
    bench.emplace(LinkWire::kChannel);
    Restart();
    SaveAllSettings();
    std::istringstream words(GetPrivateProfileString("Coordinates", "TableSize", "", gCommonIniPath));
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    ASSERT_GE(w.size(), 10u);
    w[9] = tableSize10;
    std::string text;
    for (const std::string& s : w) text += (text.empty() ? "" : " ") + s;
    ASSERT_TRUE(WritePrivateProfileString("Coordinates", "TableSize", text, gCommonIniPath));
    ASSERT_TRUE(WritePrivateProfileString("Advanced", "UAxisParams", uAxisParams, gCommonIniPath));
    Restart();
    // A milling machine with the push-dispensing U axis, on a controller
    // with the fourth axis: M76 waits for nothing else.
    gMachineIsLathe = 0;
    gUAxisUse = 1;
    gZarnFeatureFlags = 1;
  }
  std::optional<LinkBench> bench;
};

TEST_F(UAxisMountedTest, TheUAxisPageCheckBoxesMountNoUAxis) {
  StartWith("0", "1 1");
  ASSERT_EQ(gFileSettings.advanced.uAxisMounted, 1);
  EXPECT_EQ(gUAxisInstalled, 0);
  EXPECT_FALSE(JogRowOf(107).known);
  EXPECT_FALSE(JogRowOf(109).known);
  EXPECT_FALSE(ZarnUAxisUsable());
  int16_t err = 0;
  ExecuteManualNcBlock("M76", err);
  EXPECT_EQ(err, 18);  // "not allowed here"
}

TEST_F(UAxisMountedTest, TableSizeMountsItWhateverThePageSays) {
  StartWith("-1", "0 0");
  EXPECT_NE(gUAxisInstalled, 0);
  EXPECT_TRUE(JogRowOf(107).known);
  EXPECT_TRUE(JogRowOf(109).known);
  EXPECT_TRUE(ZarnUAxisUsable());
}

}  // namespace
