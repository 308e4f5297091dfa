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

constexpr IconPlace kSettingTools[] = {Tool(1018)};
constexpr IconPlace kViewTools[] = {Tool(1002), Tool(1004), Tool(1019), Tool(1020), Tool(1110)};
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
constexpr std::span<const IconPlace> kCategories[] = {kSettingTools, kViewTools,       kEditTools,  kConvertTools,
                                                      kCadTools,     kCadSpecialTools, kSymbolTools};
static_assert(std::ranges::all_of(kCategories, EveryToolHasAnIcon),
              "a section category places an id without a command row or icon");

// The delimiter lines, in the order they are created; only 995, 986 and 993
// stand in the icon bar.
constexpr std::pair<int32_t, const char*> kDelimiters[] = {
    {998, "tCAMHorDelimiter"},      {997, "tSettingHorDelimiter"},     {996, "tViewHorDelimiter"},
    {995, "tEditHorDelimiter"},     {986, "tConvertHorDelimiter"},     {994, "tCADHorDelimiter"},
    {993, "tCADSpecialHorDelimiter"}, {992, "tCAD3DHorDelimiter"},     {991, "tSymbolHorDelimiter"},
    {990, "tDocumentHorDelimiter"}, {989, "tInformationHorDelimiter"},
};

using Creator = void (*)(CommandBarModel&, CommandBand&, const std::string&);
struct SectionHeader {
  int32_t id;
  const char* name;
  int32_t captionId;
  Creator create;
  SectionGroupFunction show;
};
const SectionHeader kHeaders[] = {
    {901, "tSettingTools", 1008, CreateSectionSettingTools, ShowSectionSettingToolGroup},
    {902, "tViewTools", 1012, CreateSectionViewTools, ShowSectionViewToolGroup},
    {903, "tEditTools", 1016, CreateSectionEditTools, ShowSectionEditToolGroup},
    {912, "tConvertTools", 1017, CreateSectionConvertTools, ShowSectionConvertToolGroup},
    {904, "tCADTools", 1020, CreateSectionCadTools, ShowSectionCadToolGroup},
    {908, "tCADSpecialTools", 1024, CreateSectionCadSpecialTools, ShowSectionCadSpecialToolGroup},
    {905, "tSymbolTools", 1032, CreateSectionSymbolTools, ShowSectionSymbolToolGroup},
};

struct PanelRow {
  int32_t id;
  const char* name;
  int32_t textId;
  int16_t style;
  int32_t picture;
  int16_t look;
  bool visible;
};
const PanelRow kPanels[] = {
    {800, "lSurfSchnittStatus0", 9503, kStyleText, 0, 2, true},
    {801, "lSurfSchnittStatus1", 9504, kStyleText, 0, 2, true},
    {802, "lSurfSchnittStatus2", 9505, kStyleText, 0, 2, false},
    {803, "lSurfSchnittStatusAttention", 9506, kStylePicture, kAttentionPicture, 0, true},
};

// A category's show operation walks the tools it creates.
void ShowPlaces(CommandBarModel& bar, std::span<const IconPlace> places, bool show) {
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

SectionGroupFunction FindSectionToolGroup(int32_t headerCommand) {
  for (const SectionHeader& header : kHeaders)
    if (header.id == headerCommand) return header.show;
  return nullptr;
}

void BuildSectionStatusBar(CommandBarModel& bar) {
  CommandBand& status = bar.AddBand(kBandSectionStatusBar);
  status.caption = LoadResText(texts::kMainStatusLine);
  status.type = kBandStatusBar;
  status.customize = false;
  for (const PanelRow& row : kPanels) {
    CommandTool& panel = bar.AddTool(row.id, row.name);
    panel.controlType = kToolLabel;
    panel.style = row.style;
    panel.panelA = 3;
    panel.pictureId = row.picture;
    panel.look = row.look;
    panel.panelB = 0;
    panel.checked = false;
    panel.visible = row.visible;
    panel.commandNumber = row.id;
    panel.caption = LoadResText(row.textId);
    bar.InsertTool(*bar.FindBand(kBandSectionStatusBar), row.id);
  }
}

void BuildSectionIconMenu(CommandBarModel& bar) {
  for (const auto& [id, name] : kDelimiters) {
    CommandTool& line = bar.AddTool(id, name);
    line.controlType = kToolButton;
    line.style = kStylePicture;
    line.pictureId = kDelimiterPicture;
    line.checked = false;
    line.visible = false;
    line.enabled = false;
  }
  const std::string caption = LoadResText(texts::kIconMenu);
  CommandBand& icons = bar.AddBand(kBandSectionIconMenu);
  icons.caption = caption;
  icons.type = kBandNormal;
  icons.dock = kDockLeft;
  icons.flags = 636;  // 0x27C: customisable
  icons.customize = false;
  icons.settings = {0, 7500, kIconBarWidthTwips, kIconBarWidthTwips, 7};
  for (const SectionHeader& row : kHeaders) {
    CommandTool& header = bar.AddTool(row.id, row.name);
    header.caption = LoadResText(row.captionId);
    header.controlType = kToolLabel;
    header.look = 1;
    header.style = kStyleCaption;
    header.width = kIconBarWidthTwips;
    header.checked = false;
    header.visible = true;
    CommandBand& band = *bar.FindBand(kBandSectionIconMenu);
    bar.InsertTool(band, row.id);
    const std::string category = header.caption;
    row.create(bar, band, category);
  }
  CommandBand& copies = bar.AddBand(kBandSectionDummyIconMenu);
  copies.caption = caption;
  copies.type = kBandNormal;
  copies.dock = kDockLeft;
  copies.flags = 540;  // 0x21C: locked
  copies.customize = false;
  copies.settings = {30, 7500, kIconBarWidthTwips, kIconBarWidthTwips, 0};
  copies.visible = false;

  CopyCategoryToolsForCustomise(bar, kBandSectionIconMenu, kBandSectionDummyIconMenu);
  ShowSectionCadToolGroup(bar, true);
  // Checked, but the header keeps its raised look until it is clicked.
  if (CommandTool* cad = bar.FindTool(904)) {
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
  if (HasStoredLayout(gSectionBarLayout) && LoadLayout(bar, stored, nullptr)) {
    SetBarTexts(bar);
  } else {
    SetBarTexts(bar);
    BuildSectionIconMenu(bar);
    BuildSectionStatusBar(bar);
  }
  ClearCustomiseFlagForRestrictedLevels(bar, userLevel);
  bar.RecalcLayout();
}

void CaptureSectionBarLayout(const CommandBarModel& bar) {
  if (gSurfSchnittOpen == 0) return;
  const std::string block = SaveLayout(bar);
  gSectionBarLayout.assign(block.begin(), block.end());
}
