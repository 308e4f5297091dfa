// The OpenGL model view window.
#include "model3d/ui/frm_opengl_view.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "core/drawing_state.h"
#include "core/services/error_report.h"
#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "drawing/mainwindow/state.h"
#include "drawing/ui/drawing_area.h"
#include "drawing/ui/frm_main.h"
#include "drawing/ui/info/entity_info_windows.h"
#include "files/file_commands.h"
#include "files/file_kinds.h"
#include "files/state.h"
#include "model3d/stl/model_display_list.h"
#include "model3d/ui/frm_stl_settings.h"
#include "model3d/ui/view_status_parts.h"
#include "model3d/zones/surface_state.h"
#include "platform_qt/owned_window.h"
#include "startup/state.h"
#include "view3d/ui/screen_shot.h"

namespace {

// Gives each control in an array its own object name, so Name("SSRibbon1", 3) becomes
// "SSRibbon1_3".
QString Name(const char* base, int i) { return QString("%1_%2").arg(base).arg(i); }

// 15 twips a pixel.
constexpr int Px(int twips) { return twips / 15; }
// The sizes become whole pixels at compile time: 780 / 15 = 52 for the icon bar and 345 / 15 = 23
// for the status bar.
constexpr int kIconWidth = Px(780);
constexpr int kStatusHeight = Px(345);
constexpr int kRibbonSide = Px(375);
// 360 / 15 = 24 pixels, one less than the 25 of a button's side, so neighbouring buttons share a
// one-pixel border.
constexpr int kRibbonPitch = Px(360);
constexpr int kScrollThickness = 16;
constexpr int kFileWriteError = 75;
// The message stands as it is, not as a resource text.
constexpr const char* kNoPixelFormatText = "ChoosePixelFormat failed";

// Turns each way about X, Y, Z; the six presets; zoom in, out, 1:1;
// background; picture to bitmap.
constexpr const char* kRibbonFaces[kGlRibbonButtons] = {
    "X+", "X\u2212", "Y+", "Y\u2212", "Z+", "Z\u2212", "1", "2", "3",
    "4",  "5",       "6",  "+",       "\u2212", "1:1", "\u25d0", "BMP"};

// Display list 1 compiled by the fixed-function calls of the current
// context.
class GlCallsSink final : public GlSink {
 public:
  // These calls act on whichever context is current. The sink may therefore be used only between
  // makeCurrent and doneCurrent, as RenderFrame does.
  void NewList(int32_t list, uint32_t mode) override { glNewList(static_cast<GLuint>(list), mode); }
  void Enable(uint32_t capability) override { glEnable(capability); }
  void Begin(uint32_t mode) override { glBegin(mode); }
  void Material(uint32_t face, uint32_t parameter, const float rgba[4]) override {
    glMaterialfv(face, parameter, rgba);
  }
  void Normal(float x, float y, float z) override { glNormal3f(x, y, z); }
  void Vertex(float x, float y, float z) override { glVertex3f(x, y, z); }
  void End() override { glEnd(); }
  void EndList() override { glEndList(); }
};

}  // namespace

// This is only a request. The driver may grant another format, which is why CreateContext reads
// the granted one back and tests it.
QSurfaceFormat frmOpenGLView::ViewFormat() {
  QSurfaceFormat f;
  f.setRenderableType(QSurfaceFormat::OpenGL);
  f.setVersion(2, 1);
  f.setProfile(QSurfaceFormat::CompatibilityProfile);
  f.setDepthBufferSize(16);
  f.setStencilBufferSize(8);
  f.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  return f;
}

// Owned but not parented: the STL save disables the owner, and a disabled
// parent would disable this window with it.
frmOpenGLView::frmOpenGLView(QWidget* owner) : QWidget(nullptr, OwnedWindowFlags()), owner_(owner) {
  setObjectName("frmOpenGLView");
  // Qt does not erase the window before paintEvent, so the frame or the black fill has to cover
  // the drawing area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  // Turning follows every move while it is on, whatever the buttons.
  setMouseTracking(true);

  menuBar = new QMenuBar(this);
  menuBar->setObjectName("menuBar");
  // The bar must stay inside the window, because DrawingArea and the mouse handlers take its
  // height off the top. A bar moved to the desktop's own menu would leave an empty strip there.
  menuBar->setNativeMenuBar(false);
  mnuSettings = menuBar->addAction(QString());
  mnuSettings->setObjectName("mnuSettings");
  mnuInfo = menuBar->addAction(QString());
  mnuInfo->setObjectName("mnuInfo");
  mnuFileSave = menuBar->addAction(QString());
  mnuFileSave->setObjectName("mnuFileSave");
  mnuSection = menuBar->addMenu(QString());
  mnuSection->setObjectName("mnuSection");
  mnuUserSection = mnuSection->addAction(QString());
  mnuUserSection->setObjectName("mnuUserSection");
  mnuVorSection = mnuSection->addAction(QString());
  mnuVorSection->setObjectName("mnuVorSection");
  connect(mnuSettings, &QAction::triggered, this, [this] { mnuSettings_Click(); });
  connect(mnuInfo, &QAction::triggered, this, [this] { mnuInfo_Click(); });
  connect(mnuFileSave, &QAction::triggered, this, [this] { mnuFileSave_Click(); });
  connect(mnuUserSection, &QAction::triggered, this, [this] { mnuUserSection_Click(); });
  connect(mnuVorSection, &QAction::triggered, this, [this] { mnuVorSection_Click(); });

  const QString grey = "background-color: #C0C0C0;";
  picView3DIcon = new QWidget(this);
  picView3DIcon->setObjectName("picView3DIcon");
  picView3DIcon->setAutoFillBackground(true);
  picView3DIcon->setStyleSheet(grey);
  for (int i = 0; i < kGlRibbonButtons; ++i) {
    QToolButton* b = SSRibbon1[i] = new QToolButton(picView3DIcon);
    b->setObjectName(Name("SSRibbon1", i));
    b->setText(QString::fromUtf8(kRibbonFaces[i]));
    // Two columns in index order; the last button alone in the ninth row.
    b->setGeometry(1 + (i % 2) * kRibbonPitch, 1 + (i / 2) * kRibbonPitch, kRibbonSide, kRibbonSide);
    // Qt sends pressed, released and then clicked, so for one press control_ gets MouseDown,
    // MouseUp and Click in that order.
    connect(b, &QToolButton::pressed, this, [this, i] { SSRibbon1_MouseDown(i); });
    connect(b, &QToolButton::released, this, [this, i] { SSRibbon1_MouseUp(i); });
    connect(b, &QToolButton::clicked, this, [this, i] { SSRibbon1_Click(i); });
  }
  picView3DStatus = new QWidget(this);
  picView3DStatus->setObjectName("picView3DStatus");
  picView3DStatus->setAutoFillBackground(true);
  picView3DStatus->setStyleSheet(grey);
  BuildViewStatusLabels(picView3DStatus, lblSurfView, lblSurfViewKoor, lblUnit, 86);
  // The scroll bars and their button only keep the surface view's pan
  // fractions; they never act on this picture and stay hidden.
  BuildPanScrollBars(this, HScroll1, VScroll1);
  HScroll1->hide();
  VScroll1->hide();
  connect(HScroll1, &QScrollBar::valueChanged, this, [](int v) { gSurfaceViewScrollX = PanFractionX(v); });
  connect(VScroll1, &QScrollBar::valueChanged, this, [](int v) { gSurfaceViewScrollY = PanFractionY(v); });
  Command1 = new QPushButton(this);
  Command1->setObjectName("Command1");
  Command1->hide();
  // The values pass through valueChanged into the shared pan fractions. A bar that already stands
  // at 100 sends no signal.
  connect(Command1, &QPushButton::clicked, this, [this] {
    HScroll1->setValue(100);
    VScroll1->setValue(100);
  });
  tmrRotate.setObjectName("tmrRotate");
  tmrRotate.setInterval(kRepeatFirstMs);
  connect(&tmrRotate, &QTimer::timeout, this, [this] { tmrRotate_Timer(); });
}

// Does nothing after Form_Unload, which has already dropped the context. It matters for a window
// destroyed while still loaded.
frmOpenGLView::~frmOpenGLView() { ReleaseGl(); }

// Prepares everything without showing the window: texts, control state, size, projection, scene
// and context. A context that cannot be created is not reported here; glReady_ stays false and
// Display acts on it.
void frmOpenGLView::Form_Load() {
  setWindowTitle(ResQ(texts::kView3D));
  mnuSettings->setText(ResQ(texts::kMachiningPositionMenu));
  mnuInfo->setText(ResQ(texts::kInfoMenu));
  mnuFileSave->setText(ResQ(texts::kSaveMenu));
  mnuSection->setTitle(ResQ(texts::kShowSectionMenu));
  mnuUserSection->setText(ResQ(texts::kUserDefinedSection));
  mnuVorSection->setText(ResQ(texts::kPredefinedSection));
  SSRibbon1[kGlButtonSaveBmp]->setToolTip(ResQ(texts::kConvert3DViewToBitmap));
  gOpen3DView = 2;
  control_.Reset();
  tmrRotate.setInterval(kRepeatFirstMs);
  // Holds resizeEvent off until the value is -1 again, because the aspect ratio it needs is worked
  // out only after the resize below.
  layoutReady_ = 0;
  if (owner_ != nullptr) {
    const QRect main = owner_->frameGeometry();
    // Puts the left edge at the middle of the owner and the tops level: an owner at x = 100 that
    // is 1200 wide gives x = 700.
    move(main.left() + main.width() / 2, main.top());
  }
  // 6000 / 15 by 4500 / 15 makes a window of 400 x 300 pixels.
  resize(Px(6000), Px(4500));
  for (QWidget* w : {static_cast<QWidget*>(HScroll1), static_cast<QWidget*>(VScroll1), static_cast<QWidget*>(Command1)})
    w->setEnabled(false);
  HScroll1->setValue(100);
  VScroll1->setValue(100);
  layoutReady_ = -1;
  LayoutControls();
  const QRect area = DrawingArea();
  // Taken once per load. resizeEvent passes this same ratio on with the new height, so the picture
  // keeps its proportions when the window changes shape. With a 22 pixel menu bar the area is 348
  // x 255 and the ratio about 1.36.
  aspectRatio_ = static_cast<double>(area.width()) / std::max(area.height(), 1);
  frustum_ = GlViewFrustum(area.width(), area.height());
  viewport_ = GlViewViewport(area.height(), aspectRatio_);
  scene_.Load(gCurrentZoneElement);
  // A newly loaded zone needs its display list compiled again, not merely a new frame. RenderFrame
  // does both at the next paint, since compiling needs a current context.
  listDirty_ = frameDirty_ = true;
  loaded_ = true;
  UpdateLabels();
  // A context that is still there from an earlier load is used again. After Form_Unload glReady_
  // is false and a new one is made.
  if (!glReady_) glReady_ = CreateContext();
}

// Needs Form_Load first, since that creates the context. Without one the window is never shown:
// ContextFailed gives the message and unloads.
void frmOpenGLView::Display() {
  if (!glReady_) return ContextFailed();
  KeepInFrontOf(*this, owner_);
  show();
  raise();
  activateWindow();
}

void frmOpenGLView::ContextFailed() {
  ShowMessageBox(kNoPixelFormatText, kMbOk, FormatResText1(texts::kNoticeTitle, kProductName));
  Form_Unload();
}

// Undoes Form_Load and hands control back to the owner. The timer stops first, so no tick reaches
// control_ while the state is torn down. The window object itself stays and can be loaded again.
void frmOpenGLView::Form_Unload() {
  tmrRotate.stop();
  tmrRotate.setInterval(kRepeatFirstMs);
  control_.Reset();
  gSurfaceGrid.clear();
  gSurfaceGridLines.clear();
  // -1 as the last index goes with the emptied grids; an old index would point past their end.
  gSurfaceGridLast = gSurfaceGridLinesLast = -1;
  // Cleared here so that a later closeEvent does not unload a second time.
  loaded_ = false;
  hide();
  // The owner stays disabled while gSurfSchnittOpen is not 0. It is a QPointer, so it reads as
  // null once the main window has been destroyed.
  if (gSurfSchnittOpen == 0 && owner_ != nullptr) {
    owner_->setEnabled(true);
    if (auto* main = dynamic_cast<frmMain*>(owner_.data())) {
      // Hiding and showing the picture makes Qt paint it afresh before it gets the focus back.
      main->picSizeDrawFrame->hide();
      main->picSizeDrawFrame->show();
      main->FocusDrawFrame();
    }
  }
  gOpen3DView = 0;
  ReleaseGl();
}

void frmOpenGLView::closeEvent(QCloseEvent* event) {
  // Covers closing by the window frame. After Form_Unload has already run, only the accept is left
  // to do.
  if (loaded_) Form_Unload();
  event->accept();
}

// Uses the size hint rather than the current height, so the value is right even before the first
// LayoutControls, which then gives the bar exactly this height.
int frmOpenGLView::MenuHeight() const { return menuBar->sizeHint().height(); }

// A 400 x 300 window with a 22 pixel menu bar gives 400 - 52 = 348 by 300 - 22 - 23 = 255,
// starting at (0, 22). Each side is at least 1, so a tiny window yields neither an empty
// framebuffer nor a division by zero.
QRect frmOpenGLView::DrawingArea() const {
  const int top = MenuHeight();
  return QRect(0, top, std::max(width() - kIconWidth, 1), std::max(height() - top - kStatusHeight, 1));
}

void frmOpenGLView::LayoutControls() {
  const int top = MenuHeight();
  menuBar->setGeometry(0, 0, width(), top);
  // The icon bar runs down to the window's bottom edge, while the status bar ends where the icon
  // bar begins.
  picView3DIcon->setGeometry(width() - kIconWidth, top, kIconWidth, height() - top);
  picView3DStatus->setGeometry(0, height() - kStatusHeight, width() - kIconWidth, kStatusHeight);
  const QRect area = DrawingArea();
  // QRect::right() is the last pixel inside, one short of the edge. For a width of 348 it is 347,
  // so the bar starts at 347 + 1 - 16 = 332.
  VScroll1->setGeometry(area.right() + 1 - kScrollThickness, area.top(), kScrollThickness, area.height());
  HScroll1->setGeometry(0, area.bottom() + 1 - kScrollThickness, area.width(), kScrollThickness);
  Command1->setGeometry(area.right() + 1 - kScrollThickness, area.bottom() + 1 - kScrollThickness, kScrollThickness,
                        kScrollThickness);
}

void frmOpenGLView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A minimized window is skipped too, so the viewport is not worked out from a size nobody sees.
  if (layoutReady_ != -1 || isMinimized()) return;
  LayoutControls();
  viewport_ = GlViewViewport(DrawingArea().height(), aspectRatio_);
  Repaint();
}

// Builds context and surface in locals and stores them only when every step has worked. After a
// failure context_ stays null, and ReleaseGl and RenderFrame both return early.
bool frmOpenGLView::CreateContext() {
  auto context = std::make_unique<QOpenGLContext>();
  context->setFormat(ViewFormat());
  if (!context->create()) return false;
  // After create() this is the format actually granted. A 2.0 context fails the test below, a 3.3
  // compatibility context passes.
  const QSurfaceFormat got = context->format();
  // The fixed-function pipeline of OpenGL 2.1 or later in a compatibility
  // context; a core or ES context cannot draw this picture.
  if (got.renderableType() != QSurfaceFormat::OpenGL || got.version() < qMakePair(2, 1) ||
      got.profile() == QSurfaceFormat::CoreProfile)
    return false;
  // Nothing is drawn to this surface. A context needs one to be made current, and the picture
  // itself goes into the framebuffer object.
  auto surface = std::make_unique<QOffscreenSurface>();
  surface->setFormat(got);
  surface->create();
  if (!surface->isValid() || !context->makeCurrent(surface.get())) return false;
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  renderer_ = renderer != nullptr ? renderer : "";
  // These switches belong to the context and last as long as it does, so RenderFrame need not set
  // them again.
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_DITHER);
  // Brings normals back to unit length after the model matrix; a matrix that scales would
  // otherwise change the brightness of the lit faces.
  glEnable(GL_NORMALIZE);
  context->doneCurrent();
  context_ = std::move(context);
  surface_ = std::move(surface);
  return true;
}

// Leaves the framebuffer bound for drawing and reading. With an unchanged size it only binds. The
// size is in device pixels, and the context must be current.
bool frmOpenGLView::MakeFramebuffer(QSize size) {
  QOpenGLFunctions* f = context_->functions();
  if (framebuffer_ != 0 && framebufferSize_ == size) {
    f->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
  }
  // The three names are made once per context. A new size only gives the same renderbuffers new
  // storage.
  if (framebuffer_ == 0) {
    f->glGenFramebuffers(1, &framebuffer_);
    f->glGenRenderbuffers(1, &colourBuffer_);
    f->glGenRenderbuffers(1, &depthBuffer_);
  }
  f->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  f->glBindRenderbuffer(GL_RENDERBUFFER, colourBuffer_);
  f->glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width(), size.height());
  f->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer_);
  // 24 depth bits and the 8 stencil bits in one buffer.
  f->glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
  f->glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.width(), size.height());
  f->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
  f->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
  framebufferSize_ = size;
  return f->glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Deleting GL objects needs their context current, so this comes before the context is dropped. A
// second call finds no context and returns, which lets both Form_Unload and the destructor call
// it.
void frmOpenGLView::ReleaseGl() {
  if (!context_ || !context_->makeCurrent(surface_.get())) return;
  QOpenGLFunctions* f = context_->functions();
  glDeleteLists(kModelDisplayList, 1);
  if (framebuffer_ != 0) {
    f->glDeleteFramebuffers(1, &framebuffer_);
    f->glDeleteRenderbuffers(1, &colourBuffer_);
    f->glDeleteRenderbuffers(1, &depthBuffer_);
  }
  framebuffer_ = colourBuffer_ = depthBuffer_ = 0;
  context_->doneCurrent();
  context_.reset();
  surface_.reset();
  // Makes the next Form_Load create a new context.
  glReady_ = false;
  frame_ = QImage();
}

// Draws the scene into the framebuffer and reads it back into frame_: size, display list when
// needed, background, projection, model, pixels. The early returns leave frame_ as it was.
void frmOpenGLView::RenderFrame() {
  // Cleared before anything can fail, so a failed frame is not tried again at every paint but only
  // after the next Repaint.
  frameDirty_ = false;
  if (!glReady_ || !context_->makeCurrent(surface_.get())) return;
  const double r = devicePixelRatioF();
  const QRect area = DrawingArea();
  // The framebuffer has the screen's device pixels, so the picture stays sharp on scaled displays:
  // 348 x 255 at a ratio of 1.5 gives 522 x 382.
  const QSize size(std::max(static_cast<int>(area.width() * r), 1), std::max(static_cast<int>(area.height() * r), 1));
  if (!MakeFramebuffer(size)) {
    context_->doneCurrent();
    return;
  }
  // The list is compiled here because the context is current. Only Form_Load sets listDirty_, so
  // later frames call the list they already have.
  if (listDirty_ && loaded_) {
    GlCallsSink sink;
    BuildModelDisplayList(sink);
    listDirty_ = false;
  }
  // Opaque, so the picture reads back as the screen shows it.
  const float c = scene_.whiteBackground != 0 ? 1.0f : 0.0f;
  glClearColor(c, c, c, 1);
  glViewport(0, 0, size.width(), size.height());
  // glClear takes no notice of the viewport, so the parts of the picture outside viewport_ get the
  // background colour as well.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // viewport_ is in widget pixels and is scaled by the same ratio as the framebuffer.
  glViewport(static_cast<GLint>(viewport_.x * r), static_cast<GLint>(viewport_.y * r),
             static_cast<GLsizei>(viewport_.width * r), static_cast<GLsizei>(viewport_.height * r));
  glMatrixMode(GL_PROJECTION);
  // glFrustum multiplies onto the current matrix; without the reset each frame would add its
  // projection to the last one.
  glLoadIdentity();
  glFrustum(frustum_.left, frustum_.right, frustum_.bottom, frustum_.top, frustum_.nearPlane, frustum_.farPlane);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  // Sixteen values column by column, the order glLoadMatrixd reads.
  const std::array<double, 16> m = GlViewModelMatrixColumns(scene_.zoom);
  glLoadMatrixd(m.data());
  glCallList(kModelDisplayList);
  glPopMatrix();
  QImage pixels(size, QImage::Format_RGBA8888);
  // Four bytes a pixel with rows aligned to four bytes leave no padding, which matches the rows of
  // the QImage that receives them.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, size.width(), size.height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.bits());
  context_->functions()->glBindFramebuffer(GL_FRAMEBUFFER, 0);
  context_->doneCurrent();
  // OpenGL counts rows from the bottom.
  frame_ = pixels.mirrored().convertToFormat(QImage::Format_RGB32);
  // Lets the painter show the 522 device pixels of the example as 348 widget pixels, so paintEvent
  // need not scale.
  frame_.setDevicePixelRatio(r);
}

// Renders even when the frame is not marked dirty. The result can be null if no frame has ever
// succeeded; CaptureGlViewArea handles that.
QImage frmOpenGLView::grabFramebuffer() {
  RenderFrame();
  return frame_;
}

void frmOpenGLView::paintEvent(QPaintEvent*) {
  // Several Repaint calls between two paints cost one rendering, because they only set the flag.
  if (frameDirty_) RenderFrame();
  QPainter p(this);
  const QRect area = DrawingArea();
  if (frame_.isNull()) p.fillRect(rect(), Qt::black);
  else p.drawImage(area.topLeft(), frame_);
}

void frmOpenGLView::UpdateLabels() {
  const std::array<std::string, 4> texts = GlViewLabelTexts(scene_.zoom);
  for (int i = 0; i < 4; ++i) lblSurfViewKoor[i]->setText(QString::fromStdString(texts[static_cast<size_t>(i)]));
}

// Only marks the frame and asks Qt for a paint; the labels change at once, the picture at the next
// paintEvent.
void frmOpenGLView::Repaint() {
  UpdateLabels();
  frameDirty_ = true;
  update();
}

// The argument is not needed: RenderFrame reads the background from scene_.whiteBackground.
void frmOpenGLView::SetClearColour(bool) {
  frameDirty_ = true;
  update();
}

// setDown raises the button's face without sending released or clicked, so control_ gets no call
// back from it.
void frmOpenGLView::ReleaseButton(int index) { SSRibbon1[index]->setDown(false); }

// Starting a running timer begins it anew, so the new interval counts from this call.
void frmOpenGLView::Start(int milliseconds) {
  tmrRotate.setInterval(milliseconds);
  tmrRotate.start();
}

void frmOpenGLView::Stop() {
  tmrRotate.stop();
  tmrRotate.setInterval(kRepeatFirstMs);
}

void frmOpenGLView::SSRibbon1_MouseUp(int) { control_.MouseUp(); }

void frmOpenGLView::keyPressEvent(QKeyEvent* event) {
  const QString t = event->text();
  // Keys without text, such as the arrows, and characters that control_ does not take go on to
  // QWidget. toLatin1 turns a character outside Latin-1 into 0.
  if (t.size() == 1 && control_.KeyPress(t.at(0).toLatin1())) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

// scene_ counts from below the menu bar: with a 22 pixel bar, y = 100 becomes 78. The size passed
// is that of the whole window below the bar, icon and status bars included, not of DrawingArea.
void frmOpenGLView::mousePressEvent(QMouseEvent* event) {
  const bool plain = (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
  if (event->button() == Qt::LeftButton && plain) {
    const QPointF p = event->position();
    scene_.MousePress(p.x(), p.y() - MenuHeight(), width(), height() - MenuHeight());
  }
}

void frmOpenGLView::mouseMoveEvent(QMouseEvent* event) {
  const QPointF p = event->position();
  // Mouse tracking sends moves without any button held; only those for which scene_ returns true
  // cost a new frame.
  if (scene_.MouseMove(p.x(), p.y() - MenuHeight())) Repaint();
}

void frmOpenGLView::mouseReleaseEvent(QMouseEvent* event) {
  const bool plain = (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
  if (event->button() == Qt::LeftButton && plain) scene_.MouseRelease();
}

void frmOpenGLView::SaveBmp() {
  // Taken before the dialog opens, so the file shows the view as it was when the command was
  // given.
  const QImage picture = CaptureGlViewArea(*this);
  FileDialogRequest request;
  request.title = LoadResText(texts::kSaveBmpFile);
  request.initialFolder = gDefaultPathBmp;
  request.defaultExtension = "bmp";
  request.filter = LoadResText(texts::kBmpFileFilter);
  request.filterIndex = 1;
  request.fileName = LoadResText(texts::kNoNamePlaceholder) + ".bmp";
  request.save = true;
  std::string path;
  // A cancelled dialog saves nothing; a picture that cannot be written is
  // reported rather than lost in silence.
  if (Ui().FileDialog(request, path) && !path.empty()) {
    if (!picture.save(QString::fromStdString(path), "BMP")) ReportRuntimeError(kFileWriteError);
  }
  Repaint();
}

// exec() returns when the dialog closes, and the view is drawn again whether or not anything was
// changed.
void frmOpenGLView::mnuSettings_Click() {
  frmStlSettings dialog(this);
  dialog.Form_Load();
  dialog.exec();
  Repaint();
}

void frmOpenGLView::mnuInfo_Click() {
  // The cast gives null when the owner is gone or is not a frmMain.
  EntityInfoWindows info(dynamic_cast<frmMain*>(owner_.data()));
  info.ShowZoneInformation(this, gCurrentZoneElement.type, gCurrentZoneElement.zoneId);
}

void frmOpenGLView::mnuFileSave_Click() {
  std::string path;
  int16_t result = 0;
  ShowFileDialogAndDispatch(kFileKindStl, -1, path, result);
  // The main window stays disabled after the save until Form_Unload enables it again.
  if (owner_ != nullptr) owner_->setEnabled(false);
}

void frmOpenGLView::mnuUserSection_Click() {
  // Calling an empty std::function throws, so the command does nothing until it has been wired.
  if (onUserSection) onUserSection();
}

void frmOpenGLView::mnuVorSection_Click() {
  if (onPredefinedSection) onPredefinedSection();
}

void frmOpenGLView::SectionFinished(bool storeFull) {
  // Hides without unloading: context, scene and loaded_ stay, and the owner is not enabled here.
  if (storeFull) hide();
}

QImage CaptureGlViewArea(frmOpenGLView& view) {
  QImage frame = view.grabFramebuffer();
  // Happens when no frame could be rendered. Black is also what paintEvent shows then, so capture
  // and screen agree.
  if (frame.isNull()) {
    // Without a picture: a black one of the drawing area's size.
    frame = QImage(view.DrawingArea().size(), QImage::Format_RGB32);
    frame.fill(Qt::black);
  }
  return WrapBitmapAsPicture(frame, {});
}
