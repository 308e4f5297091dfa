// Customise-mode operations on the command-bar control.
#include "platform/commandbar/customize_ops.h"

#include <algorithm>

// Edits the placement lists of bands found by name, and reads the control's tool list by category.
// The three editing operations look up their bands, test every condition and return false before
// anything is touched, then call RecalcLayout once after the edit. Tools themselves are neither
// created nor deleted here; only their ids enter or leave a band's list.
bool BandIsCustomisable(const CommandBand& band) { return (band.flags & kBandFlagCustomise) != 0; }

bool PlaceToolOnBand(CommandBarModel& bar, const std::string& bandName, int32_t id, int32_t position) {
  CommandBand* band = bar.FindBand(bandName);
  if (band == nullptr || !BandIsCustomisable(*band) || bar.FindTool(id) == nullptr) return false;
  bar.InsertTool(*band, id, position);
  bar.RecalcLayout();
  return true;
}

bool RemovePlacement(CommandBarModel& bar, const std::string& bandName, int32_t index) {
  CommandBand* band = bar.FindBand(bandName);
  if (band == nullptr || !BandIsCustomisable(*band) || index < 0 ||
      index >= static_cast<int32_t>(band->tools.size()))
    return false;
  band->tools.erase(band->tools.begin() + index);
  bar.RecalcLayout();
  return true;
}

bool MovePlacement(CommandBarModel& bar, const std::string& fromBand, int32_t fromIndex, const std::string& toBand,
                   int32_t toIndex) {
  CommandBand* from = bar.FindBand(fromBand);
  CommandBand* to = bar.FindBand(toBand);
  if (from == nullptr || to == nullptr || !BandIsCustomisable(*from) || !BandIsCustomisable(*to) || fromIndex < 0 ||
      fromIndex >= static_cast<int32_t>(from->tools.size()))
    return false;
  // The id is copied out first because the erase shifts the list and the insert below still needs
  // it.
  const int32_t id = from->tools[static_cast<size_t>(fromIndex)];
  from->tools.erase(from->tools.begin() + fromIndex);
  // Within one band the target index counts the placement that just left.
  if (from == to && toIndex > fromIndex) --toIndex;
  // With placements 10, 20, 30, 40, moving index 1 to index 3 first leaves 10, 30, 40; the target
  // drops to 2 and the result is 10, 30, 20, 40. A target of -1 is never above fromIndex, so it
  // stays -1 and appends.
  bar.InsertTool(*to, id, toIndex);
  bar.RecalcLayout();
  return true;
}

std::vector<std::string> ToolCategories(const CommandBarModel& bar) {
  std::vector<std::string> categories;
  for (int32_t i = 0; i < bar.ToolCount(); ++i) {
    const std::string& category = bar.ToolAt(i).category;
    if (!category.empty() && std::find(categories.begin(), categories.end(), category) == categories.end())
      categories.push_back(category);
  }
  return categories;
}

std::vector<int32_t> ToolsOfCategory(const CommandBarModel& bar, const std::string& category) {
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < bar.ToolCount(); ++i)
    if (bar.ToolAt(i).category == category) ids.push_back(bar.ToolAt(i).id);
  return ids;
}
