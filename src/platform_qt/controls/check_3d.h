// Stand-in of the 3D check box: its value is -1 when checked and 0 when not.
#pragma once
#include <QCheckBox>
#include <cstdint>

class Check3D : public QCheckBox {
 public:
  explicit Check3D(QWidget* parent = nullptr) : QCheckBox(parent) {}
  int16_t Value() const { return isChecked() ? -1 : 0; }
  void SetValue(int16_t value) { setChecked(value != 0); }
};
