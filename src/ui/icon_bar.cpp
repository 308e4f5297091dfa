// The icon bar's tables: delimiters, headers, the tools of the twelve
// categories and the ids each show operation walks.
#include "ui/icon_bar.h"

#include <array>
#include <vector>

#include "core/text/res_text.h"
#include "ui/bar_rows.h"

namespace {

// Placing an existing delimiter line again.
constexpr BarRow Delimiter(int32_t id) { return BarRow{.id = id}; }
constexpr BarRow Icon(int32_t id, const char* name, int32_t captionId, int32_t picture) {
  return BarRow{.id = id, .name = name, .captionId = captionId, .picture = picture};
}

constexpr BarRow kCamTools[] = {
    Icon(1001, "tTechnoStd", 1052, 2),     Icon(1032, "tWNP", 1056, 35),
    Icon(1033, "tAusspann", 1060, 33),     Icon(1034, "tWerkBef", 1064, 34),
    Delimiter(998),                        Icon(1052, "tBahnKorr", 1072, 52),
    Icon(1077, "tTasche", 1076, 83),       Delimiter(998),
    Icon(1111, "tKonturGen", 1080, 110),   Icon(1112, "tKonturAufl", 1084, 111),
    Icon(1113, "tInselZuw", 1088, 112),    Icon(1114, "tInselAufl", 1092, 113),
};
constexpr BarRow kSettingTools[] = {
    Icon(1008, "tLineStyles", 1096, 32767), Icon(1009, "tLayer", 1100, 10),
    Icon(1010, "tBezPkt", 1104, 11),        Icon(1018, "tLinRasFang", 1108, 19),
};
constexpr BarRow kViewTools[] = {
    Icon(1002, "tViewTable", 1112, 3), Icon(1003, "tMoveDetail", 1116, 4), Icon(1004, "tRepaint", 1120, 5),
    Icon(1019, "tSelDetail", 1124, 20), Icon(1020, "tLastDetail", 1128, 21),
};
constexpr BarRow kEditTools[] = {
    Icon(1005, "tUndo", 1132, 50),        Icon(1007, "tDelete", 1136, 8),
    Icon(1041, "tDelLast", 1140, 53),     Icon(1047, "tChgProp", 1144, 57),
    Icon(1024, "tKorrText", 1148, 6),     Delimiter(995),
    Icon(1006, "tMove", 1152, 7),         Icon(1022, "tRotate", 1156, 23),
    Icon(1023, "tCopy", 1160, 24),        Icon(1046, "tArrCircle", 1164, 56),
    Icon(1075, "tMovePoint", 1168, 51),   Delimiter(995),
    Icon(1042, "tVMirror", 1172, 54),     Icon(1043, "tVMirrorCopy", 1176, 55),
    Icon(1044, "tHMirror", 1180, 48),     Icon(1045, "tHMirrorCopy", 1184, 49),
    Icon(1049, "tScaleMS", 1188, 58),     Delimiter(995),
    Icon(1132, "tScale", 1452, 204),
};
constexpr BarRow kConvertTools[] = {
    Icon(1140, "tTrim", 1480, 210),       Icon(1139, "tTrim", 1484, 213),
    Icon(1048, "tTrim", 1488, 212),       Icon(1141, "tTrim", 1492, 211),
    Icon(1142, "tTrim", 1496, 214),       Icon(1133, "tSplit", 1456, 205),
    Icon(1078, "tScan", 1500, 84),        Delimiter(986),
    Icon(1079, "tThinning", 1200, 85),    Icon(1063, "tPolyGen", 1204, 69),
    Icon(1143, "tTrim", 1504, 216),       Icon(1144, "tTrim", 1508, 215),
    Delimiter(986),                       Icon(1080, "tAbrund", 1208, 87),
    Icon(1115, "tAbrundSel", 1212, 115),  Icon(1081, "tFasen", 1216, 86),
    Icon(1116, "tFasenSel", 1220, 114),
};
constexpr BarRow kCadTools[] = {
    Icon(1012, "tLine", 1224, 13),          Icon(1013, "tCircle", 1228, 14),
    Icon(1014, "tArc", 1232, 15),           Icon(1028, "tPolyLine", 1236, 29),
    Icon(1029, "tRectangle", 1240, 30),     Icon(1030, "tPoint", 1244, 31),
    Icon(1056, "tLangloch", 1248, 64),      Icon(1031, "tGravRtf", 1252, 32),
    Icon(1051, "tGravTextPel", 1256, 200),  Icon(1084, "tGravTextPelmz", 1260, 88),
};
constexpr BarRow kCadSpecialTools[] = {
    Icon(1035, "tTangente", 1264, 36),        Icon(1073, "tTangenteAussen", 1268, 76),
    Icon(1074, "tTangenteInnen", 1272, 79),   Delimiter(993),
    Icon(1065, "tCurveInterpol", 1276, 74),   Icon(1066, "tCurveApprox", 1280, 73),
    Icon(1068, "tFreehand", 1288, 72),        Delimiter(993),
    Icon(1058, "tZahnAussen", 1292, 65),      Icon(1059, "tZahnInnen", 1296, 66),
    Icon(1060, "tZahnStange", 1300, 67),      Icon(1134, "tGewinde", 1464, 206),
    Delimiter(993),                           Icon(1061, "tPadGen", 1304, 68),
    Icon(1062, "tPcbGen", 1308, 71),          Icon(1057, "tEllipse", 1312, 63),
    Icon(1064, "tSchraff", 1316, 70),         Delimiter(993),
    Icon(1136, "tGravRtfArc", 1468, 208),     Icon(1137, "tGravTextPelArc", 1476, 209),
};
constexpr BarRow kSymbolTools[] = {
    Icon(1053, "tSymLoad", 1340, 60), Icon(1054, "tSymSave", 1344, 61), Icon(1055, "tSymAufl", 1348, 62),
};
constexpr BarRow kDocumentTools[] = {
    Icon(1036, "tBemassHor", 1352, 43),      Icon(1037, "tBemassVer", 1356, 44),
    Icon(1038, "tBemassSchr", 1360, 47),     Icon(1039, "tBemassRad", 1364, 45),
    Icon(1040, "tBemassWink", 1368, 46),     Delimiter(990),
    Icon(1015, "tTextRtf", 1372, 16),        Icon(1050, "tTextPel", 1376, 201),
    Icon(1083, "tTextPelmz", 1380, 89),      Delimiter(990),
    Icon(1119, "tFileName", 1384, 120),      Icon(1120, "tWorker", 1388, 121),
    Icon(1122, "tWorkerChanged", 1392, 123), Icon(1121, "tDateCreate", 1396, 122),
    Icon(1123, "tDateChanged", 1400, 124),   Icon(1124, "tActDate", 1404, 125),
    Icon(1125, "tPrintDate", 1408, 126),
};
constexpr BarRow kInformationTools[] = {
    Icon(1126, "tMeasure", 1412, 127), Icon(1127, "tEntityInfo", 1416, 128),
};
constexpr BarRow kTurningTools[] = {
    Icon(1076, "tTurningHelpAxis", 1420, 81), Icon(1135, "tTurningEinstechAussen", 1472, 207),
};
constexpr BarRow kModel3DTools[] = {
    Icon(1069, "tModelSectionalView", 1428, 37),
    Icon(1070, "tModelNewSection", 1432, 39),
    Icon(1071, "tModelSectionalInterpolation", 1436, 40),
    Icon(1072, "tModelPerspectiveView", 1440, 42),
    Delimiter(987),
    Icon(1129, "tModelTopView", 1444, 38),
    Icon(1130, "tModelChangeSection", 1448, 39),
};

// The delimiter tools in the order they are created (999 is the separator).
constexpr std::array<std::pair<int32_t, const char*>, 13> kDelimiters = {{
    {998, "tCAMHorDelimiter"},     {997, "tSettingHorDelimiter"},    {996, "tViewHorDelimiter"},
    {995, "tEditHorDelimiter"},    {986, "tConvertHorDelimiter"},    {994, "tCADHorDelimiter"},
    {993, "tCADSpecialHorDelimiter"}, {992, "tCAD3DHorDelimiter"},   {991, "tSymbolHorDelimiter"},
    {990, "tDocumentHorDelimiter"}, {989, "tInformationHorDelimiter"}, {988, "tTurningHorDelimiter"},
    {987, "tModel3DHorDelimiter"},
}};

using CreateFunction = void (*)(CommandBarModel&, CommandBand&, const std::string&);
struct HeaderRow {
  int32_t id;
  const char* name;
  int32_t captionId;
  bool visible;
  CreateFunction create;
};
constexpr HeaderRow kHeaders[] = {
    {900, "tCAMTools", 1004, true, CreateCamTools},
    {901, "tSettingTools", 1008, true, CreateSettingTools},
    {902, "tViewTools", 1012, true, CreateViewTools},
    {903, "tEditTools", 1016, true, CreateEditTools},
    {912, "tConvertTools", 1017, true, CreateConvertTools},
    {904, "tCADTools", 1020, true, CreateCadTools},
    {908, "tCADSpecialTools", 1024, true, CreateCadSpecialTools},
    {905, "tSymbolTools", 1032, true, CreateSymbolTools},
    {906, "tDocumentTools", 1036, true, CreateDocumentTools},
    {909, "tInformationTools", 1040, true, CreateInformationTools},
    {910, "tTurningTools", 1044, false, CreateTurningTools},
    {911, "tModel3DTools", 1048, false, CreateModel3DTools},
};

// One id of a show operation; an enabled-only id is shown only while the
// tool is enabled.
struct GroupId {
  int32_t id;
  bool enabledOnly = false;
};
struct GroupIds {
  int32_t header;
  std::vector<GroupId> ids;
};

const std::vector<GroupIds>& GroupTable() {
  static const std::vector<GroupIds> table = {
      {900, {{1001}, {1032}, {1033}, {1034, true}, {1117, true}, {1052, true}, {1077, true}, {1111, true},
             {1112, true}, {1113, true}, {1114, true}, {1128, true}, {998}}},
      {901, {{1008}, {1009}, {1010}, {1018}}},
      {902, {{1002}, {1003}, {1004}, {1019}, {1020}}},
      {903, {{1005}, {1006}, {1007}, {1022}, {1023}, {1024}, {1041}, {1042}, {1043}, {1044}, {1045}, {1046},
             {1047}, {1049}, {1075}, {1132}, {995}}},
      {912, {{1048}, {1139}, {1140}, {1141}, {1142}, {1063}, {1078}, {1079}, {1080}, {1081}, {1115}, {1116},
             {1133}, {1143}, {1144}, {986}}},
      {904, {{1012}, {1013}, {1014}, {1028}, {1029}, {1030}, {1031}, {1056}, {1051}, {1084}}},
      {905, {{1053}, {1054}, {1055}}},
      {906, {{1036}, {1037}, {1038}, {1039}, {1040}, {1015}, {1050}, {1083}, {1119}, {1120}, {1121}, {1122},
             {1123}, {1124}, {1125}, {990}}},
      {908, {{1035}, {1073}, {1074}, {1057}, {1058}, {1059}, {1060}, {1061}, {1062}, {1064}, {1065}, {1066},
             {1067}, {1068}, {1134}, {1136}, {1137}, {993}}},
      {907, {{1085}, {1086}, {1110}, {1089}, {1090}, {1131}, {1138}}},
      {909, {{1126}, {1127}}},
      {910, {{1076}, {1135}}},
      {911, {{1069}, {1070}, {1071}, {1072}, {1129}, {1130}, {987}}},
  };
  return table;
}

void ShowGroup(CommandBarModel& bar, int32_t header, bool show) {
  for (const GroupIds& group : GroupTable()) {
    if (group.header != header) continue;
    for (const GroupId& entry : group.ids) {
      CommandTool* tool = bar.FindTool(entry.id);
      if (tool == nullptr) continue;
      tool->visible = entry.enabledOnly ? show && tool->enabled : show;
      bar.RedrawTool(entry.id);
    }
  }
  bar.RecalcLayout();
}

constexpr ToolGroup kToolGroups[] = {
    {900, "ShowCamToolGroup", ShowCamToolGroup, true},
    {901, "ShowSettingToolGroup", ShowSettingToolGroup, true},
    {902, "ShowViewToolGroup", ShowViewToolGroup, true},
    {903, "ShowEditToolGroup", ShowEditToolGroup, true},
    {904, "ShowCadToolGroup", ShowCadToolGroup, true},
    {905, "ShowSymbolToolGroup", ShowSymbolToolGroup, true},
    {906, "ShowDocumentToolGroup", ShowDocumentToolGroup, true},
    {907, "ShowCad3DToolGroup", ShowCad3DToolGroup, false},
    {908, "ShowCadSpecialToolGroup", ShowCadSpecialToolGroup, true},
    {909, "ShowInformationToolGroup", ShowInformationToolGroup, true},
    {910, "ShowTurningToolGroup", ShowTurningToolGroup, true},
    {911, "ShowModel3DToolGroup", ShowModel3DToolGroup, true},
    {912, "ShowConvertToolGroup", ShowConvertToolGroup, true},
};

}  // namespace

void CreateCamTools(CommandBarModel& bar, CommandBand& band, const std::string& c) { AddIconRows(bar, band, c, kCamTools); }
void CreateSettingTools(CommandBarModel& bar, CommandBand& band, const std::string& c) {
  AddIconRows(bar, band, c, kSettingTools);
}
void CreateViewTools(CommandBarModel& bar, CommandBand& band, const std::string& c) { AddIconRows(bar, band, c, kViewTools); }
void CreateEditTools(CommandBarModel& bar, CommandBand& band, const std::string& c) { AddIconRows(bar, band, c, kEditTools); }
void CreateConvertTools(CommandBarModel& bar, CommandBand& band, const std::string& c) {
  AddIconRows(bar, band, c, kConvertTools);
}
void CreateCadTools(CommandBarModel& bar, CommandBand& band, const std::string& c) { AddIconRows(bar, band, c, kCadTools); }
void CreateCadSpecialTools(CommandBarModel& bar, CommandBand& band, const std::string& c) {
  AddIconRows(bar, band, c, kCadSpecialTools);
}
void CreateSymbolTools(CommandBarModel& bar, CommandBand& band, const std::string& c) {
  AddIconRows(bar, band, c, kSymbolTools);
}
void CreateDocumentTools(CommandBarModel& bar, CommandBand& band, const std::string& c) {
  AddIconRows(bar, band, c, kDocumentTools);
}
void CreateInformationTools(CommandBarModel& bar, CommandBand& band, const std::string& c) {
  AddIconRows(bar, band, c, kInformationTools);
}
void CreateTurningTools(CommandBarModel& bar, CommandBand& band, const std::string& c) {
  AddIconRows(bar, band, c, kTurningTools);
}
void CreateModel3DTools(CommandBarModel& bar, CommandBand& band, const std::string& c) {
  AddIconRows(bar, band, c, kModel3DTools);
}

void ShowCamToolGroup(CommandBarModel& bar, bool show) { ShowGroup(bar, 900, show); }
void ShowSettingToolGroup(CommandBarModel& bar, bool show) { ShowGroup(bar, 901, show); }
void ShowViewToolGroup(CommandBarModel& bar, bool show) { ShowGroup(bar, 902, show); }
void ShowEditToolGroup(CommandBarModel& bar, bool show) { ShowGroup(bar, 903, show); }
void ShowConvertToolGroup(CommandBarModel& bar, bool show) { ShowGroup(bar, 912, show); }
void ShowCadToolGroup(CommandBarModel& bar, bool show) { ShowGroup(bar, 904, show); }
void ShowSymbolToolGroup(CommandBarModel& bar, bool show) { ShowGroup(bar, 905, show); }
void ShowDocumentToolGroup(CommandBarModel& bar, bool show) { ShowGroup(bar, 906, show); }
void ShowCadSpecialToolGroup(CommandBarModel& bar, bool show) { ShowGroup(bar, 908, show); }
void ShowCad3DToolGroup(CommandBarModel& bar, bool show) { ShowGroup(bar, 907, show); }
void ShowInformationToolGroup(CommandBarModel& bar, bool show) { ShowGroup(bar, 909, show); }
void ShowTurningToolGroup(CommandBarModel& bar, bool show) { ShowGroup(bar, 910, show); }
void ShowModel3DToolGroup(CommandBarModel& bar, bool show) { ShowGroup(bar, 911, show); }

const ToolGroup* FindToolGroupByHeader(int32_t commandNumber) {
  for (const ToolGroup& group : kToolGroups)
    if (group.header == commandNumber) return &group;
  return nullptr;
}

void ToggleToolGroup(CommandBarModel& bar, CommandTool& header, const ToolGroup& group) {
  header.checked = !header.checked;
  const int32_t id = header.id;
  const bool checked = header.checked;
  group.show(bar, checked);
  // The show operation may have redrawn tools; the header is looked up again.
  if (CommandTool* tool = bar.FindTool(id)) {
    tool->look = checked ? 2 : 1;
    bar.RedrawTool(id);
  }
}

void CopyCategoryToolsForCustomise(CommandBarModel& bar, const std::string& iconBand, const std::string& copyBand) {
  const std::vector<int32_t> placed = bar.FindBand(iconBand)->tools;
  for (int32_t id : placed) {
    CommandTool* tool = bar.FindTool(id);
    if (tool == nullptr) continue;
    tool->commandNumber = tool->id;
    if (!tool->category.empty()) {
      const CommandTool source = *tool;
      CommandTool& copy = bar.AddTool(source.id + kCustomiseCopyOffset, source.name);
      copy.commandNumber = source.commandNumber;
      copy.caption = source.caption;
      copy.category = source.category;
      copy.tooltip = source.tooltip;
      copy.controlType = source.controlType;
      copy.style = source.style;
      copy.pictureId = source.pictureId;
      copy.visible = true;
      bar.InsertTool(*bar.FindBand(copyBand), copy.id);
      tool = bar.FindTool(id);  // AddTool may have moved the tools
    }
    tool->category.clear();
    bar.RedrawTool(id);
  }
}

void BuildMainIconMenu(CommandBarModel& bar) {
  CommandTool& separator = bar.AddTool(kSeparatorTool, "tMainMenuDelimiter");
  separator.controlType = kToolSeparator;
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
  CommandBand& icons = bar.AddBand(kBandMainIconMenu);
  icons.caption = caption;
  icons.type = kBandNormal;
  icons.dock = kDockLeft;
  icons.flags = 636;  // 0x27C
  icons.settings = {0, 7500, 1560, 1560, 7};
  for (const HeaderRow& row : kHeaders) {
    CommandTool& header = bar.AddTool(row.id, row.name);
    header.controlType = kToolLabel;
    header.caption = LoadResText(row.captionId);
    header.look = 1;
    header.style = kStyleCaption;
    header.width = kIconBarWidthTwips;
    header.checked = false;
    header.visible = row.visible;
    bar.InsertTool(icons, row.id);
    const std::string category = header.caption;
    row.create(bar, icons, category);
  }

  CommandBand& copies = bar.AddBand(kBandDummyIconMenu);
  copies.caption = caption;
  copies.type = kBandNormal;
  copies.dock = kDockLeft;
  copies.flags = 540;  // 0x21C
  copies.settings = {30, 7500, 1560, 1560, 0};
  copies.visible = false;

  CopyCategoryToolsForCustomise(bar, kBandMainIconMenu, kBandDummyIconMenu);
  ShowCadToolGroup(bar, true);
  if (CommandTool* cad = bar.FindTool(904)) {
    cad->checked = true;
    cad->look = 2;
    bar.RedrawTool(904);
  }
  bar.RecalcLayout();
}

void ResetCustomizedMainTools(CommandBarModel& bar) { ResetCustomizedIconBarTools(bar, kBandMainIconMenu); }

void ResetCustomizedIconBarTools(CommandBarModel& bar, const std::string& iconBand) {
  CommandBand* icons = bar.FindBand(iconBand);
  if (icons == nullptr) return;
  for (int32_t& placed : icons->tools) {
    if (placed <= kCustomiseCopyOffset) continue;
    const int32_t sourceId = placed - kCustomiseCopyOffset;
    const CommandTool* copyTool = bar.FindTool(placed);
    if (copyTool == nullptr) continue;
    if (bar.FindTool(sourceId) == nullptr) {
      // No source: the copy's id itself becomes the tool, without a category.
      const CommandTool copy = *copyTool;
      CommandTool& tool = bar.AddTool(sourceId, copy.name);
      tool = copy;
      tool.id = sourceId;
      tool.category.clear();
    }
    placed = sourceId;
  }
  bar.RecalcLayout();
}
