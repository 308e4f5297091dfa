// The command host over frmMain.
#include "drawing/ui/main_command_host.h"

#include <QApplication>

#include <string>

#include "drawing/ui/frm_main.h"
#include "drawing/ui/frm_poly_layer_select.h"
#include "files/file_commands.h"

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

// Modeless over the main window; it closes itself after either button.
void MainCommandHost::ShowPolyLayerSelect() {
  auto* window = new frmPolyLayerSelect(&window_);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
}

void MainCommandHost::Beep() { QApplication::beep(); }
