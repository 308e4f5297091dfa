// The default main bars and the category of further functions.
#include "ui/main_bars.h"

#include "core/text/res_text.h"
#include "platform/commandbar/command_bar_layout.h"
#include "ui/bar_layout_file.h"
#include "ui/icon_bar.h"
#include "ui/menu_bar.h"
#include "ui/state.h"
#include "ui/status_popup.h"

namespace {

// Commands of the drawing engine that the default bars leave out; each is
// captioned with its command title.
struct FurtherRow {
  int32_t id;
  const char* name;
  int32_t captionId;
  int32_t tooltipId;
  int32_t picture;
};
constexpr FurtherRow kFurtherFunctions[] = {
    {1067, "tMathFunc", 3274, 3274, 9510},
    {1085, "tZoneRect", 1321, 1321, 9511},
    {1086, "tZoneCircle", 1325, 1325, 9512},
    {1089, "tNewSection", 1333, 1333, 9513},
    {1090, "tEditSection", 1337, 1337, 9514},
    {1110, "tView3D", 1328, 1329, 95},
    {1117, "tAddTechno", 1069, 1069, 9515},
    {1128, "tGuideContour", 1425, 1425, 9516},
    {1131, "tZoneToStl", 1461, 1461, 9517},
    {1138, "tConvert3DPoly", 9501, 9501, 9518},
    {4010, "tPartWizard", 4736, 4736, 9519},
    {3410, "tDrillingMode", 10340, 10340, 0},
};

}  // namespace

void CreateFurtherFunctionTools(CommandBarModel& bar) {
  const std::string category = LoadResText(9500);
  for (const FurtherRow& row : kFurtherFunctions) {
    CommandTool& tool = bar.AddTool(row.id, row.name);
    tool.caption = LoadResText(row.captionId);
    tool.tooltip = LoadResText(row.tooltipId);
    tool.category = category;
    tool.controlType = kToolButton;
    // A tool without a picture of its own shows its caption.
    tool.style = row.picture ? kStylePicture : kStyleCaption;
    tool.pictureId = row.picture;
  }
}

void SetBarTexts(CommandBarModel& bar) {
  bar.SetInterfaceText(33, LoadResText(3040));
  bar.SetInterfaceText(8, LoadResText(3041));
}

void ClearCustomiseFlagForRestrictedLevels(CommandBarModel& bar, int16_t userLevel) {
  if (userLevel == 1 || userLevel == 2)
    for (int32_t i = 0; i < bar.BandCount(); ++i) bar.BandAt(i).flags &= ~kBandFlagCustomise;
}

void ApplyMainBarLayout(CommandBarModel& bar, int16_t userLevel) {
  bar.RemoveAllBands();
  bar.RemoveAllTools();
  const std::string_view stored(reinterpret_cast<const char*>(gMainBarLayout.data()), gMainBarLayout.size());
  // A stored layout was checked when its file was read; should it still be
  // refused the default bars stand in, never an empty control.
  if (HasStoredLayout(gMainBarLayout) && LoadLayout(bar, stored, &MainLayoutRequirement())) {
    SetBarTexts(bar);
  } else {
    SetBarTexts(bar);
    BuildMainIconMenu(bar);
    BuildMainMenuBar(bar);
    BuildMainStatusBar(bar);
    CreateFurtherFunctionTools(bar);
  }
  ClearCustomiseFlagForRestrictedLevels(bar, userLevel);
  bar.RecalcLayout();
}
