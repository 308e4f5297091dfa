// The core's global state, one header per concern, each included where it
// is used (a global added to one recompiles its users only):
//   core/stores/store_state.h       the paged stores, their counters, the
//                                   current element, the undo point, texts
//   core/drawing_state.h            the drawing-wide flags, markers, view,
//                                   sections, layers and input modes
//   core/mode_state.h               the main window's mode, lathe and
//                                   manual-control flags, status panels
//   core/paths_state.h              settings files, help folder, computer
//   core/geometry/stroke_font_state.h  the single-stroke fonts
// (the technology tables are in core/techno_state.h). This header holds the
// core's reset, which puts all of them back as at program start; it brings
// every concern along for the code that resets.
#pragma once
#include "core/drawing_state.h"
#include "core/geometry/stroke_font_state.h"
#include "core/mode_state.h"
#include "core/paths_state.h"
#include "core/stores/store_state.h"

// Closes every store (deleting its temporary file) and resets the values of
// the concerns above.
void ResetCoreState();
