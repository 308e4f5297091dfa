// The view-section window frmAusschnitt as logic: it shows the whole work
// area small (the overview) with a rectangle of the size of the main view;
// the rectangle and a cross follow the pointer, a click in the picture
// freezes them, "OK" makes the rectangle the main view's visible window,
// "Abbrechen" and the close box leave the view as it was. While it is open
// the overview is the program's draw frame and the main window's hover
// search is off; every way out restores both.
#pragma once
#include <cstdint>
#include <string>

class DrawFrame;

// Where the window's controls go, in pixels (the buttons' left edges in
// twips, inside Frame1).
struct ViewSectionLayout {
  int32_t pictureWidth = 0, pictureHeight = 0;  // picAusschnitt at (0, 0)
  int32_t labelTop = 0, labelWidth = 0;         // lblDetailKoor at left 0
  int32_t frameTop = 0, frameWidth = 0;         // Frame1 at left 0
  int32_t okLeftTwips = 0, cancelLeftTwips = 0;  // Command1(0) and (1)
  int32_t innerWidth = 0, innerHeight = 0;      // the window's inner size
};

// What the logic asks of the window.
class ViewSectionWindow {
 public:
  virtual ~ViewSectionWindow() = default;
  // picAusschnitt.
  virtual DrawFrame& Picture() = 0;
  virtual void SetPictureEnabled(bool enabled) = 0;
  // Heights of lblDetailKoor and Frame1 (pixels) and the width of the OK
  // button (twips), as the window has them.
  virtual int32_t LabelHeight() const = 0;
  virtual int32_t FrameHeight() const = 0;
  virtual int32_t OkButtonWidthTwips() const = 0;
  // Places the controls, sizes the window and centres it on the screen.
  virtual void ApplyLayout(const ViewSectionLayout& layout) = 0;
  // Shows the window modally over the main window; returns when it is hidden.
  virtual void ShowModal() = 0;
  virtual void Hide() = 0;
  virtual void SetCoordinateLabel(const std::string& text) = 0;
};

// Pixels per 1/100 mm of the overview for a machine type: 0.005 for 2, 3,
// 11 and 12; 0.0025 for 4 and 5; 0.00125 for 6 and 8; 0.01 for every other.
float OverviewScaleOfMachineType(int16_t machineType);
// The layout for an overview of w by h pixels.
ViewSectionLayout ViewSectionLayoutFor(int32_t w, int32_t h, int32_t labelHeight, int32_t frameHeight,
                                       int32_t okWidthTwips);

// Opens the window (tool 1003 while the view is zoomed): hover search off,
// the overview sized, laid out, made the draw frame and painted, the window
// shown modally. Returns when it has been closed.
void ShowFormAusschnitt(ViewSectionWindow& win);
// Hides the window (not while the program ends) and lets the main drawing
// area repaint.
void HideFormAusschnitt(ViewSectionWindow& win);

// The window's events.
// Shown or uncovered: cross to the top-left pixel, rectangle to the origin.
void frmAusschnitt_Paint(ViewSectionWindow& win);
// shift: bit 0 Shift (only the row follows), bit 1 Ctrl (only the column);
// x and y in picture pixels.
void picAusschnitt_MouseMove(ViewSectionWindow& win, int16_t shift, float x, float y);
void picAusschnitt_Click(ViewSectionWindow& win);
// 0 "OK", 1 "Abbrechen".
void frmAusschnitt_Command1_Click(ViewSectionWindow& win, int16_t index);
// The close box: as "Abbrechen".
void frmAusschnitt_CloseBox(ViewSectionWindow& win);

// "12.50 ,  -3.00": the rectangle's lower-left corner in mm from the
// reference point.
std::string ViewSectionCoordinateText();
