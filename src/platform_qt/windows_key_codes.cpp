// The table of Qt keys and their virtual-key codes.
#include "platform_qt/windows_key_codes.h"

#include <Qt>
#include <iterator>

namespace {

struct KeyRow {
  int qtKey;
  int16_t code;
  bool manualControl;  // the manual-control windows take it too
};

constexpr KeyRow kKeys[] = {
    {Qt::Key_Backspace, 8, false}, {Qt::Key_Tab, 9, true},        {Qt::Key_Return, 13, true},
    {Qt::Key_Enter, 13, true},     {Qt::Key_Shift, 16, false},    {Qt::Key_Control, 17, true},
    {Qt::Key_Alt, 18, false},      {Qt::Key_Escape, 27, true},    {Qt::Key_Space, 32, false},
    {Qt::Key_PageUp, 33, true},    {Qt::Key_PageDown, 34, true},  {Qt::Key_End, 35, true},
    {Qt::Key_Home, 36, true},      {Qt::Key_Left, 37, true},      {Qt::Key_Up, 38, true},
    {Qt::Key_Right, 39, true},     {Qt::Key_Down, 40, true},      {Qt::Key_Insert, 45, true},
    {Qt::Key_Delete, 46, true},
};

// The keypad's operators, which only the manual-control windows tell apart.
constexpr KeyRow kKeypadOperators[] = {
    {Qt::Key_Asterisk, 106, true},
    {Qt::Key_Plus, 107, true},
    {Qt::Key_Minus, 109, true},
    {Qt::Key_Slash, 111, true},
};

}  // namespace

int16_t WindowsKeyCode(int k, bool keypad, KeyCodeUse use) {
  const bool manual = use == KeyCodeUse::kManualControl;
  if (keypad && manual)
    for (const KeyRow& row : kKeypadOperators)
      if (row.qtKey == k) return row.code;
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return static_cast<int16_t>(48 + (k - Qt::Key_0));
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<int16_t>(65 + (k - Qt::Key_A));
  const int lastF = manual ? Qt::Key_F12 : Qt::Key_F24;
  if (k >= Qt::Key_F1 && k <= lastF) return static_cast<int16_t>(112 + (k - Qt::Key_F1));
  for (const KeyRow& row : kKeys)
    if (row.qtKey == k) return manual && !row.manualControl ? int16_t{0} : row.code;
  return 0;
}
