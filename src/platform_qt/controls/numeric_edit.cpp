// The numeric edit field stand-in.
#include "platform_qt/controls/numeric_edit.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

NumericEdit::NumericEdit(QWidget* parent) : QLineEdit(parent) {
  setAlignment(Qt::AlignRight);
  setText(Format(0, 0));
}

// The program writes every number it shows with a decimal point, whatever the
// desktop's locale: the DIN text and the coordinate cells need the point, and
// one window must not show a number two ways.
QString NumericEdit::Format(double value, int decimals) {
  return QLocale::c().toString(value, 'f', decimals);
}

bool NumericEdit::Parse(const QString& text, double& value) {
  QString t = text.trimmed();
  t.replace(',', '.');
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok || !std::isfinite(v)) return false;
  value = v;
  return true;
}

void NumericEdit::SetValue(double value) {
  value_ = value;
  double shown = 0;
  if (hasFocus() && Parse(text(), shown) && shown == value) return;
  setText(Format(value, decimals_));
}

void NumericEdit::SetRange(double minimum, double maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
}

void NumericEdit::SetDecimals(int decimals) {
  decimals_ = decimals;
  setText(Format(value_, decimals_));
}

bool NumericEdit::TakeText() { return Parse(text(), value_); }

double NumericEdit::TakeValueWithinLimits() {
  if (text() == Format(value_, decimals_)) return value_;
  TakeText();
  const double scale = std::pow(10.0, decimals_);
  SetValue(std::clamp(std::nearbyint(value_ * scale) / scale, minimum_, maximum_));
  return value_;
}

void NumericEdit::SetValueWithinLimits(double value) {
  SetValue(value >= minimum_ ? std::min(value, maximum_) : minimum_);
}
