// What manual control needs of the window and the program around it: the
// machine thread that runs its jobs, the main window's mode and the CNC
// editor's text, the windows it opens, and the drawing linker (which sits
// above the machine area). The app installs the window's host; tests
// install recorders.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/port.h"

class ManualControlHost {
 public:
  using Job = std::function<int16_t()>;
  using Done = std::function<void(int16_t result)>;
  virtual ~ManualControlHost() = default;
  // Window thread: runs job on the machine thread, done back on the window
  // thread. False when the machine thread cannot take it.
  virtual bool StartMachineJob(Job job, Done done);
  // Any thread: the running job's waits end at once (the link is stopped).
  virtual void RequestMachineStop();
  // Window thread, in a command's done: a stop was asked for that command
  // (before its job began or while it ran).
  virtual bool CommandStopAsked() { return false; }
  // The idle loop ends and is not started again (leaving manual control).
  virtual void StopIdleLoop() {}
  // 1 drawing, 2 CNC editor, else neither.
  virtual int16_t MainWindowMode() { return 0; }
  // A snapshot of the CNC editor's text (window thread).
  virtual std::string CncProgramText() { return {}; }
  // Presses the manual-control window's cmdOK (leaves manual control).
  virtual void PressOk() {}
  // Hides the window and gives the main window the focus and a repaint.
  virtual void HideManualWindow() {}
  // Repaints the manual-control window at once (window thread).
  virtual void RepaintManualWindow() {}
  // Any thread: says in the status bar that what is not available yet.
  virtual void ShowNotAvailableYet(const std::string& what);
  // Opens a window of manual control by its name (frmZarnWNPTab ...); the
  // default says it is not available yet.
  virtual void OpenWindow(const std::string& name, bool modal);
  // The probe diameter field sidbAntastDurchmesser (mm).
  virtual float ProbeDiameter() { return 0; }
  // Teach-in: appends line and CR LF at the CNC editor's end, the caret
  // behind it; clicks the active drawing command at (x, y) (drawing
  // coordinates, 1/100 mm) as a typed point.
  virtual void AppendCncLine(const std::string& line) { (void)line; }
  virtual void TeachDrawingPoint(int32_t x, int32_t y) {
    (void)x;
    (void)y;
  }
  // Caption of the manual-control window.
  virtual void SetCaption(const std::string& text) { (void)text; }
  // The tool-measure mode on or off: the caption ("Handsteuerung" with
  // " Werkzeug vermessen" while on) and the switch's look.
  virtual void ShowToolMeasuring(bool on);
};
Port<ManualControlHost>& ManualControlHostPort();
ManualControlHost& ManualHost();

// The drawing linker as the run command reaches it.
class LinkerHooks {
 public:
  virtual ~LinkerHooks() = default;
  // error 0, 59 (nothing on a visible layer), -32768 (reported) or a link error.
  virtual void LinkDrawingToProgram(int16_t& error);
  virtual void LinkLatheDrawingToProgram(int16_t& error);
  // The notes of the last link, which it held for the run's own box
  // (ZarnJobBox::kLinkNotes) rather than showing them; taken once.
  virtual std::string TakeLinkNotes() { return {}; }
};
Port<LinkerHooks>& LinkerHooksPort();
LinkerHooks& Linker();
