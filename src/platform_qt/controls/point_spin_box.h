// A number box for doubles that writes its value with a decimal point, as every
// number the program shows, and takes a comma or a point as the decimal
// separator when the value is typed.
#pragma once
#include <QDoubleSpinBox>

class PointSpinBox : public QDoubleSpinBox {
 public:
  explicit PointSpinBox(QWidget* parent = nullptr);

  QValidator::State validate(QString& input, int& pos) const override;
  double valueFromText(const QString& text) const override;
  void fixup(QString& input) const override;
};
