// Stand-ins of the bought numeric edit fields (sidbEdit for doubles, silgEdit
// for integers): a text field that carries a value, a minimum, a maximum and
// its decimals. It shows the value with a decimal point and takes a comma or
// a point as the decimal separator; the range is the window's to check, as with the
// originals, so a value outside it can be typed and stays in the field.
#pragma once
#include <QLineEdit>

class NumericEdit : public QLineEdit {
 public:
  explicit NumericEdit(QWidget* parent = nullptr);

  double Value() const { return value_; }
  // Shows the value; the text follows unless the field is being typed in
  // and already says the same number.
  void SetValue(double value);
  double Minimum() const { return minimum_; }
  double Maximum() const { return maximum_; }
  void SetRange(double minimum, double maximum);
  int Decimals() const { return decimals_; }
  void SetDecimals(int decimals);
  bool InRange() const { return value_ >= minimum_ && value_ <= maximum_; }

  // The typed text as a number; false (and the value kept) when it is none
  // (an infinity or "nan" is none either).
  bool TakeText();
  // For windows whose fields hold their limits: the typed value rounded to
  // the decimals and brought within the range, shown so. A value set by the
  // window and not typed over is returned as it is.
  double TakeValueWithinLimits();
  // For the same windows: shows the value brought within the range (a value
  // that is no number shows the minimum).
  void SetValueWithinLimits(double value);
  static QString Format(double value, int decimals);
  static bool Parse(const QString& text, double& value);

 private:
  double value_ = 0;
  double minimum_ = -1e300, maximum_ = 1e300;
  int decimals_ = 0;
};
