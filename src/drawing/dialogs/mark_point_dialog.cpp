// The marker-point size dialog's model.
#include "drawing/dialogs/mark_point_dialog.h"

#include "core/mode_state.h"
#include "drawing/display/redraw.h"
#include "drawing/state.h"
#include "startup/settings/settings_files.h"
#include "startup/state.h"

// Loads and stores the marker size: a value outside 0 to 3 loads as 1, and on OK it leaves the
// size in force, which is then the one saved.
int16_t LoadMarkPointSize() { return gMarkPointSize >= 0 && gMarkPointSize <= 3 ? gMarkPointSize : int16_t{1}; }

void MarkPointSizeOk(int16_t size, bool save) {
  if (size >= 0 && size <= 3) gMarkPointSize = size;
  if (save) {
    gFileSettings.drawingDefaults.markPointSize = gMarkPointSize;
    SaveAllSettings();
  }
  if (gMainWindowMode == 1) RedrawDrawing();
}
