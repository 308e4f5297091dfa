// The frame round the board tools.
#include "drawing/commands/board_commands.h"

#include "cam/geometry/geometry_hooks.h"
#include "cam/pcb/pcb_commands.h"
#include "core/mode_state.h"
#include "core/services/user_abort.h"
#include "core/services/view_hooks.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/state.h"
#include "drawing/state.h"

namespace {

template <class F>
void RunBoardCommand(F&& command) {
  GeometryView().SuspendHoverSearch();
  View().SetBusyPointer(true);
  gMainWindowMode = 0;
  ClearUserAbortLatch();
  int16_t error = 0;
  command(error);
  DrawCursorCrossAt(gLastCursorPixelX, gLastCursorPixelY);
  gMainWindowMode = 1;
  View().SetBusyPointer(false);
  GeometryView().ResumeHoverSearch();
}

}  // namespace

void RunPadsAndTracks() { RunBoardCommand([](int16_t& error) { GeneratePadsAndTracks(error); }); }
void RunOutlineMerge() { RunBoardCommand([](int16_t& error) { MergePcbOutlines(error); }); }
void RunLayerPolygons(int16_t layerMask) {
  RunBoardCommand([layerMask](int16_t& error) {
    GenerateLayerPolygons(layerMask, error);
    View().RedrawDrawing();
  });
}
