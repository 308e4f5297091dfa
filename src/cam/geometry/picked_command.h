// The frame of the commands that work on one picked element: the hourglass
// and suspended hover search, the marks cleared, the pick read, "Bitte
// warten", an undo point (undo kind 1) and the command's work unless the
// element lies on refusedLayer or above, the repaint, the error reported and
// the next prompt. A pick that cannot be read ends it at once, unreported.
#pragma once
#include <cstdint>

#include "cam/geometry/busy_command.h"
#include "cam/geometry/element_edit.h"
#include "core/services/error_report.h"
#include "core/services/status_bar.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"

// work(record) runs with the picked record's copy; true when it ran (the
// caller then clears its pick).
template <typename Work>
bool RunPickedCommand(int32_t picked, int16_t refusedLayer, int32_t promptAfter, int16_t& error, Work work) {
  error = 0;
  BusyCommand busy;
  ResetAllElementStates();
  const ElementRecord* p = SeekElement(picked, error);
  if (p == nullptr) return false;
  const ElementRecord record = *p;
  SetStatusPrompt(LoadResText(texts::kPleaseWait));
  const bool runs = record.layer < refusedLayer;
  if (runs) {
    SetUndoPoint();
    gUndoKind = 1;
    work(record);
    View().RedrawDrawing();
  }
  ResetAllElementStates();
  if (error > 0) ReportControllerError(error);
  SetStatusPrompt(LoadResText(promptAfter));
  return runs;
}
