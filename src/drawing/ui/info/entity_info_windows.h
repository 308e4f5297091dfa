// The entity information as the drawing commands and the 3D view reach it:
// frmZTeilInfo shown modally over the main window (tool 1127) or over the
// 3D view ("&Info"), and the drawing area repainted when it closes.
#pragma once
#include <cstdint>

#include "drawing/commands/entity_information.h"

class frmMain;
class QWidget;

class EntityInfoWindows final : public EntityInformation {
 public:
  explicit EntityInfoWindows(frmMain* main = nullptr) : main_(main) {}
  void ShowPartInformation(int32_t element) override;
  // The 3D view's "&Info": the picked element, or the first live element of
  // the shown zone's type and zone id, over the view.
  void ShowZoneInformation(QWidget* view, int16_t zoneType, int32_t zoneId);

 private:
  void RepaintMain();
  void Show(QWidget* owner);

  frmMain* main_;
};
