// The manual drilling mode: its own state, the view it reports to and the
// values it shares with manual control under the tree's names:
//   jog in progress       gZarnJogKey, speed step gZarnJogSpeedLevel,
//                         step last sent gJogSpeedLevelSent
//   command running       gManualBusy; a key during it: gBohrKeyStop
//   positions             gZarnMachinePos (X, Y, Z 1/100 mm, U steps)
//   active zero point     gWorkZeroX .. gWorkZeroU
//   stop pending          gZarnAbortRequested
// Flags are -1 for true and 0 for false, as elsewhere in machine control.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>

// Depth below the zero point (1/100 mm, 0 none) and the Z the controller
// may not pass: zero-point Z plus the depth, or the Z travel.
inline int32_t gBohrTiefe = 0;
inline int32_t gBohrZLimit = 0;
inline int16_t gBohrTiefeActive = 0;
// -1 waiting for the stick to be released and centred; 0 free; 1 the
// controller stopped a Z-down jog at its limit; 2 Z stands at or below it.
inline int16_t gBohrState = -1;
// -1 "Bohrbetrieb" (arrow keys do nothing), 0 "Einstellbetrieb": set by the
// mode's machine job, read by the window's keys.
inline std::atomic<int16_t> gBohrbetrieb{-1};  // shared
inline int16_t gJoyZone = 5, gJoyLastZone = 5;
inline int16_t gJoyButtons = 0, gJoyLastButtons = 0;
inline int16_t gJoyRelayMask = 1;
// Rapid source of the oldest controllers' moves.
inline int16_t gManualRapidFeed = 500;
// Link state of the idle loop: -1 reading, 0 checking; -1 once it had the link.
inline int16_t gBohrLinkUp = -1;
inline int16_t gBohrLinkWasUp = -1;
// -1 ends the mode's machine job.
inline std::atomic<int16_t> gBohrLoopExit{0};
// 1 while the mode runs.
inline int16_t gBohrActive = 0;
// Set from the window thread when a key is pressed while a command runs.
inline std::atomic<bool> gBohrKeyStop{false};
// 1 while a stop sequence runs.
inline int16_t gBohrStopping = 0;

// What the mode shows; the window implements it (any thread may call).
class DrillingView {
 public:
  virtual ~DrillingView() = default;
  virtual bool IsVisible() { return false; }
  // axis 0 X, 1 Y, 2 Z: the position label's text.
  virtual void ShowPosition(int axis, const std::string& text) { (void)axis; (void)text; }
  virtual void ShowMessageBox(const std::string& title, const std::string& text) { (void)title; (void)text; }
  // The depth field as typed, and its text written back.
  virtual std::string DepthText() { return {}; }
  virtual void SetDepthText(const std::string& text) { (void)text; }
  // Connection state for the status line.
  virtual void ShowConnected(bool connected) { (void)connected; }
  // The joystick timer held off while an error is shown.
  virtual void ReportError(int16_t code);
};
void InstallDrillingView(DrillingView* view);
DrillingView& TheDrillingView();

// Forgets the key presses the mode has not served yet (every stop does).
void BohrenForgetKeys();

// The load values of the window (Form_Load).
void InitDrillingModeState();
// Everything back as at program start (tests).
void ResetDrillingModeState();
// The machine keeps its depth limit in hundredths; the typed text as whole
// hundredths, rounded half up (negative values toward +inf as Int(v*100+0.5)).
int32_t TypedHundredths(double millimetres);
