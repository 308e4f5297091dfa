// The two ways a table row becomes a tool: a menu entry or an icon tool.
#include "ui/bar_rows.h"

#include "core/text/res_text.h"

// Turns constant row tables into tools of a CommandBarModel. AddPopupBand makes an empty band, and
// AddMenuRows finds such a band by name, creates and places a tool for each named row and then
// lets the row's builder fill the band the tool opens. AddIconRows takes the band itself and draws
// captions, tool tips and pictures from the command rows instead of its own table. In both walks,
// a row that creates nothing just places the tool of its id.
CommandBand& AddPopupBand(CommandBarModel& bar, const std::string& name, const std::string& caption, int32_t flags) {
  CommandBand& band = bar.AddBand(name);
  band.caption = caption;
  band.type = kBandPopup;
  band.flags = flags;
  band.customize = false;
  return band;
}

// When no band has this name, the walk ends quietly and the remaining rows are not built.
void AddMenuRows(CommandBarModel& bar, const std::string& bandName, const std::string& category,
                 std::span<const BarRow> rows) {
  for (const BarRow& row : rows) {
    // A builder may add bands; look the band up again for every row.
    CommandBand* band = bar.FindBand(bandName);
    if (band == nullptr) return;
    if (row.name == nullptr) {
      bar.InsertTool(*band, row.id);
      continue;
    }
    CommandTool& tool = bar.AddTool(row.id, row.name);
    // A fixed caption wins over a resource id; with neither, the caption is empty.
    tool.caption = row.fixedCaption != nullptr ? std::string(row.fixedCaption)
                   : row.captionId != 0        ? LoadResText(row.captionId)
                                               : std::string();
    if (row.tooltipId != 0) tool.tooltip = LoadResText(row.tooltipId);
    tool.pictureId = row.picture;
    const std::string subCaption = row.subCaptionId != 0 ? LoadResText(row.subCaptionId) : std::string();
    // With subCaptionId 0, kCategorySubBand gives an empty category, just as kCategoryNone does.
    switch (row.category) {
      case kCategoryGiven: tool.category = category; break;
      case kCategorySubBand: tool.category = subCaption; break;
      default: tool.category.clear(); break;
    }
    tool.controlType = kToolButton;
    if (row.subBand != nullptr) tool.subBandName = row.subBand;
    tool.style = kStyleText;
    tool.checked = false;
    tool.enabled = row.enabled;
    tool.visible = row.visible;
    tool.commandNumber = tool.id;
    tool.key = row.key.key;
    tool.keyShift = row.key.shift;
    bar.InsertTool(*band, tool.id);
    // The sub-band's name is read back from the tool, as the menus expect.
    if (row.builder != nullptr) row.builder(bar, tool.subBandName, subCaption);
  }
}

void AddIconRows(CommandBarModel& bar, CommandBand& band, const std::string& category,
                 std::span<const IconPlace> places) {
  for (const IconPlace& place : places) {
    const CommandBarRow* row = place.placeAgain ? nullptr : FindCommandBarRow(place.id);
    if (row == nullptr || row->icon.name == nullptr) {
      // An id without a command row or icon ends here too, placed but not created.
      bar.InsertTool(band, place.id);
      continue;
    }
    const CommandIcon& icon = row->icon;
    CommandTool& tool = bar.AddTool(place.id, place.name != nullptr ? place.name : icon.name);
    tool.category = category;
    tool.caption = LoadResText(icon.captionId);
    tool.tooltip = LoadResText(icon.tooltipId);
    tool.controlType = kToolButton;
    tool.style = kStylePicture;
    tool.pictureId = icon.picture;
    tool.checked = false;
    // Hidden until the category's show operation runs.
    tool.visible = false;
    bar.InsertTool(band, tool.id);
  }
}
