// The command host over frmMain.
#include "drawing/ui/main_command_host.h"

#include <QApplication>

#include <string>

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

bool MainCommandHost::LoadFileForPlacement(int16_t kind) {
  std::string path;
  int16_t loaded = 0;
  ShowFileDialogAndDispatch(kind, 0, path, loaded);
  return loaded != 0;
}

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
  auto* window = new frmPolyLayerSelect(&window_);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
}

void MainCommandHost::Beep() { QApplication::beep(); }
