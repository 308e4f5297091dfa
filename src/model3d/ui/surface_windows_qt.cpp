// The surface windows over the main window.
#include "model3d/ui/surface_windows_qt.h"

#include <QApplication>
#include <QWidget>

#include "core/drawing_state.h"
#include "files/file_hooks.h"
#include "model3d/glview/ui/view_sections_qt.h"
#include "model3d/stl/stl_position.h"
#include "model3d/ui/frm_opengl_view.h"
#include "model3d/ui/frm_surface_schnitt.h"
#include "model3d/ui/frm_surface_view.h"
#include "model3d/zones/surface_projection.h"
#include "platform_qt/owned_window.h"

QtSurfaceWindows::QtSurfaceWindows(QWidget* mainWindow) : main_(mainWindow) {}
// Defined here, where the three window types are complete; the header just declares them, and a
// unique_ptr cannot delete an incomplete type.
QtSurfaceWindows::~QtSurfaceWindows() = default;

// The window object is made once, but Form_Load runs at every call, even when the window is
// already open.
void QtSurfaceWindows::ShowSurfaceView() {
  if (!view_) view_ = std::make_unique<frmSurfaceView>(main_);
  view_->Form_Load();
  view_->show();
  view_->raise();
}

void QtSurfaceWindows::UnloadSurfaceView() {
  // Unloading keeps the object, so the next ShowSurfaceView reuses it.
  if (view_ && view_->loaded()) view_->Form_Unload();
}

void QtSurfaceWindows::ShowOpenGLView() {
  if (!gl_) {
    gl_ = std::make_unique<frmOpenGLView>(main_);
    // Both section commands cut the model as the view shows it now.
    frmOpenGLView* view = gl_.get();
    // The callbacks are stored in the window they point to, so they live no longer than it does.
    // The angles are read when a command runs, not when the callback is set.
    view->onUserSection = [view] {
      view->SectionFinished(RunUserViewSection(gStlPositionAngleX, gStlPositionAngleY, gStlPositionAngleZ, view) ==
                            ViewSectionResult::StoreFull);
    };
    view->onPredefinedSection = [view] {
      view->SectionFinished(RunPredefinedViewSection(gStlPositionAngleX, gStlPositionAngleY, gStlPositionAngleZ) ==
                            ViewSectionResult::StoreFull);
    };
  }
  gl_->Form_Load();
  gl_->Display();
}

void QtSurfaceWindows::UnloadOpenGLView() {
  if (gl_ && gl_->loaded()) gl_->Form_Unload();
}

void QtSurfaceWindows::RedrawSurfaceView() {
  if (!view_ || !view_->loaded()) return;
  ProjectSurfaceGrid();
  view_->DrawSurfaceViewWireframe();
}

void QtSurfaceWindows::ShowSurfSchnitt(const WindowPlace& place) {
  // Without a parent: the main window is disabled while the section window
  // is open, and a disabled parent would disable it too.
  if (!section_) section_ = std::make_unique<frmSurfaceSchnitt>(nullptr);
  // An open window is unloaded before it is loaded again. The main window is then disabled and the
  // open flag set once more, so the reload starts from that state whatever the unloading did to
  // them. On a first opening neither is touched here.
  if (section_->loaded()) {
    section_->Form_Unload();
    SetMainWindowEnabled(false);
    gSurfSchnittOpen = -1;
  }
  // Twips at 15 per pixel.
  section_->setGeometry(place.left / 15, place.top / 15, place.width / 15, place.height / 15);
  section_->Form_Load();
  // Without a parent Qt does not hold this window above the main window, so the tie is made here
  // before it is shown.
  KeepInFrontOf(*section_, main_);
  section_->show();
  section_->raise();
  section_->activateWindow();
}

WindowPlace QtSurfaceWindows::MainWindowPlace() {
  if (main_ == nullptr) return {};
  const QRect r = main_->frameGeometry();
  // Pixels to twips, the inverse of the division in ShowSurfSchnitt: a left edge at 100 pixels is
  // given as 1500.
  return {r.left() * 15, r.top() * 15, r.width() * 15, r.height() * 15};
}

void QtSurfaceWindows::SetMainWindowEnabled(bool enabled) {
  if (main_ != nullptr) main_->setEnabled(enabled);
}

void QtSurfaceWindows::FocusDrawFrame() { FileHooks().FocusDrawFrame(); }

void QtSurfaceWindows::Beep() { QApplication::beep(); }

std::string QtSurfaceWindows::StatusText(int32_t panel) {
  // All three conditions are needed: the flag may be set while the window is not made or not
  // loaded yet. An unknown panel of an open section window gives an empty text, not the main
  // window's.
  if (gSurfSchnittOpen == 0 || !section_ || !section_->loaded()) return SurfaceWindows::StatusText(panel);
  const CommandTool* tool = section_->abSurfaceSchnitt.FindTool(panel);
  return tool != nullptr ? tool->caption : std::string();
}

void QtSurfaceWindows::SetStatusTitleAndPrompt(const std::string& title, const std::string& prompt) {
  // The same test as in StatusText, so that texts are written to the window they are read from.
  if (gSurfSchnittOpen == 0 || !section_ || !section_->loaded()) {
    SurfaceWindows::SetStatusTitleAndPrompt(title, prompt);
    return;
  }
  section_->SetTitleAndPrompt(title, prompt);
}
