// The manual-control window's real-feed label: the texts of the one-decimal
// and the three-decimal form, and what a spooled fine-feed move puts there.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "machine/manual/position_labels.h"
#include "machine/ports.h"
#include "machine/spool/spool_moves.h"
#include "machine/spool/spool_stream.h"
#include "machine/state.h"
#include "spool_fixture.h"

namespace {

// A window that only has labels: every display call lands in a text.
class LabelsOnlyView final : public ManualControlView {
 public:
  void SetControlText(const std::string& control, const std::string& text) override { texts[control] = text; }
  std::map<std::string, std::string> texts;
};

TEST(RealFeedLabel, OneAndThreeDecimalForms) {
  struct Tenths {
    int16_t value;
    const char* text;
  } tenths[] = {{0, "0.0"}, {5, "0.5"}, {10, "1.0"}, {123, "12.3"}, {32767, "3276.7"}};
  LabelsOnlyView view;
  for (const Tenths& c : tenths) {
    view.ShowRealFeed(c.value);
    EXPECT_EQ(view.texts["lblRealFeed"], c.text) << c.value;
  }
  struct Fine {
    float value;
    const char* text;
  } fine[] = {{0.0f, "0.000"}, {0.5f, "0.050"}, {0.01f, "0.001"}, {12.34f, "1.234"},
              {10.0f, "1.000"}, {999.99f, "99.999"}, {1000.0f, "100.000"}};
  for (const Fine& c : fine) {
    view.ShowRealFeedThreeDecimals(c.value);
    EXPECT_EQ(view.texts["lblRealFeed"], c.text) << c.value;
  }
}

// A fine-feed controller's spooled move shows its path speed with three
// decimals (the speed reached through level and divisor).
TEST(RealFeedLabel, FineFeedMoveShowsThreeDecimals) {
  SpoolBench bench;
  SetUpSpoolMachine(0x0455);
  gZarnStepPos = {40000, 40000, 8000, 0, 0};
  UpdateZarnStepPositions();
  PeerConfig config;
  config.flags = 0x0455;
  config.motionModel = true;
  config.position = gZarnStepPos;
  bench.StartSpoolPeer(config);
  LabelsOnlyView view;
  InstallZarnManualView(&view);
  gZarnFeed = 0.5f;
  int16_t err = 0;
  StartZarnSpool(err);
  ASSERT_EQ(err, 0);
  SpoolZarnLinearMove(1, 0, 1, 10100, 0, 0, 0, err);
  EXPECT_EQ(err, 0);
  const std::string slow = view.texts["lblRealFeed"];
  gZarnFeed = 40;
  SpoolZarnLinearMove(3, 0, 1, 10200, 10300, 0, 0, err);
  EXPECT_EQ(err, 0);
  const std::string faster = view.texts["lblRealFeed"];
  int16_t finish = 0;
  FinishZarnSpool(finish);
  EXPECT_EQ(finish, 0);
  InstallZarnManualView(&bench.view);
  // 0.5 tenths per second at the speed factor of 80 % is 0.4, shown as
  // 0.040; the faster move shows its own value in the same form.
  EXPECT_EQ(slow, "0.040");
  ASSERT_EQ(faster.size(), 5u) << faster;
  EXPECT_EQ(faster[1], '.') << faster;
  EXPECT_NE(faster, slow);
}

}  // namespace
