// The view-section window.
#include "drawing/ui/frm_ausschnitt.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "drawing/ui/paint_surface.h"
#include "platform/richtext/rich_text.h"

namespace {


// Builds a modal window over an overview picture and passes its events to the free functions of
// the view-section logic, which work back on it through the ViewSectionWindow methods. That logic
// supplies the layout; the window adds only the fixed heights and the button size below, in
// pixels. Mouse events reach the logic through an event filter on the picture, button clicks
// through signals, and closing through reject().
constexpr int kLabelHeight = 17, kFrameHeight = 41, kButtonWidth = 81, kButtonHeight = 25;

}  // namespace

frmAusschnitt::frmAusschnitt(QWidget* owner) : QDialog(owner) {
  setObjectName("frmAusschnitt");
  setWindowTitle(ResQ(texts::kPanView));
  setModal(true);
  picAusschnitt = new PaintSurface(this);
  picAusschnitt->setObjectName("picAusschnitt");
  // Without tracking, Qt reports moves only while a button is held, and the filter would miss
  // plain hovering.
  picAusschnitt->setMouseTracking(true);
  picAusschnitt->installEventFilter(this);
  // Form_Paint runs when the window is shown, not on every repaint.
  picAusschnitt->SetPaintHandler([this] { frmAusschnitt_Paint(*this); });
  lblDetailKoor = new QLabel(this);
  lblDetailKoor->setObjectName("lblDetailKoor");
  lblDetailKoor->setAlignment(Qt::AlignCenter);
  Frame1 = new QFrame(this);
  Frame1->setObjectName("Frame1");
  for (int i = 0; i < 2; ++i) {
    Command1[i] = new QPushButton(Frame1);
    Command1[i]->setObjectName(QString("Command1_%1").arg(i));
    Command1[i]->resize(kButtonWidth, kButtonHeight);
    connect(Command1[i], &QPushButton::clicked, this,
            [this, i] { frmAusschnitt_Command1_Click(*this, static_cast<int16_t>(i)); });
  }
  Command1[0]->setText(ResQ(texts::kOkButton));
  Command1[1]->setText(ResQ(texts::kCancel));
  Command1[0]->setDefault(true);
}

DrawFrame& frmAusschnitt::Picture() { return *picAusschnitt; }

void frmAusschnitt::SetPictureEnabled(bool enabled) { picAusschnitt->setEnabled(enabled); }

int32_t frmAusschnitt::LabelHeight() const { return kLabelHeight; }
int32_t frmAusschnitt::FrameHeight() const { return kFrameHeight; }
int32_t frmAusschnitt::OkButtonWidthTwips() const { return Command1[0]->width() * kTwipsPerPixel; }

void frmAusschnitt::ApplyLayout(const ViewSectionLayout& l) {
  picAusschnitt->setGeometry(0, 0, l.pictureWidth, l.pictureHeight);
  lblDetailKoor->setGeometry(0, l.labelTop, l.labelWidth, kLabelHeight);
  Frame1->setGeometry(0, l.frameTop, l.frameWidth, kFrameHeight);
  // Centres the buttons in the frame's height: (41 - 25) / 2 = 8 pixels from its top.
  const int top = (kFrameHeight - kButtonHeight) / 2;
  // The button positions come in twips, unlike the other layout values, which are used as pixels.
  Command1[0]->move(l.okLeftTwips / kTwipsPerPixel, top);
  Command1[1]->move(l.cancelLeftTwips / kTwipsPerPixel, top);
  // The size is fixed before the centring below, which reads it back through frameGeometry().
  setFixedSize(l.innerWidth, l.innerHeight);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect s = screen->availableGeometry();
    move(s.x() + (s.width() - frameGeometry().width()) / 2, s.y() + (s.height() - frameGeometry().height()) / 2);
  }
}

void frmAusschnitt::ShowModal() { exec(); }

void frmAusschnitt::SetCoordinateLabel(const std::string& text) { lblDetailKoor->setText(QString::fromStdString(text)); }

// QDialog's own reject() is not called, so the window closes only if the close-box logic does it.
void frmAusschnitt::reject() { frmAusschnitt_CloseBox(*this); }

bool frmAusschnitt::eventFilter(QObject* watched, QEvent* event) {
  // An event filter sees mouse events even for a disabled widget, so the enabled state has to be
  // tested here.
  if (watched == picAusschnitt && picAusschnitt->isEnabled()) {
    if (event->type() == QEvent::MouseMove) {
      const auto* m = static_cast<QMouseEvent*>(event);
      // Shift is bit 1 and Control bit 2, so both together give 3; Alt is not reported.
      int16_t shift = 0;
      if (m->modifiers() & Qt::ShiftModifier) shift |= 1;
      if (m->modifiers() & Qt::ControlModifier) shift |= 2;
      picAusschnitt_MouseMove(*this, shift, static_cast<float>(m->position().x()),
                              static_cast<float>(m->position().y()));
      return true;
    }
    // The release of any mouse button counts as a click.
    if (event->type() == QEvent::MouseButtonRelease) {
      picAusschnitt_Click(*this);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}
