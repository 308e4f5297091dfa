// The main icon bar: category headers, delimiter lines, the tools of every
// category, the hidden band of customise copies, and the show family that
// expands and collapses a category.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "platform/commandbar/command_bar_model.h"
#include "ui/bar_rows.h"

inline constexpr const char* kBandMainIconMenu = "bMainIconMenu";
inline constexpr const char* kBandDummyIconMenu = "bDummyMainIconMenu";
// The icon bar's width in twips (104 pixels at 15 twips per pixel).
inline constexpr int32_t kIconBarWidthTwips = 1560;
inline constexpr int32_t kCustomiseCopyOffset = 20000;
inline constexpr int32_t kSeparatorTool = 999;
inline constexpr int32_t kDelimiterPicture = 601;

// Builds both bands and every tool of the icon bar, the shared separator 999
// first, and expands the CAD standard category.
void BuildMainIconMenu(CommandBarModel& bar);

// A category of the main icon bar: its header tool and the places below it.
struct IconCategory {
  int32_t header;
  const char* name;
  int32_t captionId;
  bool visible;  // the header is shown at start
  std::span<const IconPlace> places;  // placed below the header; the show operation walks them first
};
// The categories in the order they stand on the bar.
std::span<const IconCategory> MainIconCategories();

// The icon bars' pieces, shared by the main window's and the section
// window's bar.
// The delimiter lines, one per category, in the order the bars create them;
// the section window's bar creates those up to the information category's.
struct DelimiterTool {
  int32_t id;
  const char* name;
};
inline constexpr DelimiterTool kDelimiterTools[] = {
    {998, "tCAMHorDelimiter"},        {997, "tSettingHorDelimiter"},     {996, "tViewHorDelimiter"},
    {995, "tEditHorDelimiter"},       {986, "tConvertHorDelimiter"},     {994, "tCADHorDelimiter"},
    {993, "tCADSpecialHorDelimiter"}, {992, "tCAD3DHorDelimiter"},       {991, "tSymbolHorDelimiter"},
    {990, "tDocumentHorDelimiter"},   {989, "tInformationHorDelimiter"}, {988, "tTurningHorDelimiter"},
    {987, "tModel3DHorDelimiter"},
};
// Each a hidden, disabled picture button (the line 601); a category places
// it again between its groups.
void AddDelimiterTools(CommandBarModel& bar, std::span<const DelimiterTool> delimiters);
// The icon band (caption "Icon-Menü", docked left, the bar's width), before
// its headers; after them, the hidden band of the customise copies.
CommandBand& AddIconBand(CommandBarModel& bar, const std::string& name);
void AddCopyBand(CommandBarModel& bar, const std::string& name);
// A category's header on band: a caption label as wide as the bar,
// unchecked and collapsed (look 1). Its caption is the category's name.
CommandTool& AddCategoryHeader(CommandBarModel& bar, CommandBand& band, int32_t id, const char* name,
                               int32_t captionId, bool visible);
// The category tools placed on an icon bar get their copies, placed on the
// hidden copy band, for the customise dialog's lists; the placed ones lose
// their category, so they show once.
// The customise copies placed on an icon bar become their source tools again
// (a copy without a source becomes the tool itself, without a category).
void ResetCustomizedIconBarTools(CommandBarModel& bar, const std::string& iconBand);
void CopyCategoryToolsForCustomise(CommandBarModel& bar, const std::string& iconBand, const std::string& copyBand);

// One category's show operation: its header and the ids it shows or hides.
using ShowGroupFunction = void (*)(CommandBarModel& bar, bool show);
struct ToolGroup {
  int32_t header;
  const char* routine;
  ShowGroupFunction show;
  // False for 907: no header click reaches it.
  bool clickable;
};
// The group whose header has this command number; nullptr for none.
const ToolGroup* FindToolGroupByHeader(int32_t commandNumber);

// Every step skips a missing tool; finally the layout is recomputed.
void ShowCamToolGroup(CommandBarModel& bar, bool show);
void ShowSettingToolGroup(CommandBarModel& bar, bool show);
void ShowViewToolGroup(CommandBarModel& bar, bool show);
void ShowEditToolGroup(CommandBarModel& bar, bool show);
void ShowConvertToolGroup(CommandBarModel& bar, bool show);
void ShowCadToolGroup(CommandBarModel& bar, bool show);
void ShowSymbolToolGroup(CommandBarModel& bar, bool show);
void ShowDocumentToolGroup(CommandBarModel& bar, bool show);
void ShowCadSpecialToolGroup(CommandBarModel& bar, bool show);
void ShowCad3DToolGroup(CommandBarModel& bar, bool show);
void ShowInformationToolGroup(CommandBarModel& bar, bool show);
void ShowTurningToolGroup(CommandBarModel& bar, bool show);
void ShowModel3DToolGroup(CommandBarModel& bar, bool show);

// The header click: inverts the check state, shows or hides the group and
// sets the header's look (2 expanded, 1 collapsed).
void ToggleToolGroup(CommandBarModel& bar, CommandTool& header, const ToolGroup& group);

// At the end of customising: a copy (id above 20000) that landed on the icon
// bar becomes a further placement of its source tool; a copy without a
// source takes the source's id itself, without a category.
void ResetCustomizedMainTools(CommandBarModel& bar);
