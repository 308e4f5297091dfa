// The CAD dialogs' windows behind the CadDialogs port.
#include "drawing/ui/dialogs/cad_dialog_windows.h"

#include <QMainWindow>
#include <QTimer>

#include "core/drawing_state.h"
#include "core/ui/qt_ui_services.h"
#include "drawing/dialogs/measure.h"
#include "drawing/dialogs/mill_scale.h"
#include "drawing/dialogs/thread_figure.h"
#include "drawing/dialogs/value_entry.h"
#include "drawing/mainwindow/state.h"
#include "drawing/ui/dialogs/frm_cad_props.h"
#include "drawing/ui/dialogs/frm_gewinde_para.h"
#include "drawing/ui/dialogs/frm_kreis_para.h"
#include "drawing/ui/dialogs/frm_layer.h"
#include "drawing/ui/dialogs/frm_line_type.h"
#include "drawing/ui/dialogs/frm_measure.h"
#include "drawing/ui/dialogs/frm_simple_input.h"
#include "drawing/ui/drawing_area.h"
#include "drawing/ui/frm_main.h"

namespace {

// A modal dialog at the screen's centre at its own size.
template <class Dialog>
int ShowCentred(Dialog& d) {
  // The size is settled before centring, because a dialog that was never shown has not yet been
  // fitted to its contents and would be centred by the wrong width and height.
  d.adjustSize();
  CenterFormOnScreen(&d, d.width(), d.height());
  return d.exec();
}

}  // namespace

CadDialogWindows::CadDialogWindows() = default;
// Harmless after an explicit Unload: the pointers are empty by then, and resetting them again does
// nothing.
CadDialogWindows::~CadDialogWindows() { Unload(); }

void CadDialogWindows::Load(frmMain* main) {
  main_ = main;
  simpleInput_ = std::make_unique<frmSimpleInput>(main);
  editDimension_ = std::make_unique<frmEditDimension>(main);
  // The callback looks up main_ when it runs instead of holding the main pointer, so it does
  // nothing once Unload has cleared main_. The line-type dialog's callback works the same way.
  layer_ = std::make_unique<frmLayer>(main, [this] {
    if (main_ != nullptr) main_->ShowCurrentLayer();
  });
  layer_->RefreshLayerChecks();
  lineType_ = std::make_unique<frmLineType>(main, [this] {
    if (main_ != nullptr) main_->ShowCurrentLineStyle();
  });
  lineType_->DrawLineTypePreviews();
}

// main_ is cleared last, after every dialog is gone. From then on the empty pointers send
// EditValue, ShowFormLayer and ShowFormLineType to the base class, and the protocol steps below
// report false.
void CadDialogWindows::Unload() {
  simpleInput2_.reset();
  lineType_.reset();
  layer_.reset();
  editDimension_.reset();
  simpleInput_.reset();
  main_ = nullptr;
}

void CadDialogWindows::RepaintMain() {
  if (main_ == nullptr) return;
  // Hiding and showing the frame makes Qt paint it and its contents anew, which also removes
  // whatever a closed dialog left to be redrawn.
  main_->picSizeDrawFrame->hide();
  main_->picSizeDrawFrame->show();
}

// ---- The value dialogs.

bool CadDialogWindows::EditValue(ValueDialogCall& call) {
  // The casts give both branches the common base type, which the conditional needs because the two
  // window classes differ.
  ValueEntryWindow* window = call.hasHeight ? static_cast<ValueEntryWindow*>(editDimension_.get())
                                            : static_cast<ValueEntryWindow*>(simpleInput_.get());
  if (window == nullptr) return CadDialogs::EditValue(call);
  // The window edits a model built from the call, and the call is written only on confirmation, so
  // a cancelled dialog leaves the caller's values as they were.
  ValueEntryModel model = ValueEntryFromCall(call);
  const bool confirmed = window->Edit(model, *this);
  if (confirmed) ValueEntryToCall(model, call);
  return confirmed;
}

bool CadDialogWindows::ShowFormSimpleInput2(const std::string& caption, DialogNumberField& first,
                                            DialogNumberField& second) {
  if (main_ == nullptr) return CadDialogs::ShowFormSimpleInput2(caption, first, second);
  // The window has to exist before Edit runs, since WindowOf finds it through simpleInput2_ and
  // would return null for it otherwise. Later calls use the same window again.
  if (!simpleInput2_) simpleInput2_ = std::make_unique<frmSimpleInput2>(main_);
  ValueEntryModel model{"frmSimpleInput2", caption, {}};
  // The order counts: first becomes fields[0] and second fields[1], and the write-back below
  // relies on these positions.
  for (const DialogNumberField* f : {&first, &second})
    model.fields.push_back({f->label, f->unit, f->minimum, f->maximum, f->value, true});
  const bool confirmed = simpleInput2_->Edit(model, *this);
  if (confirmed) {
    first.value = model.fields[0].value;
    second.value = model.fields[1].value;
  }
  return confirmed;
}

// Maps a row's form name to the loaded window. The result is null for an unknown name and also for
// a known window that has not been made yet; the protocol steps turn either case into false.
QWidget* CadDialogWindows::WindowOf(const InputDialogRow& row) const {
  const std::string form = row.form;
  if (form == "frmSimpleInput") return simpleInput_.get();
  if (form == "frmEditDimension") return editDimension_.get();
  if (form == "frmSimpleInput2") return simpleInput2_.get();
  return nullptr;
}

bool CadDialogWindows::SetOwnerEnabled(DialogOwner owner, bool enabled) {
  if (owner != DialogOwner::kMain || main_ == nullptr) return false;
  // The window's own parts, not the window: a disabled window would disable
  // the dialogs it owns with it.
  for (QObject* child : main_->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    // Children that are not widgets, such as layouts and timers, fail the cast. Dialogs owned by
    // the main window are in the list too, but isWindow is true for them, so they stay usable
    // while the rest is disabled.
    if (w != nullptr && !w->isWindow()) w->setEnabled(enabled);
  }
  return true;
}

bool CadDialogWindows::CentreAndShow(const InputDialogRow& row, DialogOwner) {
  QWidget* w = WindowOf(row);
  if (w == nullptr) return false;
  // Unlike ShowCentred this uses the window's present size and starts no event loop: show returns
  // at once, and the protocol's further steps can follow.
  CenterFormOnScreen(w, w->width(), w->height());
  w->show();
  w->raise();
  w->activateWindow();
  return true;
}

bool CadDialogWindows::FocusField(const InputDialogRow& row) {
  QWidget* w = WindowOf(row);
  // A hidden field could not take the keyboard focus now, so the step reports false for a hidden
  // window, for a field name that is not found and for a hidden field.
  if (w == nullptr || !w->isVisible()) return false;
  QWidget* field = w->findChild<QWidget*>(row.firstField);
  if (field == nullptr || !field->isVisible()) return false;
  field->setFocus();
  return true;
}

bool CadDialogWindows::HideDialog(const InputDialogRow& row) {
  QWidget* w = WindowOf(row);
  if (w == nullptr) return false;
  w->hide();
  return true;
}

bool CadDialogWindows::RepaintOwnerArea(DialogOwner owner) {
  if (owner != DialogOwner::kMain || main_ == nullptr) return false;
  RepaintMain();
  return true;
}

bool CadDialogWindows::FocusOwnerArea(DialogOwner owner) {
  if (owner != DialogOwner::kMain || main_ == nullptr) return false;
  // The window is activated before the focus is set, because keyboard input reaches a focused
  // widget only in the active window.
  main_->activateWindow();
  main_->FocusDrawFrame();
  return true;
}

// ---- The measuring window: modeless over the disabled main window.

void CadDialogWindows::ShowFormMeasure(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (!MeasureAllowed() || main_ == nullptr) return;
  // show does not block, so this method returns while the measuring window is still open. The main
  // window's parts stay disabled until the callback given to that window enables them again.
  SetOwnerEnabled(DialogOwner::kMain, false);
  auto* window = new frmMeasure(main_, LoadMeasure(x1, y1, x2, y2), [this] {
    RepaintMain();
    // Enabling comes before the focus step, since Qt gives no focus to a disabled widget.
    SetOwnerEnabled(DialogOwner::kMain, true);
    FocusOwnerArea(DialogOwner::kMain);
  });
  window->adjustSize();
  CenterFormOnScreen(window, window->width(), window->height());
  window->show();
}

// ---- The modal dialogs.

bool CadDialogWindows::ShowFormKreisPara() {
  frmKreisPara d(main_);
  ShowCentred(d);
  // The repaint follows on OK and on cancel alike. The dialog is a local object that exec merely
  // hides, so confirmed() can still be read afterwards.
  RepaintMain();
  return d.confirmed();
}

bool CadDialogWindows::ShowFormCadProps() {
  frmCadProps d(main_);
  ShowCentred(d);
  RepaintMain();
  return d.confirmed();
}

bool CadDialogWindows::ShowFormGewindePara() {
  frmGewindePara d(main_);
  // Escape rejects the dialog without passing through its button handler, so the outcome is judged
  // here by confirmed() and not by the way the dialog was closed.
  ShowCentred(d);
  // Every way out but a valid OK leaves the values accepted before.
  if (!d.confirmed()) ThreadFigureCancel();
  RepaintMain();
  return d.confirmed();
}

void CadDialogWindows::ShowFormLayer() {
  // Before Load and after Unload there is no window, and the base class handles the call.
  if (!layer_) return CadDialogs::ShowFormLayer();
  if (main_ != nullptr) main_->Timer1->setInterval(1000);
  layer_->ShowFormLayer();
  RepaintMain();
}

void CadDialogWindows::RefreshLayerChecks() {
  // Without a loaded dialog there are no boxes to bring up to date; Load refreshes them itself
  // once the dialog exists.
  if (layer_) layer_->RefreshLayerChecks();
}

void CadDialogWindows::ShowFormLineType() {
  if (!lineType_) return CadDialogs::ShowFormLineType();
  lineType_->ShowFormLineType();
  RepaintMain();
}

void CadDialogWindows::ShowFormFraesPara() {
  frmFraesPara d(main_);
  ShowCentred(d);
  RepaintMain();
}

void CadDialogWindows::ShowFormMarkPunktProps() {
  frmMarkPunktProps d(main_);
  ShowCentred(d);
  // While gSurfSchnittOpen is not 0 the main window is neither repainted nor brought to the front.
  if (gSurfSchnittOpen != 0) return;
  RepaintMain();
  if (main_ != nullptr) main_->activateWindow();
}
