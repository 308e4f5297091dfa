// The section window's bar tables and their builders.
#include "ui/section_bars.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "core/drawing_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "platform/commandbar/command_bar_layout.h"
#include "ui/bar_rows.h"
#include "ui/icon_bar.h"
#include "ui/main_bars.h"
#include "ui/state.h"
#include "ui/status_popup.h"

namespace {

// Builds the section window's icon bar and status bar and opens or closes the tool categories.
// Each category is one table that its create function places on the band and its show function
// walks again, so both cover the same tools. kHeaders joins a header's command number to that
// pair: BuildSectionIconMenu runs the create functions in row order, FindSectionToolGroup returns
// the show function for a click. ApplySectionBarLayout loads gSectionBarLayout or falls back to
// the default build, and CaptureSectionBarLayout writes the live bars back to it.
constexpr IconPlace kSettingTools[] = {Tool(1018)};
constexpr IconPlace kViewTools[] = {Tool(1002), Tool(1004), Tool(1019), Tool(1020), Tool(1110)};
// Delimiter 995 stands here twice under one id, so ShowPlaces sets it twice to the same value.
constexpr IconPlace kEditTools[] = {
    Tool(1005), Tool(1007), Tool(1041), Delimiter(995), Tool(1006), Tool(1022), Tool(1023), Tool(1075),
    Delimiter(995), Tool(1042), Tool(1043), Tool(1044), Tool(1045),
};
// The five trim and extend tools share one name in this window.
constexpr IconPlace kConvertTools[] = {
    RenamedTool(1140, "tChgProp"), RenamedTool(1139, "tChgProp"), RenamedTool(1048, "tChgProp"),
    RenamedTool(1141, "tChgProp"), RenamedTool(1142, "tChgProp"), Tool(1078), Delimiter(986), Tool(1079),
    Tool(1080), Tool(1081),
};
constexpr IconPlace kCadTools[] = {Tool(1012), Tool(1014), Tool(1028)};
constexpr IconPlace kCadSpecialTools[] = {
    Tool(1035), Tool(1073), Tool(1074), Delimiter(993), Tool(1065), Tool(1066),
};
constexpr IconPlace kSymbolTools[] = {Tool(1053)};
// Read only by the check below. A new category table has to be added here as well as to kHeaders,
// or its ids go unchecked.
constexpr std::span<const IconPlace> kCategories[] = {kSettingTools, kViewTools,       kEditTools,  kConvertTools,
                                                      kCadTools,     kCadSpecialTools, kSymbolTools};
static_assert(std::ranges::all_of(kCategories, EveryToolHasAnIcon),
              "a section category places an id without a command row or icon");

// The delimiter lines up to the information category's; only 995, 986 and
// 993 stand in the icon bar.
constexpr std::span<const DelimiterTool> kDelimiters = std::span(kDelimiterTools).first(11);
// Ties the count 11 to the row it is meant to end on: a row inserted earlier in the shared table
// stops the build here instead of quietly changing this window's delimiters.
static_assert(kDelimiters.back().id == 989);

using Creator = void (*)(CommandBarModel&, CommandBand&, const std::string&);
struct SectionHeader {
  int32_t id;
  const char* name;
  int32_t captionId;
  Creator create;
  SectionGroupFunction show;
};
// Row order is the order on the bar, not that of the ids: 912 comes between 903 and 904.
const SectionHeader kHeaders[] = {
    {901, "tSettingTools", 1008, CreateSectionSettingTools, ShowSectionSettingToolGroup},
    {902, "tViewTools", 1012, CreateSectionViewTools, ShowSectionViewToolGroup},
    {903, "tEditTools", 1016, CreateSectionEditTools, ShowSectionEditToolGroup},
    {912, "tConvertTools", 1017, CreateSectionConvertTools, ShowSectionConvertToolGroup},
    {904, "tCADTools", 1020, CreateSectionCadTools, ShowSectionCadToolGroup},
    {908, "tCADSpecialTools", 1024, CreateSectionCadSpecialTools, ShowSectionCadSpecialToolGroup},
    {905, "tSymbolTools", 1032, CreateSectionSymbolTools, ShowSectionSymbolToolGroup},
};

// SetSurfSchnittStatusTitleAndPrompt and its neighbours write to 800, 801 and 802 by number; an id
// changed only here would leave those calls without effect.
constexpr StatusPanelRow kPanels[] = {
    {800, "lSurfSchnittStatus0", texts::kStatusPanelText1, kStyleText, 0, 2, true},
    {801, "lSurfSchnittStatus1", texts::kStatusPanelText2, kStyleText, 0, 2, true},
    {802, "lSurfSchnittStatus2", texts::kStatusPanelText3, kStyleText, 0, 2, false},
    {kPanelAttention, "lSurfSchnittStatusAttention", texts::kStatusPanelAttention, kStylePicture, kAttentionPicture, 0,
     true},
};

// A category's show operation walks the tools it creates.
void ShowPlaces(CommandBarModel& bar, std::span<const IconPlace> places, bool show) {
  // The tables include the delimiters, so these disappear together with their category.
  for (const IconPlace& place : places) bar.SetVisible(place.id, show);
  bar.RecalcLayout();
}

}  // namespace

void CreateSectionSettingTools(CommandBarModel& bar, CommandBand& band, const std::string& category) {
  AddIconRows(bar, band, category, kSettingTools);
}
void CreateSectionViewTools(CommandBarModel& bar, CommandBand& band, const std::string& category) {
  AddIconRows(bar, band, category, kViewTools);
}
void CreateSectionEditTools(CommandBarModel& bar, CommandBand& band, const std::string& category) {
  AddIconRows(bar, band, category, kEditTools);
}
void CreateSectionConvertTools(CommandBarModel& bar, CommandBand& band, const std::string& category) {
  AddIconRows(bar, band, category, kConvertTools);
}
void CreateSectionCadTools(CommandBarModel& bar, CommandBand& band, const std::string& category) {
  AddIconRows(bar, band, category, kCadTools);
}
void CreateSectionCadSpecialTools(CommandBarModel& bar, CommandBand& band, const std::string& category) {
  AddIconRows(bar, band, category, kCadSpecialTools);
}
void CreateSectionSymbolTools(CommandBarModel& bar, CommandBand& band, const std::string& category) {
  AddIconRows(bar, band, category, kSymbolTools);
}

void ShowSectionSettingToolGroup(CommandBarModel& bar, bool show) { ShowPlaces(bar, kSettingTools, show); }
void ShowSectionViewToolGroup(CommandBarModel& bar, bool show) { ShowPlaces(bar, kViewTools, show); }
void ShowSectionEditToolGroup(CommandBarModel& bar, bool show) { ShowPlaces(bar, kEditTools, show); }
void ShowSectionConvertToolGroup(CommandBarModel& bar, bool show) { ShowPlaces(bar, kConvertTools, show); }
void ShowSectionCadToolGroup(CommandBarModel& bar, bool show) { ShowPlaces(bar, kCadTools, show); }
void ShowSectionCadSpecialToolGroup(CommandBarModel& bar, bool show) { ShowPlaces(bar, kCadSpecialTools, show); }
void ShowSectionSymbolToolGroup(CommandBarModel& bar, bool show) { ShowPlaces(bar, kSymbolTools, show); }

// Only header ids are compared: 904 gives ShowSectionCadToolGroup, while 1012, an ordinary tool,
// gives nullptr, which tells the click handler to treat it as a command.
SectionGroupFunction FindSectionToolGroup(int32_t headerCommand) {
  for (const SectionHeader& header : kHeaders)
    if (header.id == headerCommand) return header.show;
  return nullptr;
}

void BuildSectionStatusBar(CommandBarModel& bar) { BuildStatusBar(bar, kBandSectionStatusBar, kPanels); }

void BuildSectionIconMenu(CommandBarModel& bar) {
  // The category tables place 995, 986 and 993 by id, so these tools are created before any
  // category.
  AddDelimiterTools(bar, kDelimiters);
  CommandBand& icons = AddIconBand(bar, kBandSectionIconMenu);
  for (const SectionHeader& row : kHeaders) {
    // The header's caption becomes the category of its tools. It is copied into a string, so it
    // does not depend on the header tool while create adds more tools.
    const std::string category = AddCategoryHeader(bar, icons, row.id, row.name, row.captionId, true).caption;
    row.create(bar, icons, category);
  }
  AddCopyBand(bar, kBandSectionDummyIconMenu);

  // Runs after the loop so that the tools of all seven categories are on the icon bar to be
  // copied.
  CopyCategoryToolsForCustomise(bar, kBandSectionIconMenu, kBandSectionDummyIconMenu);
  ShowSectionCadToolGroup(bar, true);
  // Checked, but the header keeps its raised look until it is clicked.
  if (CommandTool* cad = bar.FindTool(904)) {
    // Must agree with the open category, because a click inverts this value: from true the first
    // click closes the category, from false it would show what is already open.
    cad->checked = true;
    bar.RedrawTool(904);
  }
  bar.RecalcLayout();
}

void ResetCustomizedSectionTools(CommandBarModel& bar) { ResetCustomizedIconBarTools(bar, kBandSectionIconMenu); }

void ApplySectionBarLayout(CommandBarModel& bar, int16_t userLevel) {
  bar.RemoveAllBands();
  bar.RemoveAllTools();
  const std::string_view stored(reinterpret_cast<const char*>(gSectionBarLayout.data()), gSectionBarLayout.size());
  // Without a stored layout LoadLayout is not tried; when it fails, the default bars are built
  // just as if none were stored.
  if (HasStoredLayout(gSectionBarLayout) && LoadLayout(bar, stored, nullptr)) {
    SetBarTexts(bar);
  } else {
    SetBarTexts(bar);
    BuildSectionIconMenu(bar);
    BuildSectionStatusBar(bar);
  }
  // Works on the bands that exist now, so it follows both the loaded and the default path.
  ClearCustomiseFlagForRestrictedLevels(bar, userLevel);
  bar.RecalcLayout();
}

void CaptureSectionBarLayout(const CommandBarModel& bar) {
  // With the window closed the last stored layout stays as it is.
  if (gSurfSchnittOpen == 0) return;
  const std::string block = SaveLayout(bar);
  gSectionBarLayout.assign(block.begin(), block.end());
}
