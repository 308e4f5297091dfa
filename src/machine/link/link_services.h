// What the controller link needs of the windows and of the parts of machine
// control built around it. Each is an interface with a quiet default; the
// windows install theirs, tests install recorders.
#pragma once
#include <cstdint>
#include <string>

// The manual-control window frmZarnHandNeu and its displays and waits.
class ManualControlView {
 public:
  virtual ~ManualControlView() = default;
  virtual bool IsVisible() { return false; }
  virtual bool IsEnabled() { return false; }
  // Caption or text of a control by its name ("lblXKoord", "sidbSpindlePos",
  // "sidbVoltage(0)", ...).
  virtual void SetControlText(const std::string& control, const std::string& text);
  // Kind 5: the machine is not ready or not connected, under the title.
  virtual void ShowMachineErrorBox(int16_t kind, int32_t value, const std::string& title);
  virtual void ShowMachineMessage(int16_t code);
  virtual void HideMachineMessage() {}
  virtual void DisableManualControls(int16_t mode);
  virtual void EnableManualControls(int16_t mode);
  virtual void ShowFeedRate() {}
  virtual void ShowTurningFeedRate(int16_t value);
  virtual void ShowRealFeed(int16_t value);
  virtual void ShowMachiningTime(int32_t seconds);
  virtual void ClearAsyncKeyStates() {}
  virtual void ClipCursorToManualWindow() {}
  virtual void ReleaseCursorClip() {}
  virtual void ResetCncEditorColour() {}
  // Unticks the eight relay check boxes (from code).
  virtual void SwitchOffAllZarnRelays() {}
  // Clears the spindle controls (newest generation).
  virtual void ResetZarnSpindleDisplay() {}
  // Forgets the speed and position last entered in sidbSpindleRPM and sidbSpindlePos.
  virtual void ClearSpindleFields() {}
  // Focus to the command line cboEingaben when it is visible and enabled.
  virtual void FocusCommandLine() {}
  // Unticks the handwheel check box chkSelWheel when it is ticked.
  virtual void UncheckHandwheel() {}
};
void SetZarnManualView(ManualControlView* view);
ManualControlView& ZarnManualView();

// The emergency-stop alert frmAlert. ShowModal shows the caption and, on
// activation, runs RunZarnEmergencyStopAlertWait; the default only runs it.
class EmergencyStopAlertView {
 public:
  virtual ~EmergencyStopAlertView() = default;
  virtual void ShowModal(const std::string& caption);
  virtual void Beep() {}
};
void SetZarnAlertView(EmergencyStopAlertView* view);
EmergencyStopAlertView& ZarnAlertView();

// Where the link hands a machine error to the user. The default is the
// central reporter of the core; the emergency stop, whose alert has spoken,
// reaches nobody.
class ControllerErrorReporter {
 public:
  virtual ~ControllerErrorReporter() = default;
  virtual void ReportControllerError(int16_t& status);
};
void SetZarnErrorReporter(ControllerErrorReporter* reporter);
ControllerErrorReporter& ZarnErrorReporter();

// Gives the core's error reporter what it asks of the link (draining the
// input, the switch text of 181, the C-axis servo reset, the cursor clip).
// Called once at start-up.
void InstallZarnControllerLinkHooks();

// The uploads and queries the connection runs around its own commands:
// drive parameters, ramps, C axis, encoder counters and the machining time.
class ZarnConnectionUploads {
 public:
  virtual ~ZarnConnectionUploads() = default;
  virtual void UploadZarnAxisConfig(int16_t& err) { err = 0; }
  virtual void QueryZarnCAxis(int16_t& err) { err = 0; }
  virtual void SendZarnBitMask239(int16_t value, int16_t& err);
  virtual void UploadZarnRampTable(int16_t level, int16_t& err);
  virtual void UploadZarnCAxisServo(int16_t& err) { err = 0; }
  virtual void UploadZarnEndSwitches(int16_t& err) { err = 0; }
  virtual void UploadZarnEndLevels(int16_t& err) { err = 0; }
  virtual void UploadZarnMeasureSystem(int16_t& err) { err = 0; }
  virtual void UploadZarnHighPowerCAxisType(int16_t& err) { err = 0; }
  virtual void PresetZarnEncoderCounters(int16_t& err) { err = 0; }
  virtual void ClearZarnMachiningTime(int16_t& err);
  virtual void ResetZarnCAxisServo(int16_t& err) { err = 0; }
};
void SetZarnConnectionUploads(ZarnConnectionUploads* uploads);
ZarnConnectionUploads& ZarnUploads();
