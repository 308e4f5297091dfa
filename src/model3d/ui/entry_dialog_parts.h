// What the numeric entry dialogs of the surface views share: the OK and
// "Abbrechen" buttons in a row, and the range check of the typed value.
#pragma once
#include <functional>

class NumericEdit;
class QDialog;
class QHBoxLayout;
class QPushButton;

// Command1(0) "OK" (the default) and Command1(1) "Abbrechen", each calling
// click with its index.
QHBoxLayout* AddOkCancelButtons(QDialog* dialog, QPushButton* (&buttons)[2], std::function<void(int)> click);
// True when the field holds a number within its range; otherwise the
// message 4375 and the focus back in the field.
bool TakeValueInRange(NumericEdit& field);
