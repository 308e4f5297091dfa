// frmLayer ("Layer"): the ten layers with their colour, the current layer
// (1 to 9; layer 10, the CAM layer, can never be current), and for each
// layer whether it is visible and released. The boxes hold the user's
// choice; the layer tables change only on OK.
#pragma once
#include <array>
#include <cstdint>
#include <string>

struct LayerDialogModel {
  std::array<bool, 10> visible{};   // chkVisLayer(i), layer i + 1
  std::array<bool, 10> released{};  // chkLayerLocked(i): checked = released
  int16_t current = 1;              // optLayerAktuell(current - 1)
};

// The boxes from gLayerFlags (release bit first, then visibility) and the
// current layer.
void RefreshLayerChecks(LayerDialogModel& m);
LayerDialogModel LoadLayerDialog();
// Tooltips of a box by its value: "Sichtbar" / "Unsichtbar", "Freigegeben" /
// "Gesperrt".
std::string VisibleTip(bool checked);
std::string ReleasedTip(bool checked);
// Alle (true) and Keine (false) of a column.
void SetAllVisible(LayerDialogModel& m, bool on);
void SetAllReleased(LayerDialogModel& m, bool on);

struct LayerOkResult {
  bool visibilityChanged = false;  // the drawing is to be redrawn
};
// OK: the current layer, bits 0 and 1 of every layer (the other bits stay);
// a visibility change of layers 1 to 8 makes the program list outdated, any
// visibility change redraws the drawing and marks it changed.
LayerOkResult LayerDialogOk(const LayerDialogModel& m);
