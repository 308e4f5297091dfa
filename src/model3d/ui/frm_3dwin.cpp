// The perspective view window.
#include "model3d/ui/frm_3dwin.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "drawing/state.h"
#include "model3d/perspective/perspective_wireframe.h"
#include "view3d/perspective_projection.h"

namespace {

// The layout in twips at 15 twips per pixel.
constexpr int Px(int twips) { return (twips + 7) / 15; }
// Px rounds to the nearest pixel: 4215 twips give 281 and 6240 give 416.
constexpr int kInnerW = Px(4215), kInnerH = Px(6240);
constexpr int kPicTop = Px(60), kPicH = Px(5535);
constexpr int kButtonTop = Px(5760), kButtonW = Px(435), kButtonH = Px(375);
// Room between the window and the owner's right edge.
constexpr int kRightGap = Px(100);
constexpr uint32_t kPictureBackground = 0xFFFFFF;

// Caption and name of each projection, oblique first.
constexpr int32_t kTextLetter[4] = {3557, 3555, 3551, 3553};
// Both text tables are indexed by view kind - 1, in the order of the buttons S, I, D and T. The
// three orders must stay in step.
constexpr int32_t kTextName[4] = {3558, 3556, 3552, 3554};


}  // namespace

// The surface has the same pixel size as the area pic3D is given in the window, so it is painted
// unscaled. It is cleared at once so that the first paint has a defined picture.
PerspectivePicture::PerspectivePicture(QWidget* parent)
    : QWidget(parent), surface(Px(4215), kPicH, kPictureBackground) {
  surface.Clear();
}

void PerspectivePicture::paintEvent(QPaintEvent*) {
  if (surface.Width() == 0 || surface.Height() == 0) return;
  // The image uses the surface's own pixels without copying them, four bytes each with no padding
  // between lines. It must not outlive the surface, which holds here because it ends with this
  // paint.
  const QImage image(reinterpret_cast<const uchar*>(surface.Bits()), surface.Width(), surface.Height(),
                     surface.Width() * 4, QImage::Format_RGB32);
  QPainter(this).drawImage(0, 0, image);
}

// The flags give a title bar without a close button and a frame of fixed size.
frm3DWIN::frm3DWIN(QWidget* owner, std::function<void()> repaintOwner)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      repaintOwner_(std::move(repaintOwner)) {
  setObjectName("frm3DWIN");
  setFixedSize(kInnerW, kInnerH);
  pic3D = new PerspectivePicture(this);
  pic3D->setObjectName("pic3D");
  pic3D->setGeometry(0, kPicTop, kInnerW, kPicH);
  // A child of the picture, so the title lies over the drawing; the translucent background lets
  // the lines show through.
  txtAnsichtTitel = new QLabel(pic3D);
  txtAnsichtTitel->setObjectName("txtAnsichtTitel");
  txtAnsichtTitel->setAttribute(Qt::WA_TranslucentBackground);
  // left is passed in twips and converted here, while width is already in pixels.
  const auto button = [this](const char* name, int left, int width) {
    auto* b = new QPushButton(this);
    b->setObjectName(name);
    b->setGeometry(Px(left), kButtonTop, width, kButtonH);
    return b;
  };
  comS = button("comS", 120, kButtonW);
  comI = button("comI", 720, kButtonW);
  comD = button("comD", 1320, kButtonW);
  comT = button("comT", 1920, kButtonW);
  comOK = button("comOK", 2520, Px(1575));
  // Form_Load: captions and tooltips.
  setWindowTitle(ResQ(texts::kPerspectiveViewCaption));
  txtAnsichtTitel->setText(ResQ(kTextName[0]));
  comOK->setText(ResQ(texts::kClose));
  QPushButton* views[4] = {comS, comI, comD, comT};
  const QFont letters("Times New Roman");
  for (int i = 0; i < 4; ++i) {
    views[i]->setText(ResQ(kTextLetter[i]));
    views[i]->setToolTip(ResQ(kTextName[i]));
    views[i]->setFont(letters);
  }
  connect(comS, &QPushButton::clicked, this, &frm3DWIN::comS_Click);
  connect(comI, &QPushButton::clicked, this, &frm3DWIN::comI_Click);
  connect(comD, &QPushButton::clicked, this, &frm3DWIN::comD_Click);
  connect(comT, &QPushButton::clicked, this, &frm3DWIN::comT_Click);
  connect(comOK, &QPushButton::clicked, this, &frm3DWIN::comOK_Click);
}

// Runs on showing and again on each activation, so it must be harmless to repeat: the base is
// fitted anew, but a view is chosen only while the kind is 0.
void frm3DWIN::Form_Activate() {
  FitPerspectiveBase(0, pic3D->width(), 0, pic3D->height(), gWorkAreaWidth, gWorkAreaHeight);
  // A freshly opened window starts with the oblique view; a view on show
  // is kept as it is.
  if (gPerspViewKind == 0) comS->click();
}

// Kinds run from 1 to 4. The projection has to be chosen before the drawing step, which is passed
// no kind and relies on that choice.
void frm3DWIN::ShowView(int16_t kind) {
  pic3D->surface.Clear();
  txtAnsichtTitel->setText(ResQ(kTextName[kind - 1]));
  // The label must take the width of its new text before it is centred: a title 101 wide in the
  // 281 wide picture starts at x = 90.
  txtAnsichtTitel->adjustSize();
  txtAnsichtTitel->move((pic3D->width() - txtAnsichtTitel->width()) / 2, 4);
  ChoosePerspectiveView(kind, gWorkAreaWidth, gWorkAreaHeight, static_cast<float>(pic3D->width()),
                        static_cast<float>(pic3D->height()));
  int16_t error = 0;
  DrawPerspectiveView(pic3D->surface, error);
  pic3D->update();
}

void frm3DWIN::comOK_Click() {
  // Kind 0 means that no view is chosen, so the next showing starts with the oblique one again.
  // The window is hidden, not destroyed, and can be passed to ShowPerspectiveWindow again.
  gPerspViewKind = 0;
  closing_ = true;
  hide();
  closing_ = false;
  if (repaintOwner_) repaintOwner_();
}

void frm3DWIN::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Activation may come late or not at all (another window keeps the focus);
  // the picture must not wait for it.
  Form_Activate();
}

void frm3DWIN::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The event comes on losing activation too, so the current state is tested.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void frm3DWIN::closeEvent(QCloseEvent* event) {
  // Refuses close requests that reach the window in other ways, for example from the keyboard.
  if (!closing_) event->ignore();
}

void frm3DWIN::keyPressEvent(QKeyEvent* event) {
  // Esc does not close a window without a close button.
  if (event->key() == Qt::Key_Escape) return event->accept();
  QWidget::keyPressEvent(event);
}

frm3DWIN* ShowPerspectiveWindow(QWidget* owner, frm3DWIN* window, std::function<void()> repaintOwner) {
  // The callback is taken when the window is made; a window passed in keeps the one it already
  // has.
  if (window == nullptr) window = new frm3DWIN(owner, std::move(repaintOwner));
  // Shown first, so that the frame's size is known when it is placed.
  window->show();
  const QRect main = owner != nullptr ? owner->frameGeometry() : QRect(0, 0, kInnerW, kInnerH);
  const QRect own = window->frameGeometry();
  const int spare = main.height() - own.height();
  // Half the spare height, rounded down also when the window is taller than the owner: spare = -5
  // gives -3, where plain integer division would give -2.
  const int top = main.top() + (spare >= 0 ? spare / 2 : -((1 - spare) / 2));
  // Aligned by the outer frames, with a gap of 7 pixels: an owner at 0 that is 1000 wide and a
  // window 287 wide give left = 706.
  const int left = main.left() + main.width() - own.width() - kRightGap;
  window->move(left, top);
  window->raise();
  window->activateWindow();
  return window;
}
