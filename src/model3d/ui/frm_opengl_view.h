// frmOpenGLView ("3D-Ansicht"): the STL model of the current zone as a lit,
// shaded OpenGL picture that turns with the mouse and the ribbon, zooms,
// shows on black or white, saves as a BMP picture or an STL file, sets the
// machining position, shows the zone's information and cuts sections.
#pragma once
#include <QImage>
#include <QPointer>
#include <QSurfaceFormat>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "model3d/glview/gl_view_scene.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QOffscreenSurface;
class QOpenGLContext;
class QPushButton;
class QScrollBar;
class QToolButton;

// The picture is drawn by OpenGL into a framebuffer object of the drawing
// area's size and read back into an image that the window paints, so the
// ribbon, menus and status bar are ordinary widgets beside it and a capture
// sees exactly what the screen shows.
class frmOpenGLView : public QWidget, private GlViewWindow, private RepeatTimer {
 public:
  // owner: the main window, which places, disables and gets back the focus.
  explicit frmOpenGLView(QWidget* owner);
  ~frmOpenGLView() override;

  // The surface format the view asks for: OpenGL 2.1 compatibility profile,
  // depth 16 or more, stencil 8, double buffer.
  static QSurfaceFormat ViewFormat();

  void Form_Load();
  // Shows the loaded window; without a rendering context it reports that
  // and closes again.
  void Display();
  void Form_Unload();
  bool loaded() const { return loaded_; }
  // The view could not get its rendering context: the message, then only
  // this window closes.
  void ContextFailed();
  bool contextReady() const { return glReady_; }

  void SSRibbon1_MouseDown(int index) { control_.MouseDown(index); }
  void SSRibbon1_MouseUp(int index);
  void SSRibbon1_Click(int index) { control_.Click(index); }
  void tmrRotate_Timer() { control_.Tick(); }
  void mnuSettings_Click();
  void mnuInfo_Click();
  void mnuFileSave_Click();
  void mnuUserSection_Click();
  void mnuVorSection_Click();
  // After a section command: a full element store hides the view.
  void SectionFinished(bool storeFull);

  // The section commands, wired by the program's composition.
  std::function<void()> onUserSection;
  std::function<void()> onPredefinedSection;

  // The drawing area in widget pixels: left of the icon bar, below the menu
  // bar and above the status bar.
  QRect DrawingArea() const;
  const GlViewScene& scene() const { return scene_; }
  const GlViewport& viewport() const { return viewport_; }
  double aspectRatio() const { return aspectRatio_; }
  const std::string& rendererName() const { return renderer_; }
  // Renders the current view and returns it: the drawing area's pixels.
  QImage grabFramebuffer();

  QMenuBar* menuBar;
  QAction* mnuSettings;
  QAction* mnuInfo;
  QAction* mnuFileSave;
  QMenu* mnuSection;
  QAction* mnuUserSection;
  QAction* mnuVorSection;
  QWidget* picView3DIcon;
  QToolButton* SSRibbon1[kGlRibbonButtons];
  QWidget* picView3DStatus;
  QLabel* lblSurfView[4];
  QLabel* lblSurfViewKoor[4];
  QLabel* lblUnit[4];
  QScrollBar* HScroll1;
  QScrollBar* VScroll1;
  QPushButton* Command1;
  QTimer tmrRotate;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // GlViewWindow
  void Repaint() override;
  void SetClearColour(bool white) override;
  void ReleaseButton(int index) override;
  void SaveBmp() override;
  // RepeatTimer
  void Start(int milliseconds) override;
  void Stop() override;

  void LayoutControls();
  void UpdateLabels();
  int MenuHeight() const;
  // The rendering context with its surface and framebuffer; false when the
  // system gives none.
  bool CreateContext();
  bool MakeFramebuffer(QSize size);
  void ReleaseGl();
  void RenderFrame();

  QPointer<QWidget> owner_;
  GlViewScene scene_;
  GlViewControl control_{scene_, *this, *this};
  GlViewport viewport_;
  GlFrustum frustum_;
  double aspectRatio_ = 1;
  int16_t layoutReady_ = 0;
  bool loaded_ = false;
  bool glReady_ = false;
  bool listDirty_ = true;
  bool frameDirty_ = true;
  std::string renderer_;
  std::unique_ptr<QOpenGLContext> context_;
  std::unique_ptr<QOffscreenSurface> surface_;
  unsigned framebuffer_ = 0, colourBuffer_ = 0, depthBuffer_ = 0;
  QSize framebufferSize_;
  QImage frame_;
};

// The drawing area of the view as it shows it, the last frame rendered again
// from the framebuffer.
QImage CaptureGlViewArea(frmOpenGLView& view);
