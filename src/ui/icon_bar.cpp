// The icon bar's tables: delimiters, headers and where the tools of the
// twelve categories stand (their icons come from the command rows), and the
// show operations over them.
#include "ui/icon_bar.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "ui/bar_rows.h"

namespace {

// Describes the icon bar as constant tables, builds bands and tools of a CommandBarModel from
// them, and opens or closes the categories afterwards. BuildMainIconMenu comes first: it creates
// lines, headers, icon tools and the customise copies, then opens category 904. A header found
// through FindToolGroupByHeader is switched by ToggleToolGroup, which calls the group's show
// function and so ends in ShowGroup. ResetCustomizedIconBarTools later turns copies placed on the
// bar back into their sources. No state is kept here: everything lives in the model, where adding
// a tool may move the others, so tools are looked up by id.
constexpr IconPlace kCamTools[] = {
    Tool(1001), Tool(1032), Tool(1033), Tool(1034), Delimiter(998), Tool(1052), Tool(1077), Delimiter(998),
    Tool(1111), Tool(1112), Tool(1113), Tool(1114),
};
constexpr IconPlace kSettingTools[] = {Tool(1008), Tool(1009), Tool(1010), Tool(1018)};
constexpr IconPlace kViewTools[] = {Tool(1002), Tool(1003), Tool(1004), Tool(1019), Tool(1020)};
// Delimiter 995 is one tool placed three times. The show operation meets it once per placement and
// merely sets the same state again.
constexpr IconPlace kEditTools[] = {
    Tool(1005), Tool(1007), Tool(1041), Tool(1047), Tool(1024), Delimiter(995), Tool(1006), Tool(1022),
    Tool(1023), Tool(1046), Tool(1075), Delimiter(995), Tool(1042), Tool(1043), Tool(1044), Tool(1045),
    Tool(1049), Delimiter(995), Tool(1132),
};
constexpr IconPlace kConvertTools[] = {
    Tool(1140), Tool(1139), Tool(1048), Tool(1141), Tool(1142), Tool(1133), Tool(1078), Delimiter(986),
    Tool(1079), Tool(1063), Tool(1143), Tool(1144), Delimiter(986), Tool(1080), Tool(1115), Tool(1081),
    Tool(1116),
};
constexpr IconPlace kCadTools[] = {
    Tool(1012), Tool(1013), Tool(1014), Tool(1028), Tool(1029), Tool(1030), Tool(1056), Tool(1031), Tool(1051),
    Tool(1084),
};
constexpr IconPlace kCadSpecialTools[] = {
    Tool(1035), Tool(1073), Tool(1074), Delimiter(993), Tool(1065), Tool(1066), Tool(1068), Delimiter(993),
    Tool(1058), Tool(1059), Tool(1060), Tool(1134), Delimiter(993), Tool(1061), Tool(1062), Tool(1057),
    Tool(1064), Delimiter(993), Tool(1136), Tool(1137),
};
constexpr IconPlace kSymbolTools[] = {Tool(1053), Tool(1054), Tool(1055)};
constexpr IconPlace kDocumentTools[] = {
    Tool(1036), Tool(1037), Tool(1038), Tool(1039), Tool(1040), Delimiter(990), Tool(1015), Tool(1050),
    Tool(1083), Delimiter(990), Tool(1119), Tool(1120), Tool(1122), Tool(1121), Tool(1123), Tool(1124),
    Tool(1125),
};
constexpr IconPlace kInformationTools[] = {Tool(1126), Tool(1127)};
constexpr IconPlace kTurningTools[] = {Tool(1076), Tool(1135)};
constexpr IconPlace kModel3DTools[] = {
    Tool(1069), Tool(1070), Tool(1071), Tool(1072), Delimiter(987), Tool(1129), Tool(1130),
};

// Row order is the order on the bar, so 912 stands between 903 and 904; the ids need not ascend,
// because this table is scanned from front to back. The last two headers start hidden, though
// their tools are created and placed like the others.
constexpr IconCategory kCategories[] = {
    {900, "tCAMTools", texts::kCamCategory, true, kCamTools},
    {901, "tSettingTools", texts::kSettings, true, kSettingTools},
    {902, "tViewTools", texts::kViewCategory, true, kViewTools},
    {903, "tEditTools", texts::kEditCategory, true, kEditTools},
    {912, "tConvertTools", texts::kConvertCategory, true, kConvertTools},
    {904, "tCADTools", texts::kCadStandardCategory, true, kCadTools},
    {908, "tCADSpecialTools", texts::kCadSpecialCategory, true, kCadSpecialTools},
    {905, "tSymbolTools", texts::kSymbolCategory, true, kSymbolTools},
    {906, "tDocumentTools", texts::kDocumentationCategory, true, kDocumentTools},
    {909, "tInformationTools", texts::kInformationCategory, true, kInformationTools},
    {910, "tTurningTools", texts::kRadeza, false, kTurningTools},
    {911, "tModel3DTools", texts::kModelCategory, false, kModel3DTools},
};
// An id without an icon would otherwise reach AddIconRows and be placed without a tool being
// created for it. Delimiters pass unchecked, since AddDelimiterTools creates them at run time.
static_assert(std::ranges::all_of(kCategories, [](const IconCategory& row) { return EveryToolHasAnIcon(row.places); }),
              "an icon category places an id without a command row or icon");

// A category's show operation walks the tools its header creates, then the
// tools whose rows name it as "shown with" (further functions a customised
// bar may hold there; the CAD 3D category 907 creates none of its own). A
// tool flagged kShownWhileEnabled is shown only while it is enabled.
void ShowTool(CommandBarModel& bar, int32_t id, bool show) {
  CommandTool* tool = bar.FindTool(id);
  if (tool == nullptr) return;
  const CommandBarRow* row = FindCommandBarRow(id);
  // An id without a command row simply follows show.
  const bool enabledOnly = row != nullptr && row->Has(kShownWhileEnabled);
  // A flagged tool that is disabled stays hidden even with show true. The enabled states must
  // therefore be settled before the show operation runs, and a later change to them takes effect
  // here only when it runs again.
  tool->visible = enabledOnly ? show && tool->enabled : show;
  bar.RedrawTool(id);
}

// For 907 no category row matches, so the tools come from the second loop alone. The layout is
// recomputed once, after every tool has its new state.
void ShowGroup(CommandBarModel& bar, int32_t header, bool show) {
  for (const IconCategory& row : kCategories)
    if (row.header == header)
      for (const IconPlace& place : row.places) ShowTool(bar, place.id, show);
  for (const CommandBarRow& row : kCommandBarRows)
    if (row.icon.showWith == header) ShowTool(bar, row.id, show);
  bar.RecalcLayout();
}

// A category that can be opened needs its row in kCategories, a show function and an entry here,
// all with the same header id. 907 has no category row, but its function still has work through
// showWith.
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

// The span views a table that lives as long as the program, so callers may keep it.
std::span<const IconCategory> MainIconCategories() { return kCategories; }

// Each of these functions fixes one header id, so that it fits ShowGroupFunction, which has no
// parameter for it.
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

// The result points into a constant table and is not owned by the caller. 907 is found as well:
// clickable, not a null result, tells whether a click may reach a group.
const ToolGroup* FindToolGroupByHeader(int32_t commandNumber) {
  for (const ToolGroup& group : kToolGroups)
    if (group.header == commandNumber) return &group;
  return nullptr;
}

// The check state and the look must change together: the check state records whether the category
// is open, and the machine mode reads it from header 900 before showing the CAM tools again.
void ToggleToolGroup(CommandBarModel& bar, CommandTool& header, const ToolGroup& group) {
  header.checked = !header.checked;
  // Id and state are taken out before the show call, so that header is not used after it.
  const int32_t id = header.id;
  const bool checked = header.checked;
  group.show(bar, checked);
  // The show operation may have redrawn tools; the header is looked up again.
  if (CommandTool* tool = bar.FindTool(id)) {
    tool->look = checked ? 2 : 1;
    bar.RedrawTool(id);
  }
}

// Both bands must exist already, and the icon tools must be placed, because the ids come from the
// icon band. Tool 1005, for example, gets the copy 21005 with command number 1005, so both carry
// the same command.
void CopyCategoryToolsForCustomise(CommandBarModel& bar, const std::string& iconBand, const std::string& copyBand) {
  // The id list is copied, so the walk does not depend on the band while tools are added and
  // placed.
  const std::vector<int32_t> placed = bar.FindBand(iconBand)->tools;
  for (int32_t id : placed) {
    CommandTool* tool = bar.FindTool(id);
    if (tool == nullptr) continue;
    tool->commandNumber = tool->id;
    // The category cleared below also marks a tool as done: a second placement of the same id
    // finds it empty and makes no second copy.
    if (!tool->category.empty()) {
      // Held by value, because AddTool may move the tools while the source's fields are still
      // needed.
      const CommandTool source = *tool;
      CommandTool& copy = bar.AddTool(source.id + kCustomiseCopyOffset, source.name);
      copy.commandNumber = source.commandNumber;
      copy.caption = source.caption;
      copy.category = source.category;
      copy.tooltip = source.tooltip;
      copy.controlType = source.controlType;
      copy.style = source.style;
      copy.pictureId = source.pictureId;
      // Icon tools are created hidden; the copy does not take that over.
      copy.visible = true;
      bar.InsertTool(*bar.FindBand(copyBand), copy.id);
      tool = bar.FindTool(id);  // AddTool may have moved the tools
    }
    tool->category.clear();
    bar.RedrawTool(id);
  }
}

// Creates the lines without placing them; AddIconRows puts them on a band by id. The show
// operations change only their visibility, so they stay disabled when shown.
void AddDelimiterTools(CommandBarModel& bar, std::span<const DelimiterTool> delimiters) {
  for (const DelimiterTool& delimiter : delimiters) {
    CommandTool& line = bar.AddTool(delimiter.id, delimiter.name);
    line.controlType = kToolButton;
    line.style = kStylePicture;
    line.pictureId = kDelimiterPicture;
    line.checked = false;
    line.visible = false;
    line.enabled = false;
  }
}

// BuildMainIconMenu places all headers and icon tools through the returned reference before it
// adds the next band.
CommandBand& AddIconBand(CommandBarModel& bar, const std::string& name) {
  CommandBand& icons = bar.AddBand(name);
  icons.caption = LoadResText(texts::kIconMenu);
  icons.type = kBandNormal;
  icons.dock = kDockLeft;
  icons.flags = 636;  // 0x27C: customisable
  icons.settings = {0, 7500, kIconBarWidthTwips, kIconBarWidthTwips, 7};
  return icons;
}

void AddCopyBand(CommandBarModel& bar, const std::string& name) {
  CommandBand& copies = bar.AddBand(name);
  copies.caption = LoadResText(texts::kIconMenu);
  copies.type = kBandNormal;
  copies.dock = kDockLeft;
  // Differs from the icon band's 0x27C in the bits 0x60, which are clear here.
  copies.flags = 540;  // 0x21C: locked
  copies.settings = {30, 7500, kIconBarWidthTwips, kIconBarWidthTwips, 0};
  copies.visible = false;
}

// The returned reference is good only until the next AddTool, which may move the header. The
// parameter visible concerns the header alone; the tools below it start hidden either way.
CommandTool& AddCategoryHeader(CommandBarModel& bar, CommandBand& band, int32_t id, const char* name,
                               int32_t captionId, bool visible) {
  CommandTool& header = bar.AddTool(id, name);
  header.controlType = kToolLabel;
  header.caption = LoadResText(captionId);
  header.look = 1;
  header.style = kStyleCaption;
  header.width = kIconBarWidthTwips;
  header.checked = false;
  header.visible = visible;
  bar.InsertTool(band, id);
  return header;
}

// The order matters: the lines must exist before the categories place them, the categories must be
// complete before their tools are copied, and the copy band must be there to take the copies.
void BuildMainIconMenu(CommandBarModel& bar) {
  CommandTool& separator = bar.AddTool(kSeparatorTool, "tMainMenuDelimiter");
  separator.controlType = kToolSeparator;
  AddDelimiterTools(bar, kDelimiterTools);
  CommandBand& icons = AddIconBand(bar, kBandMainIconMenu);
  for (const IconCategory& row : kCategories) {
    // The caption is copied into a string because AddIconRows adds tools, which may move the
    // header, and gives each new tool this text as its category.
    const std::string category =
        AddCategoryHeader(bar, icons, row.header, row.name, row.captionId, row.visible).caption;
    AddIconRows(bar, icons, category, row.places);
  }
  AddCopyBand(bar, kBandDummyIconMenu);

  CopyCategoryToolsForCustomise(bar, kBandMainIconMenu, kBandDummyIconMenu);
  // All icon tools were created hidden, so this opens the one category. Its header is then set
  // directly to checked and look 2, where ToggleToolGroup would invert whatever state it found.
  ShowCadToolGroup(bar, true);
  if (CommandTool* cad = bar.FindTool(904)) {
    cad->checked = true;
    cad->look = 2;
    bar.RedrawTool(904);
  }
  bar.RecalcLayout();
}

void ResetCustomizedMainTools(CommandBarModel& bar) { ResetCustomizedIconBarTools(bar, kBandMainIconMenu); }

// Ids are rewritten in place, so each tool keeps its position: 21005 becomes 1005, while a placed
// 1005 stays as it is. The copy itself remains in the model. Without the band nothing changes, not
// even the layout.
void ResetCustomizedIconBarTools(CommandBarModel& bar, const std::string& iconBand) {
  CommandBand* icons = bar.FindBand(iconBand);
  if (icons == nullptr) return;
  for (int32_t& placed : icons->tools) {
    // Copies of tools with positive ids start at 20001, so 20000 itself is not one.
    if (placed <= kCustomiseCopyOffset) continue;
    const int32_t sourceId = placed - kCustomiseCopyOffset;
    const CommandTool* copyTool = bar.FindTool(placed);
    if (copyTool == nullptr) continue;
    if (bar.FindTool(sourceId) == nullptr) {
      // No source: the copy's id itself becomes the tool, without a category.
      const CommandTool copy = *copyTool;
      // From here the value copy is used, since AddTool may move the tool that copyTool points to.
      CommandTool& tool = bar.AddTool(sourceId, copy.name);
      tool = copy;
      // The assignment also brought over the copy's id, say 24010; it must go back to 4010, the id
      // the band will hold.
      tool.id = sourceId;
      tool.category.clear();
    }
    placed = sourceId;
  }
  bar.RecalcLayout();
}
