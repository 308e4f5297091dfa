// Opening the manual-control window from a drawing command: the connection
// runs on the machine thread; the window opens at the main window's right
// edge only when a controller answered (the boxes say why not otherwise).
// The neutral class says in the status bar that manual control is not
// available.
#pragma once
#include "core/port.h"

class ManualControlStart {
 public:
  virtual ~ManualControlStart() = default;
  virtual void OpenManualControl();
};

Port<ManualControlStart>& ManualControlStartPort();
ManualControlStart& ManualControlStartInForce();
