// The Qt colour picker.
#include "drawing/ui/color_picker.h"

#include <QColorDialog>

// Runs Qt's own dialog modally; red sits in the low byte, so 0x0000FF opens as pure red, and
// chosen is written only after an accepted, valid colour.
bool QtColorPicker::PickColor(QWidget* owner, int32_t start, int32_t& chosen) {
  QColorDialog dialog(QColor(start & 0xFF, (start >> 8) & 0xFF, (start >> 16) & 0xFF), owner);
  dialog.setOption(QColorDialog::DontUseNativeDialog, true);
  if (dialog.exec() != QDialog::Accepted) return false;
  const QColor c = dialog.selectedColor();
  if (!c.isValid()) return false;
  chosen = c.red() | (c.green() << 8) | (c.blue() << 16);
  return true;
}
