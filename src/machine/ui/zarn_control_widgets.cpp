/*
 * Builds Qt widgets for the controls of a window model and copies each control's state onto its
 * widget. The kind chosen when a widget is made also decides the cast when it is shown, so both
 * switches must agree on the widget class. Data flows one way, from model to widget; user input is
 * not read back here. Option buttons take their check state from their button group, not from the
 * single control.
 */
#include "machine/ui/zarn_control_widgets.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include "platform_qt/controls/check_3d.h"
#include "platform_qt/controls/numeric_edit.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

QWidget* MakeZarnControlWidget(const ZarnControl& c) {
  QWidget* w = nullptr;
  switch (c.kind) {
    case ZarnControlKind::Frame: w = new QGroupBox; break;
    case ZarnControlKind::Label: w = new QLabel; break;
    case ZarnControlKind::Button: w = new QPushButton; break;
    case ZarnControlKind::Edit: {
      auto* e = new NumericEdit;
      e->SetRange(c.minimum, c.maximum);
      e->SetDecimals(c.decimals);
      e->setMinimumWidth(80);
      e->setMaximumWidth(120);
      w = e;
      break;
    }
    case ZarnControlKind::Text: {
      auto* e = new QLineEdit;
      if (c.maxLength > 0) e->setMaxLength(c.maxLength);
      // A limit of 1 to 6 characters gets the narrow field; a longer limit or none gets 160
      // pixels.
      e->setMinimumWidth(c.maxLength > 0 && c.maxLength <= 6 ? 70 : 160);
      w = e;
      break;
    }
    case ZarnControlKind::Check3D: w = new Check3D; break;
    case ZarnControlKind::Check: w = new QCheckBox; break;
    case ZarnControlKind::List: {
      auto* b = new QComboBox;
      b->setSizeAdjustPolicy(QComboBox::AdjustToContents);
      w = b;
      break;
    }
    case ZarnControlKind::Option: w = new QRadioButton; break;
    default: w = new QWidget; break;
  }
  w->setObjectName(Q(c.name));
  return w;
}

void ShowZarnControl(QWidget* w, const ZarnControl& c) {
  switch (c.kind) {
    case ZarnControlKind::Frame: static_cast<QGroupBox*>(w)->setTitle(Q(c.caption)); break;
    case ZarnControlKind::Label: static_cast<QLabel*>(w)->setText(Q(c.caption)); break;
    case ZarnControlKind::Button:
    case ZarnControlKind::Option: static_cast<QAbstractButton*>(w)->setText(Q(c.caption)); break;
    case ZarnControlKind::Check3D:
    case ZarnControlKind::Check: {
      // One cast serves both check kinds, so Check3D has to stay derived from QCheckBox.
      auto* b = static_cast<QCheckBox*>(w);
      b->setText(Q(c.caption));
      b->setChecked(c.value != 0);
      break;
    }
    case ZarnControlKind::Edit: static_cast<NumericEdit*>(w)->SetValue(c.value); break;
    // QLineEdit::setText moves the cursor to the end and drops the undo history, so equal text is
    // not set again.
    case ZarnControlKind::Text:
      // Not every window makes a text field for a text control.
      if (auto* e = qobject_cast<QLineEdit*>(w); e && e->text() != Q(c.text)) e->setText(Q(c.text));
      break;
    case ZarnControlKind::List: {
      auto* b = static_cast<QComboBox*>(w);
      QStringList items;
      for (const std::string& s : c.items) items << Q(s);
      QStringList current;
      for (int i = 0; i < b->count(); ++i) current << b->itemText(i);
      if (items != current) {
        b->clear();
        b->addItems(items);
      }
      // The row comes after the items, because filling an empty combo box selects its first row;
      // -1 selects none.
      b->setCurrentIndex(c.selection);
      break;
    }
    default: break;
  }
}

void ShowZarnOptionGroup(QButtonGroup* g, const ZarnControl& c) {
  // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while the
  // states are set. A selection that matches no button id then leaves every button off.
  g->setExclusive(false);
  for (QAbstractButton* b : g->buttons()) b->setChecked(g->id(b) == c.selection);
  g->setExclusive(true);
}
