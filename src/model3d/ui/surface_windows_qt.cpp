// The surface windows over the main window.
#include "model3d/ui/surface_windows_qt.h"

#include <QApplication>
#include <QWidget>

#include "files/file_hooks.h"
#include "model3d/ui/frm_surface_view.h"
#include "model3d/zones/surface_projection.h"

QtSurfaceWindows::QtSurfaceWindows(QWidget* mainWindow) : main_(mainWindow) {}
QtSurfaceWindows::~QtSurfaceWindows() = default;

void QtSurfaceWindows::ShowSurfaceView() {
  if (!view_) view_ = std::make_unique<frmSurfaceView>(main_);
  view_->Form_Load();
  view_->show();
  view_->raise();
}

void QtSurfaceWindows::UnloadSurfaceView() {
  if (view_ && view_->loaded()) view_->Form_Unload();
}

void QtSurfaceWindows::RedrawSurfaceView() {
  if (!view_ || !view_->loaded()) return;
  ProjectSurfaceGrid();
  view_->DrawSurfaceViewWireframe();
}

WindowPlace QtSurfaceWindows::MainWindowPlace() {
  if (main_ == nullptr) return {};
  const QRect r = main_->frameGeometry();
  return {r.left() * 15, r.top() * 15, r.width() * 15, r.height() * 15};
}

void QtSurfaceWindows::SetMainWindowEnabled(bool enabled) {
  if (main_ != nullptr) main_->setEnabled(enabled);
}

void QtSurfaceWindows::FocusDrawFrame() { FileHooks().FocusDrawFrame(); }

void QtSurfaceWindows::Beep() { QApplication::beep(); }
