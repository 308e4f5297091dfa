// What the small windows of manual control share: resource captions, named
// labels and numeric fields, and a modal dialog whose close box counts as
// its cancel button.
#pragma once
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <functional>
#include <initializer_list>
#include <string>

#include "core/text/res_text.h"
#include "core/ui/res_text_qt.h"
#include "platform_qt/controls/numeric_edit.h"

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

inline QLabel* NamedLabel(QWidget* parent, const QString& name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

inline QGroupBox* NamedFrame(QWidget* parent, const QString& name, const QString& caption) {
  auto* f = new QGroupBox(caption, parent);
  f->setObjectName(name);
  return f;
}

inline NumericEdit* NamedField(QWidget* parent, const QString& name, double minimum, double maximum,
                               int decimals = 2) {
  auto* f = new NumericEdit(parent);
  f->setObjectName(name);
  f->SetDecimals(decimals);
  f->SetRange(minimum, maximum);
  f->SetValue(0);
  return f;
}

// A button of a row: where the window keeps it, its name, caption and click.
struct NamedButton {
  QPushButton*& button;
  const char* name;
  QString caption;
  std::function<void()> click;
};
// The buttons side by side, none a default button.
inline QHBoxLayout* NamedButtonRow(QWidget* owner, std::initializer_list<NamedButton> buttons) {
  auto* row = new QHBoxLayout;
  for (const NamedButton& b : buttons) {
    b.button = new QPushButton(b.caption, owner);
    b.button->setObjectName(b.name);
    b.button->setAutoDefault(false);
    row->addWidget(b.button);
    QObject::connect(b.button, &QPushButton::clicked, owner, b.click);
  }
  return row;
}

// A modal dialog; closing it by its frame (or Esc) runs onClose, the
// window's cancel, before it closes. Its buttons end it with done().
class ManualDialog : public QDialog {
 public:
  explicit ManualDialog(QWidget* owner, const char* name) : QDialog(owner) {
    setObjectName(name);
    setModal(true);
  }
  std::function<void()> onClose;
  void reject() override {
    // The cancel may end the window itself.
    if (onClose) onClose();
    if (isVisible()) QDialog::reject();
  }
  // Every time the window is shown.
  virtual void Form_Activate() {}

 protected:
  void showEvent(QShowEvent* e) override {
    Form_Activate();
    QDialog::showEvent(e);
  }
};
