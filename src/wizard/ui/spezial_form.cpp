// The hint bubble.
#include "wizard/ui/spezial_form.h"

#include <QPolygon>
#include <QRegion>

namespace {
// Designed client size: 4680 x 3210 twips.
constexpr int kWidth = 312, kHeight = 214;
// The tip stands 2 right of the button's left edge and 25 below its top.
constexpr int kTipLeftOfBubble = 218, kTipBelowButton = 25;
}  // namespace

SpezialForm::SpezialForm(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
  setObjectName("SpezialForm");
  setAttribute(Qt::WA_ShowWithoutActivating);
  // A plain QWidget subclass does not paint a style sheet background without this attribute, and
  // the yellow would be missing.
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet("#SpezialForm { background: rgb(255, 255, 192); }");
  resize(kWidth, kHeight);
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label1->hide();
  QPolygon outline;
  for (const WizardPoint& pt : kHintBubbleOutline) outline << QPoint(pt.x, pt.y);
  // The mask cuts the rectangular window to the outline, for painting and for mouse clicks alike.
  setMask(QRegion(outline, Qt::OddEvenFill));
}

void SpezialForm::ShowAt(int buttonLeft, int buttonTop, int labelTop, const QString& text) {
  // The outline's tip is at (220, 0). For a button at (500, 300) the bubble moves to (282, 325),
  // which puts the tip at (502, 325).
  move(buttonLeft - kTipLeftOfBubble, buttonTop + kTipBelowButton);
  Label1->setGeometry(5, labelTop, 200, 200);
  Label1->setText(text);
  Label1->show();
  show();
  raise();
}
