// Stand-in of the 3D check box: its value is -1 when checked and 0 when not.
// Its Click is QCheckBox::clicked, which only the user's click (or click())
// sends: a value set from code (SetValue, setChecked) runs no handler.
#pragma once
#include <QCheckBox>
#include <cstdint>

class Check3D : public QCheckBox {
 public:
  explicit Check3D(QWidget* parent = nullptr) : QCheckBox(parent) {}
  int16_t Value() const { return isChecked() ? -1 : 0; }
  void SetValue(int16_t value) { setChecked(value != 0); }
};
