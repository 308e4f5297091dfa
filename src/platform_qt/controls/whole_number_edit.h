// Stand-in of the bought whole-number field: a numeric edit without decimals
// whose value is a 32-bit integer. Bounds are the window's to check, as with
// the decimal field.
#pragma once
#include <cstdint>

#include "platform_qt/controls/numeric_edit.h"

class WholeNumberEdit : public NumericEdit {
 public:
  explicit WholeNumberEdit(QWidget* parent = nullptr) : NumericEdit(parent) { SetDecimals(0); }
  int32_t Value32() const { return static_cast<int32_t>(Value()); }
  // A decimal typed into the field keeps its fraction until the window
  // checks it; decimals stay 0.
  void SetDecimals(int) { NumericEdit::SetDecimals(0); }
};
