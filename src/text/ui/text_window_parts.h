// Small parts the text windows share: resource captions, named controls and
// toolbars whose buttons are addressed by their number, with exclusive
// groups of checkable buttons.
#pragma once
#include <QString>
#include <QToolBar>
#include <map>
#include <vector>

#include "core/ui/res_text_qt.h"

class QAction;
class QActionGroup;
class QWidget;

// Control arrays are named "Label1_0", "Label1_1", ...
template <class W>
W* Named(W* w, const char* name, int index = -1) {
  w->setObjectName(index < 0 ? QString::fromLatin1(name) : QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index));
  return w;
}

// A toolbar whose buttons keep the numbers the windows count them by
// (separators take a number too). Buttons of one group are exclusive: one
// is pressed.
class NumberedToolBar : public QToolBar {
 public:
  NumberedToolBar(const char* name, QWidget* parent);
  // label: the short text on the button; tip: resource text of its tooltip.
  QAction* AddButton(int number, const QString& label, int tip, bool checkable = false, int group = 0);
  void AddSeparatorNumber(int number);
  QAction* Button(int number) const;
  void Press(int number);
  // The pressed button of group, 0 when none.
  int Pressed(int group) const;
  bool IsPressed(int number) const;
  void ReleaseGroup(int group);

 private:
  std::map<int, QAction*> buttons_;
  std::map<int, std::vector<int>> groups_;
};
