// The machine area's answers to what the core asks of it: the hooks of the
// central error reporter, and the reporter the link uses in the program.
#pragma once
#include <string>

#include "core/services/controller_hooks.h"
#include "machine/ports.h"

class ZarnControllerLinkHooks final : public ControllerLinkHooks {
 public:
  void DrainZarnSerialInput() override;
  std::string BuildZarnSwitchStatusText() override;
  int16_t ZarnStatusByte(int index) override;
  void ResetZarnCAxisServo() override;
  void Wait500Ms() override;
  void ClipCursorToManualWindow() override;
};

// The core's central reporter; the emergency stop, whose alert has spoken,
// only drains the input. From the machine thread the box is shown on the
// window thread while the machine thread waits; the link work the reporter
// asks for (draining, the C-axis servo reset) stays on the machine thread.
class CoreControllerErrorReporter final : public ControllerErrorReporter {
 public:
  void ReportControllerError(int16_t& status) override;
  void ReportControllerErrorAt(int16_t& status, const std::string& where) override;
};

// The alert until its window exists: runs the wait while the switch is held.
class ZarnAlertWithoutWindow final : public EmergencyStopAlertView {
 public:
  void ShowModal(const std::string& caption) override;
};

// The operator's answer through the core's message box.
class CoreOperatorQuestion final : public ZarnOperatorQuestion {
 public:
  int16_t Ask(ZarnJobBox box, const std::string& prompt) override;
};
