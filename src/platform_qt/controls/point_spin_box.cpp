// The number box that writes a decimal point and reads a comma as one.
#include "platform_qt/controls/point_spin_box.h"

#include <QLocale>

namespace {

// The first comma becomes the point, as in the program's other number fields.
QString WithPoint(QString text) {
  const qsizetype comma = text.indexOf(QLatin1Char(','));
  if (comma >= 0 && !text.contains(QLatin1Char('.'))) text[comma] = QLatin1Char('.');
  return text;
}

}  // namespace

PointSpinBox::PointSpinBox(QWidget* parent) : QDoubleSpinBox(parent) {
  QLocale c = QLocale::c();
  c.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
  setLocale(c);
}

QValidator::State PointSpinBox::validate(QString& input, int& pos) const {
  input = WithPoint(input);
  return QDoubleSpinBox::validate(input, pos);
}

double PointSpinBox::valueFromText(const QString& text) const { return QDoubleSpinBox::valueFromText(WithPoint(text)); }

void PointSpinBox::fixup(QString& input) const {
  input = WithPoint(input);
  QDoubleSpinBox::fixup(input);
}
