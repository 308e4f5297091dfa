// The CNC editor's key decisions.
#include "drawing/mainwindow/cnc_editor_events.h"

#include "core/drawing_state.h"

// Sorts a key press into an effect, then applies it to the caller's edited flag and the two global
// changed marks.
CncKeyEffect ClassifyCncEditorKey(int16_t key, int16_t shift) {
  switch (key) {
    case 13: return CncKeyEffect::kNormaliseAndMarkChanged;
    case 16: case 17: case 18: return CncKeyEffect::kNothing;
    case 33: case 34: case 35: case 36: case 37: case 39: return CncKeyEffect::kNothing;
    case 38: case 40: return CncKeyEffect::kNormalise;
    // Only bit 2 is tested, so V (86) with shift 2 or 3 is a paste, with shift 1 an edit.
    default: return (shift & 2) != 0 && key == 86 ? CncKeyEffect::kPaste : CncKeyEffect::kEdit;
  }
}

bool ApplyCncEditorKey(CncKeyEffect effect, int16_t& lineEdited) {
  switch (effect) {
    case CncKeyEffect::kNothing: return false;
    case CncKeyEffect::kNormaliseAndMarkChanged:
      // An untouched line returns before the marks are set; clearing the flag below makes a second
      // Enter return false too.
      if (lineEdited == 0) return false;
      lineEdited = 0;
      gProgramOutdated = -1;
      gDrawingModified = -1;
      return true;
    case CncKeyEffect::kNormalise:
      if (lineEdited == 0) return false;
      lineEdited = 0;
      return true;
    case CncKeyEffect::kEdit:
    case CncKeyEffect::kPaste:
      lineEdited = -1;
      gProgramOutdated = -1;
      gDrawingModified = -1;
      return false;
  }
  return false;
}
