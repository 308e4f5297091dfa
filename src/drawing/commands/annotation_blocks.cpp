// Building blocks of the tangent, dimension, text and marker commands.
#include <cstddef>

#include "core/mode_state.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "drawing/commands/annotation_steps.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/state.h"
#include "startup/state.h"

void PutCurrentElementOnLayer(int16_t layer) {
  gCurrentElement.layer = layer;
  if (layer >= 0 && static_cast<size_t>(layer) < gLayerColors.size())
    gCurrentElement.color = gLayerColors[static_cast<size_t>(layer)];
}

bool ReadElementAt(int32_t index, ElementRecord& out) {
  if (index < 1 || index >= gElementCount) return false;
  ElementRecord* r = SeekElement(index);
  if (r == nullptr) return false;
  out = *r;
  return true;
}

void PaintNewestAndCross() {
  gMainWindowMode = 0;
  PicDrawFrame().Cls();
  PaintNewestElement();
  PicDrawFrame().Refresh();
  RedrawCursorCross();
  gMainWindowMode = 1;
}
