// The grid dialog's logic and the main window as its target.
#include "drawing/view_dialogs/grid_dialog.h"

#include "core/command_ids.h"
#include "core/services/ui_services.h"
#include "core/text/number_format.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/redraw.h"
#include "drawing/display/view_host.h"
#include "drawing/mainwindow/state.h"
#include "drawing/ports.h"
#include "drawing/state.h"

namespace {

// The plot-window command: the construction snap leaves its hover search alone.
constexpr int32_t kPlotWindowCommand = kCmdPlotWindow;
// Bit 4 of gGridFlags, which has no check box in the dialog and must survive when the switches are
// written.
constexpr int16_t kKeptGridBits = 16;

// Holds no data: steps, scale and pick state are read from and written to the globals, and the
// hosts are looked up at each call. Steps gives a copy, so a change takes effect only through
// SetSteps.
class MainWindowGrid final : public GridTarget {
 public:
  bool HasRuler() const override { return true; }
  GridSteps Steps() const override {
    return {gSnapStepTable, gSnapStepZoomed, gGridStepTable, gGridStepZoomed, gSnapStep, gGridStepActive};
  }
  void SetSteps(const GridSteps& s) override {
    gSnapStepTable = s.snapTable;
    gSnapStepZoomed = s.snapZoomed;
    gGridStepTable = s.gridTable;
    gGridStepZoomed = s.gridZoomed;
    gSnapStep = s.snapInUse;
    gGridStepActive = s.gridInUse;
  }
  bool AtFullView() const override { return gViewScale == gFullViewScale; }
  int32_t ActiveCommand() const override { return gCadFunction; }
  int16_t PickKind() const override { return gPickKind; }
  int16_t PickFlags() const override { return gPickFlags; }
  void SetPickFlags(int16_t flags) override { gPickFlags = flags; }
  int32_t SelectedElement() const override { return gSelectedElement; }
  void SetHoverTimerEnabled(bool on) override { DrawingAreaHostInForce().SetHoverTimerEnabled(on); }
  void HideInfoPanel() override { Ui().SetStatusPanel(kPanelInfo, ""); }
  void Highlight(int16_t flag) override { DrawingAreaHostInForce().HighlightSelectedElement(flag); }
  void Repaint() override {
    MainViewControls().SetBusyPointer(true);
    RedrawDrawing();
    MainViewControls().SetBusyPointer(false);
  }
  void RefreshPicture() override { PicDrawFrame().Refresh(); }
  void RepaintCovered() override { MainViewControls().RefreshContainer(); }
};

MainWindowGrid gMainGrid;

double Millimetres(int32_t hundredths) { return hundredths / 100.0; }
// Rounding is needed because a product can fall just short: 0.29 * 100.0 is slightly below 29 and
// would be cut to 28.
int32_t Hundredths(double millimetres) { return SaturateToInt32(RoundHalfEven(millimetres * 100.0)); }

}  // namespace

GridTarget& MainGridTarget() { return gMainGrid; }

GridDialogValues LoadGridDialog(GridTarget& target) {
  GridDialogValues v;
  const GridSteps s = target.Steps();
  v.fields = {Millimetres(s.snapTable), Millimetres(s.snapZoomed), Millimetres(s.gridTable),
              Millimetres(s.gridZoomed)};
  v.rulerEnabled = target.HasRuler();
  // Check i stands for bit i, the same mapping ApplyGridDialog uses: flags 5 tick checks 0 and 2.
  for (size_t i = 0; i < 4; ++i) v.checks[i] = (gGridFlags & (1 << i)) != 0;
  return v;
}

// The lower limit is one stored unit, so an accepted field cannot round to a step of 0. NaN fails
// both comparisons and is refused.
bool GridFieldInRange(double millimetres) { return millimetres >= 0.01 && millimetres <= 300.0; }

void ShowGridRangeMessage() {
  ShowMessageBox(LoadResText(texts::kOutOfRange), 48, FormatResText1(texts::kErrorTitle, kProductName));
}

int ApplyGridDialog(const GridDialogValues& values, GridTarget& target) {
  // A step of 0 would later divide; nothing is stored while a field is out
  // of range.
  for (int i = 0; i < 4; ++i)
    if (!GridFieldInRange(values.fields[static_cast<size_t>(i)])) {
      ShowGridRangeMessage();
      return i;
    }
  int16_t bits = 0;
  for (size_t i = 0; i < 4; ++i)
    if (values.checks[i]) bits = static_cast<int16_t>(bits | (1 << i));
  bool repaint = false, constructionSwitched = false;
  if (bits != gGridFlags) {
    // Has to be taken before gGridFlags is overwritten. When bit 4 is set the branch runs even if
    // no box was switched, but the masks ignore that bit: 3 against 19 gives 16, and both tests
    // stay false.
    const int16_t changed = static_cast<int16_t>(bits ^ gGridFlags);
    // 6 covers grid (2) and ruler (4); switching the snap (1) alone asks for no repaint.
    repaint = (changed & 6) != 0;
    constructionSwitched = (changed & 8) != 0;
    gGridFlags = static_cast<int16_t>(bits | (gGridFlags & kKeptGridBits));
  }
  GridSteps s = target.Steps();
  s.snapTable = Hundredths(values.fields[0]);
  s.snapZoomed = Hundredths(values.fields[1]);
  const int32_t gridTable = Hundredths(values.fields[2]), gridZoomed = Hundredths(values.fields[3]);
  // The comma puts both assignments under the if. Comparing in hundredths keeps an untouched field
  // from causing a repaint; the snap steps above are stored without one.
  if (gridTable != s.gridTable) s.gridTable = gridTable, repaint = true;
  if (gridZoomed != s.gridZoomed) s.gridZoomed = gridZoomed, repaint = true;
  // The steps in use are copies of one pair, so they have to be chosen again after the table and
  // zoomed values change.
  if (target.AtFullView()) {
    s.gridInUse = s.gridTable;
    s.snapInUse = s.snapTable;
  } else {
    s.gridInUse = s.gridZoomed;
    s.snapInUse = s.snapZoomed;
  }
  target.SetSteps(s);
  // Comes after flags and steps are stored, so that the redraw finds the new values.
  if (repaint) target.Repaint();
  if (constructionSwitched && target.ActiveCommand() != kPlotWindowCommand) {
    if (gGridFlags & 8) {
      // With bit 0 already set, the flags and the timer are left as they are.
      if ((target.PickFlags() & 1) == 0) {
        target.SetPickFlags(1);
        target.SetHoverTimerEnabled(true);
      }
    } else if (target.PickKind() == 0) {
      // Reached only with PickKind 0; any other kind keeps its flags and timer. The flags stay at
      // 3 while the timer is stopped and the highlight removed, and drop to 0 last.
      target.SetPickFlags(3);
      target.SetHoverTimerEnabled(false);
      if (target.SelectedElement() > 0) {
        target.HideInfoPanel();
        target.Highlight(0);
      }
      target.SetPickFlags(0);
    }
    target.RefreshPicture();
  }
  // Goes to the drawing area's host, not to target, and runs even when no switch changed, because
  // both windows share the switches.
  DrawingAreaHostInForce().ShowConstructionSnapState();
  return -1;
}
