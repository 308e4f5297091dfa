/*
 * Connects a picture widget and a value field to their editor window through callbacks. The widget
 * keeps no image: painting, pointer and resize events all go to the hooks. The key handler moves
 * the focus between field and picture, and the field's read-only flag is the state that tells
 * typing from locked.
 */
#include "model3d/ui/kept_image_picture.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"

// All five hooks must be set, since calling an empty std::function throws.
KeptImagePicture::KeptImagePicture(Hooks hooks, QSize minimum, QWidget* parent)
    : QWidget(parent), hooks_(std::move(hooks)) {
  setObjectName("picKurveInt");
  // Delivers moves without a pressed button, too.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(minimum);
}

void KeptImagePicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, hooks_.image());
  // Painted on the widget, not into the kept image, so the marks vanish with the next repaint.
  hooks_.overlay(p);
}

void KeptImagePicture::mouseMoveEvent(QMouseEvent* event) {
  hooks_.moved(static_cast<int>(event->position().x()), static_cast<int>(event->position().y()));
}

void KeptImagePicture::mousePressEvent(QMouseEvent* event) {
  hooks_.pressed(static_cast<int>(event->position().x()), static_cast<int>(event->position().y()));
}

void KeptImagePicture::resizeEvent(QResizeEvent*) { hooks_.resized(); }

// Reaches 3 pixels each way: at (10, 10) the strokes run (7, 7) to (13, 13) and (13, 7) to (7,
// 13).
void DrawPointCross(QPainter& p, int x, int y, const QColor& colour) {
  p.setPen(QPen(colour, 1));
  p.drawLine(x - 3, y - 3, x + 3, y + 3);
  p.drawLine(x + 3, y - 3, x - 3, y + 3);
}

void SetValueFieldTyping(QLineEdit* field, QWidget* picture, bool typing) {
  field->setReadOnly(!typing);
  if (typing) {
    field->setFocus();
    field->selectAll();
  } else {
    picture->setFocus();
  }
}

bool HandleValueFieldKey(const ValueFieldKeys& keys, QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (watched == keys.field && !keys.field->isReadOnly()) {
    // Other keys go unused here so that the field receives them as typing, K included.
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    const int32_t message = keys.enter(keys.field->text());
    if (message != 0) {
      ShowMessageBox(LoadResText(message), 0, FormatResText1(texts::kErrorTitle, kProductName));
      // After a refused entry the field stays open with its text, and the key still counts as
      // used.
      keys.field->setFocus();
      return true;
    }
    keys.redraw();
    SetValueFieldTyping(keys.field, keys.picture, false);
    return true;
  }
  // The plus of the main keyboard does not open the field.
  const bool keypadPlus = key->key() == Qt::Key_Plus && (key->modifiers() & Qt::KeypadModifier);
  if ((key->key() == Qt::Key_K || keypadPlus) && keys.startTyping(key->key() == Qt::Key_K ? 75 : 107)) {
    SetValueFieldTyping(keys.field, keys.picture, true);
    return true;
  }
  return false;
}
