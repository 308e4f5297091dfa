// What the error reporter asks of the controller link and of manual control:
// draining pending input, the switch-state text, the C-axis servo reset, the
// half-second wait and the cursor clip. The machine area implements them.
#pragma once
#include <cstdint>
#include <string>

class ControllerLinkHooks {
 public:
  virtual ~ControllerLinkHooks() = default;
  // Cancels pending USB input and reads away what waits in the serial buffer.
  virtual void DrainZarnSerialInput() {}
  // The lines of the input and limit-switch states of the last status report.
  virtual std::string BuildZarnSwitchStatusText() { return ""; }
  // Element index of the status array of the last ESC status report.
  virtual int16_t ZarnStatusByte(int index) { (void)index; return 0; }
  // Controller command 133: reset of the high-power C-axis servo drive.
  virtual void ResetZarnCAxisServo() {}
  virtual void Wait500Ms() {}
  // Confines the cursor to the manual-control window again.
  virtual void ClipCursorToManualWindow() {}
};

// Value of status element 5 that marks the C-axis servo state.
constexpr int16_t kZarnCAxisServoState = 29;

// The hooks in force (installed through ControllerLinkPort(), core/ports.h).
ControllerLinkHooks& LinkHooks();
