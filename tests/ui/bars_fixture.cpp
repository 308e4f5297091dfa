// The bars' test rig.
#include "ui/bars_fixture.h"

#include "core/state.h"
#include "drawing/state.h"
#include "startup/state.h"
#include "ui/main_bars.h"
#include "ui/state.h"

// Puts the globals the bars read back to their start values and reads results off the control. The
// rig resets first and builds the default bars afterwards, because the build depends on those
// globals.
void ResetBarGlobals() {
  ResetCoreState();
  ResetStartupState();
  ResetDrawingState();
  ResetUiState();
}

BarsRig::BarsRig() {
  ResetBarGlobals();
  ApplyMainBarLayout(bar, 0);
}

std::vector<int32_t> BarsRig::VisibleOn(const std::string& band) {
  std::vector<int32_t> ids;
  // An unknown band gives an empty list, not a failure.
  if (const CommandBand* b = bar.FindBand(band))
    for (int32_t id : b->tools)
      if (bar.FindTool(id)->visible) ids.push_back(id);
  return ids;
}

std::vector<std::string> BarsRig::Captions(const std::string& band) {
  std::vector<std::string> captions;
  if (const CommandBand* b = bar.FindBand(band))
    for (int32_t id : b->tools) {
      const CommandTool* tool = bar.FindTool(id);
      captions.push_back(tool->controlType == kToolSeparator ? "-" : tool->caption);
    }
  return captions;
}

// The id must be on the control, as the found tool is dereferenced directly.
void BarsRig::Click(int32_t id) { abMain_ToolClick(ctx, *bar.FindTool(id)); }
