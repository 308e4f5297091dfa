// The surface windows over the main window: the 3D view, the OpenGL view
// and the section window made on first use and kept (the section window loaded afresh at
// every opening), the main window's place in twips, its enabled state and the beep.
#pragma once
#include <memory>

#include "model3d/zones/surface_windows.h"

class QWidget;
class frmOpenGLView;
class frmSurfaceSchnitt;
class frmSurfaceView;

class QtSurfaceWindows final : public SurfaceWindows {
 public:
  explicit QtSurfaceWindows(QWidget* mainWindow);
  ~QtSurfaceWindows() override;

  void ShowSurfaceView() override;
  void UnloadSurfaceView() override;
  void RedrawSurfaceView() override;
  void ShowOpenGLView() override;
  void UnloadOpenGLView() override;
  void ShowSurfSchnitt(const WindowPlace& place) override;
  WindowPlace MainWindowPlace() override;
  void SetMainWindowEnabled(bool enabled) override;
  void FocusDrawFrame() override;
  void Beep() override;
  // The section window's panels while it is open, else the main window's.
  std::string StatusText(int32_t panel) override;
  void SetStatusTitleAndPrompt(const std::string& title, const std::string& prompt) override;

  frmSurfaceView* surfaceView() const { return view_.get(); }
  frmSurfaceSchnitt* sectionWindow() const { return section_.get(); }
  frmOpenGLView* openGLView() const { return gl_.get(); }

 private:
  QWidget* main_;
  std::unique_ptr<frmSurfaceView> view_;
  std::unique_ptr<frmSurfaceSchnitt> section_;
  std::unique_ptr<frmOpenGLView> gl_;
};
