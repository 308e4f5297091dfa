// The layer dialog's model.
#include "drawing/dialogs/layer_dialog.h"

#include "core/drawing_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/display/redraw.h"
#include "drawing/state.h"
#include "files/state.h"

// Copies two bits of each layer's flag word into the dialog's boxes and writes them back on OK.
// The flag words are used from index 1, so box i belongs to gLayerFlags[i + 1].
void RefreshLayerChecks(LayerDialogModel& m) {
  for (size_t i = 0; i < 10; ++i) {
    const int16_t flags = gLayerFlags[i + 1];
    m.released[i] = (flags & 2) != 0;
    m.visible[i] = (flags & 1) != 0;
  }
}

LayerDialogModel LoadLayerDialog() {
  LayerDialogModel m;
  RefreshLayerChecks(m);
  m.current = gCurrentLayer >= 1 && gCurrentLayer <= 9 ? gCurrentLayer : int16_t{1};
  return m;
}

std::string VisibleTip(bool checked) { return LoadResText(checked ? texts::kVisible : texts::kInvisible); }
std::string ReleasedTip(bool checked) { return LoadResText(checked ? texts::kReleased : texts::kLocked); }

void SetAllVisible(LayerDialogModel& m, bool on) { m.visible.fill(on); }
void SetAllReleased(LayerDialogModel& m, bool on) { m.released.fill(on); }

LayerOkResult LayerDialogOk(const LayerDialogModel& m) {
  if (m.current >= 1 && m.current <= 9) gCurrentLayer = m.current;
  bool changed = false;
  for (size_t j = 0; j < 10; ++j) {
    int16_t& flags = gLayerFlags[j + 1];
    flags = static_cast<int16_t>(m.released[j] ? (flags | 2) : (flags & ~2));
    // The old bit has to be read before the box overwrites it, or no change could be seen.
    const bool wasVisible = (flags & 1) != 0;
    if (wasVisible != m.visible[j]) changed = true;
    flags = static_cast<int16_t>(m.visible[j] ? (flags | 1) : (flags & ~1));
    // Layers 9 and 10 are left out: a change in layer 9 alone is first seen at j = 8, too late to
    // set this.
    if (j < 8 && changed) gProgramOutdated = -1;
  }
  // A change of release bits alone is stored without a redraw or a modified mark.
  if (changed) {
    RedrawDrawing();
    gDrawingModified = -1;
  }
  return {changed};
}
