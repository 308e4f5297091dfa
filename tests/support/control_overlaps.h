// The check that a shown window has laid out every control it shows: each
// visible control lies inside the window and inside its parent, and no two
// visible controls cover each other. A control its layout never placed sits
// at its parent's corner with its default size, over its neighbours.
#pragma once
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRect>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

namespace control_overlaps {

// A control whose children are its own parts (a combo box's list, a spin
// box's line edit), not further controls of the window.
inline bool IsWholeControl(const QWidget* w) {
  return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
         qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
         qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QProgressBar*>(w);
}

inline void CollectShown(QWidget* parent, QWidget* window, std::vector<QWidget*>& out) {
  for (QObject* child : parent->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (w == nullptr || w->isWindow() || !w->isVisibleTo(window)) continue;
    out.push_back(w);
    if (!IsWholeControl(w)) CollectShown(w, window, out);
  }
}

inline std::string Describe(const QWidget* w, const QRect& r) {
  const QString name = w->objectName().isEmpty() ? QString("<%1>").arg(w->metaObject()->className()) : w->objectName();
  return QString("%1 (%2,%3 %4x%5)").arg(name).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

}  // namespace control_overlaps

// One line per fault: a control outside the window or its parent, or two
// controls (neither inside the other) whose rectangles in window coordinates
// share a pixel.
inline std::vector<std::string> ControlOverlapProblems(QWidget& window) {
  using namespace control_overlaps;
  std::vector<QWidget*> shown;
  CollectShown(&window, &window, shown);
  std::vector<QRect> at;
  for (QWidget* w : shown) at.emplace_back(w->mapTo(&window, QPoint(0, 0)), w->size());
  std::vector<std::string> problems;
  for (size_t i = 0; i < shown.size(); ++i) {
    if (!window.rect().contains(at[i])) problems.push_back(Describe(shown[i], at[i]) + " outside the window");
    QWidget* parent = shown[i]->parentWidget();
    if (parent != &window && !parent->rect().contains(shown[i]->geometry()))
      problems.push_back(Describe(shown[i], at[i]) + " outside its parent " + Describe(parent, parent->rect()));
    for (size_t k = i + 1; k < shown.size(); ++k) {
      if (shown[i]->isAncestorOf(shown[k]) || shown[k]->isAncestorOf(shown[i])) continue;
      if (at[i].intersects(at[k]))
        problems.push_back(Describe(shown[i], at[i]) + " overlaps " + Describe(shown[k], at[k]));
    }
  }
  return problems;
}
