// Tab kinds, strategy lists and step lists of the technology windows.
#include "cam/techno/techno_list_helpers.h"

#include <algorithm>
#include <cmath>

#include "cam/techno/state.h"
#include "cam/techno/techno_stl.h"
#include "core/mode_state.h"
#include "core/text/number_text.h"
#include "core/text/res_text.h"

int16_t TechnoTabKindFromCaption(const TechnoDialogModel& dialog, const std::string& tabStrip) {
  static constexpr int32_t kCaptions[] = {4448, 4449, 4450, 4451, 4614, 5050};
  const std::string caption = dialog.SelectedText(tabStrip);
  for (int16_t kind = 0; kind < 6; ++kind)
    if (caption == LoadResText(kCaptions[kind])) return kind;
  return 0;
}

std::string StrategyText(int16_t, int16_t index) {
  return gLatheMode != 0 ? std::string() : StlStrategyText(0, index);
}

void FillStrategyCombo(int16_t index, int16_t kind) {
  const std::string combo = "cboStrategie(" + std::to_string(index) + ")";
  const auto fill = [&combo](TechnoDialogModel& w, int16_t mode) {
    w.ClearItems(combo);
    for (int16_t i = 0; !StlStrategyText(mode, i).empty(); ++i) w.AddItem(combo, StlStrategyText(mode, i));
  };
  if (gLatheMode == 0) fill(frmTechnoSTL, 0);
  else if (kind == 1 || kind == 2) fill(frmTechnoSTLZudida, kind);
}

void FillToolDiameterCombos(int32_t diameter, int32_t dividerX, int32_t dividerY, TechnoDialogModel& dialog,
                            const std::string& comboX, const std::string& comboY) {
  dialog.SetVisible(comboX, false);
  dialog.SetVisible(comboY, false);
  const int32_t count = static_cast<int32_t>(std::floor(diameter / 2.0));
  const int32_t limitX = dividerX >= 1 ? std::min(count, dividerX) : count;
  const int32_t limitY = dividerY >= 1 ? std::min(count, dividerY) : count;
  dialog.ClearItems(comboX);
  dialog.ClearItems(comboY);
  int32_t selX = -1, selY = -1, item = -1;
  for (int32_t j = 1; j <= count; ++j) {
    if (count % j != 0) continue;
    const float step = static_cast<float>(count / j) / 100.0f;
    const std::string text = FormatFixed2(step) + "   (d/" + std::to_string(2 * j) + ")";
    dialog.AddItem(comboX, text);
    dialog.AddItem(comboY, text);
    ++item;
    if (item == 0) {
      selX = selY = 0;
    } else if (item <= 3) {
      if (j <= limitX) selX = item;
      if (j <= limitY) selY = item;
    }
    if (j == dividerX) selX = item;
    if (j == dividerY) selY = item;
  }
  dialog.SetVisible(comboX, true);
  dialog.SetVisible(comboY, true);
  dialog.Select(comboX, selX);
  dialog.Select(comboY, selY);
}
