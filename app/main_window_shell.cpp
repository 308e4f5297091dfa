// The interim main window.
#include "main_window_shell.h"

#include <QLabel>
#include <QStatusBar>

#include "core/res_text.h"
#include "core/ui_services.h"

// Builds a status bar of three labels and maps panel numbers from kPanelTitle to kPanelInfo onto
// them by subtracting kPanelTitle; other numbers are ignored on writing and read as empty text.
MainWindowShell::MainWindowShell(QWidget* parent) : QMainWindow(parent) {
  setObjectName("frmMain");
  setWindowTitle(kProductName);
  resize(1024, 700);
  for (int i = 0; i < 3; ++i) {
    panels_[i] = new QLabel(this);
    panels_[i]->setObjectName(QString("panel%1").arg(kPanelTitle + i));
    // Only the middle panel stretches, taking the spare width.
    statusBar()->addWidget(panels_[i], i == 1 ? 1 : 0);
  }
}

void MainWindowShell::SetPanelText(int32_t panel, const QString& text) {
  if (panel >= kPanelTitle && panel <= kPanelInfo) panels_[panel - kPanelTitle]->setText(text);
}

QString MainWindowShell::PanelText(int32_t panel) const {
  if (panel >= kPanelTitle && panel <= kPanelInfo) return panels_[panel - kPanelTitle]->text();
  return {};
}
