// The board tools in the engine: 1061 and 1062 run at once and give the main
// window back as it was; 1063 opens the layer choice.
#include <gtest/gtest.h>

#include "core/services/status_bar.h"
#include "core/state.h"
#include "drawing/commands/command_host.h"
#include "drawing/commands/engine.h"
#include "drawing/ports.h"
#include "drawing/state.h"
#include "drawing_fixture.h"
#include "files/state.h"
#include "startup/drawing_defaults.h"
#include "support/test_ports.h"

namespace {

class LayerChoiceHost final : public CommandHost {
 public:
  void ShowPolyLayerSelect() override { ++shown; }
  int shown = 0;
};

class BoardToolsTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    const auto defaults = PcbLayerOptionDefaults();
    for (size_t i = 0; i < defaults.size(); ++i) gPcbLayerOptions[i] = {defaults[i].first, defaults[i].second};
  }
  LayerChoiceHost host;
  ScopedPort<CommandHost> hostScope{CommandHostPort(), &host};
};

TEST_F(BoardToolsTest, PadsThenMergeThenTheLayerChoice) {
  ElementRecord pad = Element(kElPoint, 0, 0, 0, 0);
  pad.layer = 2;
  Append(pad);
  gMainWindowMode = 1;
  DispatchDrawingTool(1061);
  EXPECT_EQ(gElementCount, 2 + 8);
  EXPECT_EQ(gMainWindowMode, 1);
  DispatchDrawingTool(1062);
  EXPECT_EQ(gElementCount, 2 + 8 + 8);  // one closed contour of the octagon
  EXPECT_EQ(gMainWindowMode, 1);
  EXPECT_EQ(host.shown, 0);
  DispatchDrawingTool(1063);
  EXPECT_EQ(host.shown, 1);
  // None of them said that it is not there yet.
  EXPECT_EQ(ui.panels[kPanelPrompt].find("nicht verf"), std::string::npos) << ui.panels[kPanelPrompt];
}

}  // namespace
