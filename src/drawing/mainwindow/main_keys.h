// The main window's key preview: the keys frmMain handles before the focused
// control sees them. Key codes are the Windows virtual-key codes, shift the
// modifier state (1 Shift, 2 Ctrl, 4 Alt); a handled key is consumed by
// setting it to 0. The tables in main_keys.cpp hold which key does what.
#pragma once
#include <cstdint>

// What the key handlers need of the window around them.
class MainKeyHost {
 public:
  virtual ~MainKeyHost() = default;
  // The check mark of the view tool 1002 (a zoomed view is shown) and both tools' marks.
  virtual bool ViewToolChecked() = 0;
  virtual void SetViewToolsChecked(bool checked) = 0;
  virtual void SetBusyPointer(bool busy) = 0;
  // True while one of the four coordinate edit boxes is shown.
  virtual bool CoordinateBoxOpen() = 0;
  virtual bool StatusLineVisible() = 0;
  // Opens cell 0..3 for typing with its text selected and gives it the focus.
  virtual void OpenCoordinateBox(int16_t cell) = 0;
  virtual void ShowCurrentLayer() = 0;
  virtual void ShowCurrentLineStyle() = 0;
  virtual void ShowConstructionSnapState() = 0;
  virtual void RefreshDrawFrame() = 0;
  virtual void Beep() = 0;
};

// The service window's chord: Ctrl+Shift+D, in every mode.
constexpr int16_t kServiceChordKey = 68;
constexpr int16_t kServiceChordShift = 3;

// Form_KeyDown: F1 and the chord in every mode, the rest in drawing mode.
void MainKeyDown(MainKeyHost& host, int16_t& key, int16_t shift);
// Form_KeyPress (drawing mode): letters into the coordinate boxes and the
// command options, Space, Escape.
void MainKeyPress(MainKeyHost& host, int16_t& ch);
// True when releasing the key shows the context help (F1 went down alone,
// nothing since, and the machining database is open); clears gF1Pressed.
bool MainKeyUpWantsHelp(int16_t key, int16_t shift);
