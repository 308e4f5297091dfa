// Status panels, the popup's entries and the recent-file captions.
#include "ui/status_popup.h"

#include <algorithm>

#include "core/path_helpers.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "startup/state.h"
#include "ui/bar_rows.h"
#include "ui/command_rows.h"
#include "ui/icon_bar.h"
#include "ui/menu_bar.h"

namespace {

// Builds status bars and the drawing area's popup menu from constant rows, and updates the
// recent-file entries in a menu that already exists. The builders register each tool in the model
// by its id, fill in its fields and then insert the id into a band, so the band has to be there
// first. The refresh adds nothing: it changes tools found by id and gives up where one is absent.
// Captions come from the text resources, the recent paths from gRecentFiles.
constexpr StatusPanelRow kPanels[] = {
    {800, "lMainStatus0", texts::kStatusPanelText1, kStyleText, 0, 2, true},
    {801, "lMainStatus1", texts::kStatusPanelText2, kStyleText, 0, 2, true},
    {802, "lMainStatus2", texts::kStatusPanelText3, kStyleText, 0, 2, false},
    {kPanelAttention, "lMainStatusAttention", texts::kStatusPanelAttention, kStylePicture, kAttentionPicture, 0, true},
};

// The id names the popup's own tool while command is what goes into its commandNumber, so entry
// 2901 carries 1008 and entry 2900 carries its own number.
struct PopupRow {
  int32_t id;
  const char* name;
  int32_t captionId;
  int32_t tooltipId;
  int32_t descriptionId;
  int16_t style;
  int32_t command;    // a tool with a command row shows that row's picture
};
constexpr PopupRow kPopupViewRows[] = {
    {2900, "miCenterDetail", texts::kCentreViewCaption, texts::kCentreViewTooltip, texts::kCentreViewDescription,
     kStyleText, 2900},
    {2904, "miZoomIn", texts::kZoomInCaption, texts::kZoomInTooltip, texts::kZoomInDescription, kStyleText, 2904},
    {2905, "miZoomOut", texts::kZoomOutCaption, texts::kZoomOutTooltip, texts::kZoomOutDescription, kStyleText, 2905},
};
// They run the icon tools they stand for.
constexpr PopupRow kPopupSettingRows[] = {
    {2901, "miLineStyleSelect", texts::kLineStylesCaption, texts::kLineStylesTooltip, texts::kLineStylesDescription,
     kStylePictureText, 1008},
    {2902, "miLayerSelect", texts::kLayersCaption, texts::kLayersTooltip, texts::kLayersDescription, kStylePictureText,
     1009},
    {2903, "miRulerGridCatch", texts::kGridSnapCaption, texts::kGridSnapTooltip, texts::kGridSnapDescription,
     kStylePictureText, 1018},
};
// AddPopupRows quietly falls back to picture 0 when a command has no row, so a missing icon for
// these picture entries is caught at build time instead.
static_assert(HasCommandIcon(1008) && HasCommandIcon(1009) && HasCommandIcon(1018));

// The band must already be in the model, because the result of FindBand is dereferenced for each
// row.
void AddPopupRows(CommandBarModel& bar, const std::string& bandName, const std::string& category,
                  std::span<const PopupRow> rows) {
  for (const PopupRow& row : rows) {
    CommandTool& tool = bar.AddTool(row.id, row.name);
    tool.caption = LoadResText(row.captionId);
    tool.tooltip = LoadResText(row.tooltipId);
    tool.description = LoadResText(row.descriptionId);
    tool.category = category;
    tool.controlType = kToolButton;
    tool.style = row.style;
    const CommandBarRow* command = FindCommandBarRow(row.command);
    tool.pictureId = command != nullptr ? command->icon.picture : 0;
    tool.checked = false;
    tool.visible = true;
    tool.commandNumber = row.command;
    bar.InsertTool(*bar.FindBand(bandName), row.id);
  }
}

// A tool can be registered in the model without sitting in this band, so finding it by id does not
// prove that the menu shows it.
bool Holds(const CommandBand& band, int32_t id) {
  return std::find(band.tools.begin(), band.tools.end(), id) != band.tools.end();
}

}  // namespace

// The reference to the new band is used throughout the loop, so adding tools must not move the
// model's bands.
void BuildStatusBar(CommandBarModel& bar, const std::string& bandName, std::span<const StatusPanelRow> panels) {
  CommandBand& status = bar.AddBand(bandName);
  status.caption = LoadResText(texts::kMainStatusLine);
  status.type = kBandStatusBar;
  status.customize = false;
  for (const StatusPanelRow& row : panels) {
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
    bar.InsertTool(status, row.id);
  }
}

void BuildMainStatusBar(CommandBarModel& bar) { BuildStatusBar(bar, kBandMainStatusBar, kPanels); }

// The name serves as the band's key, and the caption also becomes the category of its tools. The
// separator must go in between the two row groups, since tools are appended in call order.
void BuildCadPopupMenu(CommandBarModel& bar, const std::string& name, const std::string& caption) {
  AddPopupBand(bar, name, caption, kPopupFlagsNoBit20);
  AddPopupRows(bar, name, caption, kPopupViewRows);
  bar.InsertTool(*bar.FindBand(name), kSeparatorTool);
  AddPopupRows(bar, name, caption, kPopupSettingRows);
}

void RefreshRecentFileMenu(CommandBarModel& bar) {
  CommandBand* file = bar.FindBand(kBandFileMenu);
  CommandTool* entry = bar.FindTool(2106);
  if (file == nullptr || entry == nullptr || !Holds(*file, 2106)) return;
  // Entry 2106 is enabled before the recent band is looked up, so it stays enabled even when that
  // band is absent.
  entry->enabled = true;
  bar.RedrawTool(2106);
  CommandBand* recent = bar.FindBand(kBandFileRecent);
  if (recent == nullptr) return;
  for (int32_t i = 0; i < 10; ++i) {
    const int32_t id = 3200 + i;
    CommandTool* tool = bar.FindTool(id);
    // Leaving here keeps the entries already updated and leaves the later ones as they were.
    if (tool == nullptr || !Holds(*recent, id)) return;
    const size_t index = static_cast<size_t>(i);
    const std::string path = index < gRecentFiles.size() ? gRecentFiles[index] : std::string();
    // Slots are not closed up: an empty path at index 3 hides only entry 3203, and the next file
    // keeps number 5.
    if (path.empty()) {
      tool->visible = false;
    } else {
      // The ampersand marks the access key: index 2 gives "&3 ", index 8 "&9 ", and index 9 "1&0
      // ", so the tenth entry answers to 0.
      const std::string prefix = i < 9 ? "&" + std::to_string(i + 1) + " " : std::string("1&0 ");
      tool->caption = prefix + GetFileNamePart(path);
      tool->description = path;
      tool->visible = true;
    }
    bar.RedrawTool(id);
  }
}
