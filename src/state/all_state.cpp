// Every area's reset, lowest area first: an area's reset may leave a value
// to the area above it (the main window's mode, kept by the core's reset, is
// the drawing's), never the other way round.
#include "state/all_state.h"

#include "cam/geometry/state.h"
#include "cam/linker/state.h"
#include "cam/techno/state.h"
#include "cam/toolpaths/state.h"
#include "core/state.h"
#include "drawing/commands/state.h"
#include "drawing/mainwindow/state.h"
#include "drawing/overview/state.h"
#include "drawing/pointer/state.h"
#include "drawing/state.h"
#include "files/dxf/state.h"
#include "files/file_commands.h"
#include "files/legacy/state.h"
#include "files/state.h"
#include "machine/cycles/cycle_state.h"
#include "machine/cycles/point_state.h"
#include "machine/digitise/digitise_state.h"
#include "machine/drilling/drilling_state.h"
#include "machine/link/function_state.h"
#include "machine/link/link_env.h"
#include "machine/manual/jog.h"
#include "machine/manual/manual_state.h"
#include "machine/params/params_state.h"
#include "machine/run/run_state.h"
#include "machine/spool/spool_state.h"
#include "machine/state.h"
#include "model3d/state.h"
#include "printing/print_page.h"
#include "shapes/state.h"
#include "sim/state.h"
#include "sim/viewer.h"
#include "startup/state.h"
#include "text/state.h"
#include "tools/db/machining_db.h"
#include "ui/state.h"
#include "view3d/state.h"
#include "wizard/state.h"

void ResetAllState() {
  // core
  ResetCoreState();
  // startup
  ResetStartupState();
  // files
  ResetFilesState();
  ResetLegacyFilesState();
  ResetDxfImportState();
  ResetFileCommandsState();
  // text
  ResetTextState();
  // machine
  ResetMachineState();
  ResetLinkBindingState();
  ResetMachineFunctionState();
  ResetSpoolState();
  ResetMachineParamsDialogState();
  ResetMoveOutputState();
  ResetCycleState();
  ResetPointCycleState();
  ResetRunState();
  ResetDigitiseState();
  ResetDrillingModeState();
  ResetManualControlState();
  ResetJogState();
  // cam
  ResetGeometryState();
  ResetLinkerState();
  ResetToolpathState();
  ResetTechnoDialogState();
  // ui
  ResetUiState();
  // shapes
  ResetShapesState();
  // drawing
  ResetDrawingState();
  ResetCommandState();
  ResetMainWindowState();
  ResetOverviewState();
  ResetPointerState();
  // printing
  ResetPrintPageState();
  // view3d
  ResetView3dState();
  // sim
  ResetSimState();
  ResetViewerState();
  // tools
  ResetMachiningDbState();
  // wizard
  ResetWizardState();
  // model3d
  ResetModel3dState();
}
