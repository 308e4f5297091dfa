// Shared parts of the text windows.
#include "text/ui/text_window_parts.h"

#include <QAction>
#include <QActionGroup>

#include "core/text/res_text.h"
#include "core/ui/res_text_qt.h"


// Builds toolbars whose actions are found by a number the caller chooses. One map leads from
// number to action, a second from group to its member numbers; AddButton fills both, and the other
// methods look buttons up there to read or change their checked state. Exclusivity within a group
// is kept by this code, not by a Qt action group.
NumberedToolBar::NumberedToolBar(const char* name, QWidget* parent) : QToolBar(parent) {
  setObjectName(QString::fromLatin1(name));
  setMovable(false);
  setFloatable(false);
  setToolButtonStyle(Qt::ToolButtonTextOnly);
}

QAction* NumberedToolBar::AddButton(int number, const QString& label, int tip, bool checkable, int group) {
  QAction* a = addAction(label);
  a->setObjectName(objectName() + QString::number(number));
  a->setToolTip(ResQ(tip));
  a->setCheckable(checkable || group != 0);
  buttons_[number] = a;
  if (group != 0) {
    groups_[group].push_back(number);
    // Exclusive by hand: a click on the pressed button keeps it pressed.
    connect(a, &QAction::triggered, this, [this, number, group] {
      // setChecked does not emit triggered, so this loop cannot call itself again.
      for (const int n : groups_[group]) buttons_[n]->setChecked(n == number);
    });
  }
  return a;
}

// The number is dropped, so Button() returns nullptr for a separator.
void NumberedToolBar::AddSeparatorNumber(int) { addSeparator(); }

QAction* NumberedToolBar::Button(int number) const {
  const auto it = buttons_.find(number);
  return it == buttons_.end() ? nullptr : it->second;
}

void NumberedToolBar::Press(int number) {
  for (auto& [group, numbers] : groups_) {
    for (const int n : numbers) {
      if (n != number) continue;
      for (const int m : numbers) buttons_[m]->setChecked(m == number);
      return;
    }
  }
  if (QAction* a = Button(number)) a->setChecked(true);
}

// Since 0 means that no button is pressed, a grouped button needs a number other than 0.
int NumberedToolBar::Pressed(int group) const {
  const auto it = groups_.find(group);
  if (it == groups_.end()) return 0;
  for (const int n : it->second)
    if (buttons_.at(n)->isChecked()) return n;
  return 0;
}

bool NumberedToolBar::IsPressed(int number) const {
  const QAction* a = Button(number);
  return a != nullptr && a->isChecked();
}

void NumberedToolBar::ReleaseGroup(int group) {
  const auto it = groups_.find(group);
  if (it == groups_.end()) return;
  for (const int n : it->second) buttons_[n]->setChecked(false);
}
