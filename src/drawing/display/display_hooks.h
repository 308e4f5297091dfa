// The display's side of the seams that the core and the settings offer: the
// core's undo repaints and re-applies the frame through the view hooks, the
// settings and the drawing defaults hand their display values over through
// the settings hooks. app/compose.cpp installs these (or classes derived
// from them that add the main window's own hooks).
#pragma once
#include "core/services/view_hooks.h"
#include "startup/settings/settings_hooks.h"

class DisplayViewHooks : public ViewHooks {
 public:
  void RedrawDrawing() override;
  void ApplyDrawFrame() override;
  void SetBusyPointer(bool busy) override;
};

class DisplaySettingsHooks : public SettingsHooks {
 public:
  void SetDrawingAreaBackColor(int32_t color) override;
  void SetWorkAreaByMachineType() override;
  void SetSelectionColor(int32_t color) override;
  void SetLineDashPatterns(const std::array<int16_t, 9>& patterns) override;
  void SetDrawFrameForeColor(int32_t color) override;
};
