// Key code conversion.
#include "drawing/ui/qt_keys.h"

#include "platform_qt/windows_key_codes.h"

int16_t VirtualKeyOf(const QKeyEvent& event) {
  const int k = event.key();
  const int16_t code = WindowsKeyCode(k, false, KeyCodeUse::kDrawing);
  // Keys without a virtual-key code reach the handlers as Qt's own number.
  return code != 0 ? code : static_cast<int16_t>(k & 0x7FFF);
}

int16_t ShiftStateOf(Qt::KeyboardModifiers modifiers) {
  int16_t s = 0;
  if (modifiers & Qt::ShiftModifier) s |= 1;
  if (modifiers & Qt::ControlModifier) s |= 2;
  if (modifiers & Qt::AltModifier) s |= 4;
  return s;
}

int16_t KeyCharOf(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Backspace: return 8;
    default: break;
  }
  if (event.text().isEmpty()) return 0;
  const char16_t c = event.text().at(0).unicode();
  // Control characters of Ctrl combinations are no typed characters.
  return c < 32 ? int16_t{0} : static_cast<int16_t>(c);
}
