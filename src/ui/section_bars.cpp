// The section window's bar tables and their builders.
#include "ui/section_bars.h"

#include <string_view>
#include <vector>

#include "core/state.h"
#include "core/text/res_text.h"
#include "platform/commandbar/command_bar_layout.h"
#include "ui/bar_rows.h"
#include "ui/icon_bar.h"
#include "ui/main_bars.h"
#include "ui/state.h"
#include "ui/status_popup.h"

namespace {

constexpr BarRow Delimiter(int32_t id) { return BarRow{.id = id}; }
constexpr BarRow Icon(int32_t id, const char* name, int32_t captionId, int32_t picture) {
  return BarRow{.id = id, .name = name, .captionId = captionId, .picture = picture};
}

constexpr BarRow kSettingTools[] = {Icon(1018, "tLinRasFang", 1108, 19)};
constexpr BarRow kViewTools[] = {
    Icon(1002, "tViewTable", 1112, 3),  Icon(1004, "tRepaint", 1120, 5), Icon(1019, "tSelDetail", 1124, 20),
    Icon(1020, "tLastDetail", 1128, 21), Icon(1110, "tView3D", 1328, 95),
};
constexpr BarRow kEditTools[] = {
    Icon(1005, "tUndo", 1132, 50),          Icon(1007, "tDelete", 1136, 8),
    Icon(1041, "tDelLast", 1140, 53),       Delimiter(995),
    Icon(1006, "tMove", 1152, 7),           Icon(1022, "tRotate", 1156, 23),
    Icon(1023, "tCopy", 1160, 24),          Icon(1075, "tMovePoint", 1168, 51),
    Delimiter(995),                         Icon(1042, "tVMirror", 1172, 54),
    Icon(1043, "tVMirrorCopy", 1176, 55),   Icon(1044, "tHMirror", 1180, 48),
    Icon(1045, "tHMirrorCopy", 1184, 49),
};
// The five trim and extend tools share one name in this window.
constexpr BarRow kConvertTools[] = {
    Icon(1140, "tChgProp", 1480, 210), Icon(1139, "tChgProp", 1484, 213), Icon(1048, "tChgProp", 1488, 212),
    Icon(1141, "tChgProp", 1492, 211), Icon(1142, "tChgProp", 1496, 214), Icon(1078, "tScan", 1500, 84),
    Delimiter(986),                    Icon(1079, "tThinning", 1200, 85), Icon(1080, "tAbrund", 1208, 87),
    Icon(1081, "tFasen", 1216, 86),
};
constexpr BarRow kCadTools[] = {
    Icon(1012, "tLine", 1224, 13), Icon(1014, "tArc", 1232, 15), Icon(1028, "tPolyLine", 1236, 29)};
constexpr BarRow kCadSpecialTools[] = {
    Icon(1035, "tTangente", 1264, 36),      Icon(1073, "tTangenteAussen", 1268, 76),
    Icon(1074, "tTangenteInnen", 1272, 79), Delimiter(993),
    Icon(1065, "tCurveInterpol", 1276, 74), Icon(1066, "tCurveApprox", 1280, 73),
};
constexpr BarRow kSymbolTools[] = {Icon(1053, "tSymLoad", 1340, 60)};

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

void ShowIds(CommandBarModel& bar, std::initializer_list<int32_t> ids, bool show) {
  for (int32_t id : ids) bar.SetVisible(id, show);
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

void ShowSectionSettingToolGroup(CommandBarModel& bar, bool show) { ShowIds(bar, {1018}, show); }
void ShowSectionViewToolGroup(CommandBarModel& bar, bool show) {
  ShowIds(bar, {1002, 1004, 1019, 1020, 1110}, show);
}
void ShowSectionEditToolGroup(CommandBarModel& bar, bool show) {
  ShowIds(bar, {1005, 1006, 1007, 1022, 1023, 1041, 995, 1042, 1043, 1044, 1045, 995, 1075}, show);
}
void ShowSectionConvertToolGroup(CommandBarModel& bar, bool show) {
  ShowIds(bar, {1048, 1139, 1140, 1141, 1142, 986, 1078, 1079, 1080, 1081}, show);
}
void ShowSectionCadToolGroup(CommandBarModel& bar, bool show) { ShowIds(bar, {1012, 1014, 1028}, show); }
void ShowSectionCadSpecialToolGroup(CommandBarModel& bar, bool show) {
  ShowIds(bar, {1035, 1073, 1074, 1065, 1066, 993}, show);
}
void ShowSectionSymbolToolGroup(CommandBarModel& bar, bool show) { ShowIds(bar, {1053}, show); }

SectionGroupFunction FindSectionToolGroup(int32_t headerCommand) {
  for (const SectionHeader& header : kHeaders)
    if (header.id == headerCommand) return header.show;
  return nullptr;
}

void BuildSectionStatusBar(CommandBarModel& bar) {
  CommandBand& status = bar.AddBand(kBandSectionStatusBar);
  status.caption = LoadResText(9502);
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
  const std::string caption = LoadResText(1003);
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
