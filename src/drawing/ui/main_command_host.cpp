// The command host over frmMain.
#include "drawing/ui/main_command_host.h"

#include <QApplication>

#include <string>

#include "cam/ui/frm_bahn_korr.h"
#include "cam/ui/frm_ncs_flaeche.h"
#include "cam/ui/frm_ncs_kontur.h"
#include "cam/ui/frm_ncs_verduennen.h"
#include "cam/ui/frm_runden_fasen.h"
#include "drawing/commands/command_steps.h"
#include "drawing/ui/drawing_area.h"
#include "drawing/ui/frm_main.h"
#include "drawing/ui/frm_poly_layer_select.h"
#include "drawing/commands/state.h"
#include "files/file_commands.h"
#include "shapes/ui/frm_schraffur.h"
#include "shapes/ui/frm_zahn_para.h"

void MainCommandHost::RestartTimer1() { window_.StartTimer1(1000); }
bool MainCommandHost::ViewToolChecked() { return window_.ViewToolChecked(); }
void MainCommandHost::SetViewToolsChecked(bool checked) { window_.SetViewToolsChecked(checked); }

void MainCommandHost::SetToolEnabled(int32_t id, bool enabled) {
  window_.abMain.SetEnabled(id, enabled);
  window_.abMain.RedrawTool(id);
}

// The path is dropped; only the loaded flag counts. It starts at 0, so a dialog that leaves it
// untouched answers false.
bool MainCommandHost::LoadFileForPlacement(int16_t kind) {
  std::string path;
  int16_t loaded = 0;
  ShowFileDialogAndDispatch(kind, 0, path, loaded);
  return loaded != 0;
}

// exec() blocks until the dialog closes, and the close box counts as a refusal.
bool MainCommandHost::ShowHatchingDialog() {
  frmSchraffur dialog(&window_);
  return dialog.exec() == QDialog::Accepted;
}

bool MainCommandHost::ShowGearDialog() {
  frmZahnPara dialog(gValueEditKind, &window_);
  return dialog.exec() == QDialog::Accepted;
}

// Modeless over the main window; it closes itself after either button.
void MainCommandHost::ShowPolyLayerSelect() {
  // On the heap because show() returns at once. Closing deletes the window, whereas merely hiding
  // it would keep it until its parent goes.
  auto* window = new frmPolyLayerSelect(&window_);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
}

void MainCommandHost::Beep() { QApplication::beep(); }

// The second hook captures this host, which must therefore outlive every dialog that may still
// call it. update() only schedules the repaint.
ParameterDialogHooks MainCommandHost::DialogHooks() {
  return {[] { ReturnToPreviousCommand(); }, [this] { window_.picSizeDrawFrame->update(); }};
}

void MainCommandHost::ShowFormBahnKorr() {
  // The QPointer turns null when the dialog is destroyed, so the next call makes a new one instead
  // of using a dangling pointer. Otherwise the same dialog returns with the hooks it was made
  // with. The following methods work alike.
  if (bahnKorr_.isNull()) bahnKorr_ = new frmBahnKorr(&window_, DialogHooks());
  bahnKorr_->ShowFormBahnKorr();
}

void MainCommandHost::ShowFormNcsFlaeche() {
  if (ncsFlaeche_.isNull()) ncsFlaeche_ = new frmNcsFlaeche(&window_, DialogHooks());
  ncsFlaeche_->ShowFormNcsFlaeche();
}

void MainCommandHost::ShowFormNcsKontur() {
  if (ncsKontur_.isNull()) ncsKontur_ = new frmNcsKontur(&window_, DialogHooks());
  ncsKontur_->ShowFormNcsKontur();
}

void MainCommandHost::ShowFormNcsVerduennen() {
  if (ncsVerduennen_.isNull()) ncsVerduennen_ = new frmNcsVerduennen(&window_, DialogHooks());
  ncsVerduennen_->ShowFormNcsVerduennen();
}

void MainCommandHost::ShowFormRundenFasen() {
  if (rundenFasen_.isNull()) rundenFasen_ = new frmRundenFasen(&window_, DialogHooks());
  // Handed over at each showing, since the kept dialog may have been made while gCadFunction had
  // another value.
  rundenFasen_->ShowFormRundenFasen(gCadFunction);
}
