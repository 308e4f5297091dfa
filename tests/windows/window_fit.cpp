// The fit check of a shown window: where each control lies against its window
// and the screen, and how much room each text needs in the control's font.
#include "window_fit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>
#include <QWindow>

namespace {

QString Name(const QWidget* w) {
  QString n = w->objectName();
  if (n.isEmpty()) n = QString("<%1>").arg(w->metaObject()->className());
  return n;
}

// The way from the window down to w, for the messages.
QString PathOf(const QWidget* w, const QWidget* window) {
  QString path = Name(w);
  for (const QWidget* p = w->parentWidget(); p != nullptr && p != window; p = p->parentWidget())
    if (!p->objectName().isEmpty()) path = p->objectName() + "/" + path;
  return path;
}

std::string Rect(const QRect& r) {
  return QString("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// The part of w that can be seen, in window coordinates: w cut by every
// ancestor, the window and the screen. A control inside a scroll area is
// reached by scrolling: it is cut only by the ancestors inside the area.
// scrolled tells whether such an area was met.
QRect VisiblePart(const QWidget* w, const QWidget* window, const QRect& screenInWindow, bool& scrolled) {
  scrolled = false;
  QRect visible(w->mapTo(window, QPoint(0, 0)), w->size());
  for (const QWidget* p = w->parentWidget(); p != nullptr && p != window; p = p->parentWidget()) {
    if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); area && area->viewport() == p) {
      scrolled = true;
      return visible;
    }
    visible &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
  }
  return visible & window->rect() & screenInWindow;
}

// Parts of Qt's composite controls (a spin box's line edit, a scroll area's
// bars, a tab bar's arrows) are Qt's to place.
bool IsQtPart(const QWidget* w) {
  if (qobject_cast<const QScrollBar*>(w)) return true;
  const QWidget* p = w->parentWidget();
  return p != nullptr && (p->inherits("QAbstractSpinBox") || p->inherits("QComboBox") || p->inherits("QTabBar"));
}

bool IsControl(const QWidget* w) {
  if (auto* label = qobject_cast<const QLabel*>(w)) return !label->text().isEmpty();
  return w->focusPolicy() != Qt::NoFocus || qobject_cast<const QAbstractButton*>(w) != nullptr;
}

QString WithoutMnemonic(QString text) {
  text.replace("&&", QString(QChar(0x1)));
  text.remove('&');
  text.replace(QChar(0x1), '&');
  return text;
}

// The room the control's text needs, placed as the control places it; an
// empty rectangle for a control without a text of its own.
QRect TextRoom(const QWidget* w, QString& text) {
  if (auto* label = qobject_cast<const QLabel*>(w)) {
    text = label->text();
    if (text.isEmpty() || !label->pixmap().isNull()) return {};
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                      -label->margin());
    QSize need;
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (rich) {
      QTextDocument doc;
      doc.setDefaultFont(label->font());
      doc.setDocumentMargin(0);
      doc.setHtml(text);
      if (label->wordWrap()) doc.setTextWidth(room.width());
      need = QSize(qCeil(label->wordWrap() ? doc.idealWidth() : doc.size().width()), qCeil(doc.size().height()));
    } else if (label->wordWrap()) {
      const QRect br = label->fontMetrics().boundingRect(QRect(0, 0, room.width(), 100000),
                                                         Qt::TextWordWrap | label->alignment(), text);
      need = br.size();
    } else {
      need = label->fontMetrics().boundingRect(QRect(0, 0, 100000, 100000), label->alignment(), text).size();
    }
    return QStyle::alignedRect(label->layoutDirection(), label->alignment(), need, room);
  }
  if (auto* box = qobject_cast<const QGroupBox*>(w)) {
    text = WithoutMnemonic(box->title());
    if (text.isEmpty()) return {};
    const QFontMetrics fm(box->font());
    return QRect(0, 0, fm.horizontalAdvance(text) + 12, fm.height());
  }
  auto* button = qobject_cast<const QAbstractButton*>(w);
  if (button == nullptr || qobject_cast<const QToolButton*>(w) != nullptr) return {};
  text = WithoutMnemonic(button->text());
  if (text.isEmpty()) return {};
  const QFontMetrics fm(button->font());
  const int lines = static_cast<int>(text.count('\n')) + 1;
  int width = 0;
  for (const QString& line : text.split('\n')) width = std::max(width, fm.horizontalAdvance(line));
  QSize need(width, fm.height() * lines);
  if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
    const QStyle* style = w->style();
    const bool radio = qobject_cast<const QRadioButton*>(w) != nullptr;
    need.rwidth() += style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth,
                                        nullptr, w) +
                     style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing,
                                        nullptr, w);
    return QStyle::alignedRect(w->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, need, w->rect());
  }
  need.rwidth() += 4;
  return QStyle::alignedRect(w->layoutDirection(), Qt::AlignCenter, need, w->rect());
}

}  // namespace

std::vector<std::string> WindowFitProblems(QWidget& window, const QRect& screen, const QMargins* frameMargins) {
  std::vector<std::string> problems;
  const std::string head = Name(&window).toStdString() + ": ";
  // The frame as the window system has it now: the widget's own copy of
  // its frame is brought up to date only by a move or a resize, and a
  // window manager may send the new frame extents after its last configure
  // (a maximised window is then one border off the screen on every side).
  const QWindow* handle = window.windowHandle();
  const QRect frame = frameMargins != nullptr ? window.geometry().marginsAdded(*frameMargins)
                      : handle != nullptr     ? window.geometry().marginsAdded(handle->frameMargins())
                                              : window.frameGeometry();
  if (!screen.contains(frame))
    problems.push_back(head + "window " + Rect(frame) + " is not inside the screen " + Rect(screen));
  const QRect screenInWindow = screen.translated(-window.geometry().topLeft());
  std::vector<std::pair<QWidget*, QRect>> pictures, controls;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (w->isWindow() && w->isVisible()) {
      for (std::string& p : WindowFitProblems(*w, screen)) problems.push_back(std::move(p));
      continue;
    }
    if (!w->isVisible() || w->window() != &window || IsQtPart(w)) continue;
    if (auto* label = qobject_cast<QLabel*>(w); label && !label->pixmap().isNull()) {
      bool scrolled = false;
      const QRect painted =
          QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                              label->pixmap().deviceIndependentSize().toSize(), label->contentsRect())
              .translated(label->mapTo(&window, QPoint(0, 0)));
      pictures.emplace_back(w, painted & VisiblePart(w, &window, screenInWindow, scrolled));
    }
    if (!IsControl(w)) continue;
    bool scrolled = false;
    const QRect visible = VisiblePart(w, &window, screenInWindow, scrolled);
    const QRect whole(w->mapTo(&window, QPoint(0, 0)), w->size());
    const std::string name = PathOf(w, &window).toStdString();
    if (whole.isEmpty()) {
      problems.push_back(head + name + " is shown without room " + Rect(whole));
      continue;
    }
    if (!scrolled && !visible.contains(whole) && qobject_cast<QLabel*>(w) == nullptr) {
      problems.push_back(head + name + " " + Rect(whole) + " lies outside its window or the screen (visible " +
                         Rect(visible) + ")");
      continue;
    }
    QString text;
    const QRect room = TextRoom(w, text);
    // A label takes the room of its text, a control its whole box.
    if (qobject_cast<QLabel*>(w) == nullptr) controls.emplace_back(w, whole);
    else if (!room.isNull()) controls.emplace_back(w, room.translated(whole.topLeft()));
    if (room.isNull()) continue;
    const QRect textInWindow = room.translated(whole.topLeft());
    if (!(room.width() <= w->width() && room.height() <= w->height() && room.left() >= 0 && room.top() >= 0))
      problems.push_back(head + name + " \"" + text.toStdString() + "\" needs " +
                         QString("%1x%2").arg(room.width()).arg(room.height()).toStdString() + ", has " +
                         QString("%1x%2").arg(w->width()).arg(w->height()).toStdString());
    else if (!scrolled && !visible.contains(textInWindow))
      problems.push_back(head + name + " \"" + text.toStdString() + "\" at " + Rect(textInWindow) +
                         " is cut by its window (visible " + Rect(visible) + ")");
  }
  // A picture under or over a control mixes with it.
  for (const auto& [picture, painted] : pictures)
    for (const auto& [control, rect] : controls)
      if (control != picture && !picture->isAncestorOf(control) && !control->isAncestorOf(picture) &&
          painted.intersects(rect))
        problems.push_back(head + "picture " + PathOf(picture, &window).toStdString() + " " + Rect(painted) +
                           " meets " + PathOf(control, &window).toStdString() + " " + Rect(rect));
  return problems;
}

std::vector<std::string> WindowFitProblemsOnEveryPage(QWidget& window, const QRect& screen) {
  std::vector<std::string> problems = WindowFitProblems(window, screen);
  for (QTabBar* bar : window.findChildren<QTabBar*>()) {
    if (!bar->isVisible()) continue;
    const int was = bar->currentIndex();
    for (int i = 0; i < bar->count(); ++i) {
      if (i == was || !bar->isTabEnabled(i)) continue;
      bar->setCurrentIndex(i);
      QApplication::processEvents();
      for (std::string& p : WindowFitProblems(window, screen))
        problems.push_back("[" + bar->tabText(i).toStdString() + "] " + p);
    }
    bar->setCurrentIndex(was);
    QApplication::processEvents();
  }
  return problems;
}
