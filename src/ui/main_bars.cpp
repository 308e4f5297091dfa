// The default main bars and the category of further functions.
#include "ui/main_bars.h"

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "platform/commandbar/command_bar_layout.h"
#include "ui/bar_layout_file.h"
#include "ui/command_rows.h"
#include "ui/icon_bar.h"
#include "ui/menu_bar.h"
#include "ui/state.h"
#include "ui/status_popup.h"

namespace {

// The further functions of other areas, after the drawing commands flagged
// kFurtherFunction.
struct FurtherRow {
  int32_t id;
  const char* name;
  int32_t captionId;
  int32_t tooltipId;
  int32_t picture;
};
constexpr FurtherRow kFurtherFunctions[] = {
    {4010, "tPartWizard", 4736, 4736, 9519},
    {3410, "tDrillingMode", 10340, 10340, 0},
};

void AddFurtherTool(CommandBarModel& bar, const std::string& category, int32_t id, const char* name,
                    int32_t captionId, int32_t tooltipId, int32_t picture) {
  CommandTool& tool = bar.AddTool(id, name);
  tool.caption = LoadResText(captionId);
  tool.tooltip = LoadResText(tooltipId);
  tool.category = category;
  tool.controlType = kToolButton;
  // A tool without a picture of its own shows its caption.
  tool.style = picture ? kStylePicture : kStyleCaption;
  tool.pictureId = picture;
}

}  // namespace

void CreateFurtherFunctionTools(CommandBarModel& bar) {
  const std::string category = LoadResText(texts::kFurtherFunctions);
  for (const CommandBarRow& row : kCommandBarRows) {
    if (!row.Has(kFurtherFunction)) continue;
    const CommandIcon& icon = row.icon;
    AddFurtherTool(bar, category, row.id, icon.name, icon.captionId, icon.tooltipId, icon.picture);
  }
  for (const FurtherRow& row : kFurtherFunctions)
    AddFurtherTool(bar, category, row.id, row.name, row.captionId, row.tooltipId, row.picture);
}

void SetBarTexts(CommandBarModel& bar) {
  bar.SetInterfaceText(33, LoadResText(texts::kCustomizeEllipsis));
  bar.SetInterfaceText(8, LoadResText(texts::kDeleteToolbar));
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
