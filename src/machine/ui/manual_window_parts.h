// What the small windows of manual control share: resource captions, named
// labels and numeric fields, and a modal dialog whose close box counts as
// its cancel button.
#pragma once
#include <QDialog>
#include <QLabel>
#include <QString>
#include <functional>
#include <string>

#include "core/text/res_text.h"
#include "platform_qt/controls/numeric_edit.h"

inline QString ResQ(int32_t id) { return QString::fromStdString(LoadResText(id)); }
inline QString Q(const std::string& s) { return QString::fromStdString(s); }

inline QLabel* NamedLabel(QWidget* parent, const QString& name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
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
    if (onClose) onClose();
    QDialog::reject();
  }
};
