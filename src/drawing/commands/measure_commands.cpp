// MESSEN (1126) between two clicked points, ZEICHNUNGSTEIL-INFORMATION
// (1127) of a picked part, and LEITKONTUR WÄHLEN (1128): a picked part
// becomes the guide contour of manual control, which opens once the
// controller answers.
#include "core/services/status_bar.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/cad_dialogs.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/entity_information.h"
#include "drawing/commands/manual_control_start.h"
#include "drawing/commands/service_steps.h"
#include "drawing/commands/state.h"
#include "drawing/mainwindow/state.h"
#include "drawing/state.h"

void MeasureFirstClick() {
  gCadFunctionRunning = 1;
  gAnchorX = gCursorX;
  gAnchorY = gCursorY;
  SetStatusPrompt(LoadResText(texts::kSecondPoint));
}

void MeasureLaterClick() {
  gCadFunctionRunning = 0;
  CadDialogsInForce().ShowFormMeasure(gAnchorX, gAnchorY, gCursorX, gCursorY);
  SetStatusPrompt(LoadResText(texts::kFirstPoint));
}

void PartInformationClick() {
  if (gSelectedElement >= 1) EntityInformationInForce().ShowPartInformation(gSelectedElement);
}

void GuideContourClick() {
  // The guide contour stays in gSelectedElement for manual control.
  if (gSelectedElement < 1) return;
  // Manual control takes the machine from the simulation.
  gSimRecord3D = 0;
  gSimDinOutput = 0;
  ManualControlStartInForce().OpenManualControl();
}
