// The ruler, grid and snap dialog frmRaster as logic: four switches of
// gGridFlags (snap, grid, ruler, construction snap; bit 4 is kept) and the
// snap and grid steps for the full table view and a zoomed view, of the main
// drawing window or, while it is open, of the surface section window. The
// switches are shared by both windows, the steps are each window's own.
#pragma once
#include <array>
#include <cstdint>

// A window's steps, 1/100 mm.
struct GridSteps {
  int32_t snapTable = 0, snapZoomed = 0, gridTable = 0, gridZoomed = 0;
  int32_t snapInUse = 0, gridInUse = 0;
};

// The window the dialog works on.
class GridTarget {
 public:
  virtual ~GridTarget() = default;
  // The section window has no ruler.
  virtual bool HasRuler() const = 0;
  virtual GridSteps Steps() const = 0;
  virtual void SetSteps(const GridSteps& steps) = 0;
  // Scale equal to the full-table scale.
  virtual bool AtFullView() const = 0;
  virtual int32_t ActiveCommand() const = 0;
  virtual int16_t PickKind() const = 0;
  virtual int16_t PickFlags() const = 0;
  virtual void SetPickFlags(int16_t flags) = 0;
  virtual int32_t SelectedElement() const = 0;
  // The hover-search timer Timer2.
  virtual void SetHoverTimerEnabled(bool on) = 0;
  // The information panel (802) of the window's status band.
  virtual void HideInfoPanel() = 0;
  // The selected element, highlighted (flag not 0) or in its own colour.
  virtual void Highlight(int16_t flag) = 0;
  // The whole drawing, under the busy pointer.
  virtual void Repaint() = 0;
  // Shows what was drawn on the window's picture.
  virtual void RefreshPicture() = 0;
  // Lets the window repaint what the dialog covered.
  virtual void RepaintCovered() = 0;
};

// The main drawing window. The surface section window hands the dialog its
// own target when it opens it.
GridTarget& MainGridTarget();

// What the dialog shows: Check1(0..3) and sidbEdit1(0..3) in millimetres
// (snap table, snap zoomed, grid table, grid zoomed).
struct GridDialogValues {
  std::array<bool, 4> checks{};
  std::array<double, 4> fields{};
  bool rulerEnabled = true;  // Frame1(2) and Check1(2)
};

// Form_Load.
GridDialogValues LoadGridDialog(GridTarget& target);
// The fields take 0.01 to 300 mm.
bool GridFieldInRange(double millimetres);
// The range message (4375) of a field.
void ShowGridRangeMessage();
// OK: checks the four fields (the first one out of range is reported and
// returned, nothing is stored), else stores switches and steps, puts the
// steps of the current view in force, repaints when the grid or ruler was
// switched or a grid step changed, follows a switched construction snap with
// the hover search and shows its state. Returns -1 when applied.
int ApplyGridDialog(const GridDialogValues& values, GridTarget& target);
