// Qt keys against the Windows virtual-key codes the key handlers expect.
#include "platform_qt/windows_key_codes.h"

#include <gtest/gtest.h>

#include <Qt>

namespace {

struct KeyCase {
  int qtKey;
  bool keypad;
  int16_t drawing;  // the code a drawing window's handler gets (0: none)
  int16_t manual;   // the code the manual-control window's handler gets
};

// The codes are the published virtual-key values (VK_BACK 8 ... VK_F24 135,
// VK_MULTIPLY 106, VK_ADD 107, VK_SUBTRACT 109, VK_DIVIDE 111).
const KeyCase kCases[] = {
    {Qt::Key_A, false, 65, 65},          {Qt::Key_Z, false, 90, 90},
    {Qt::Key_0, false, 48, 48},          {Qt::Key_9, true, 57, 57},
    {Qt::Key_F1, false, 112, 112},       {Qt::Key_F12, false, 123, 123},
    {Qt::Key_F13, false, 124, 0},        {Qt::Key_F24, false, 135, 0},
    {Qt::Key_Backspace, false, 8, 0},    {Qt::Key_Tab, false, 9, 9},
    {Qt::Key_Return, false, 13, 13},     {Qt::Key_Enter, true, 13, 13},
    {Qt::Key_Shift, false, 16, 0},       {Qt::Key_Control, false, 17, 17},
    {Qt::Key_Alt, false, 18, 0},         {Qt::Key_Escape, false, 27, 27},
    {Qt::Key_Space, false, 32, 0},       {Qt::Key_PageUp, false, 33, 33},
    {Qt::Key_PageDown, false, 34, 34},   {Qt::Key_End, false, 35, 35},
    {Qt::Key_Home, false, 36, 36},       {Qt::Key_Left, false, 37, 37},
    {Qt::Key_Up, false, 38, 38},         {Qt::Key_Right, false, 39, 39},
    {Qt::Key_Down, false, 40, 40},       {Qt::Key_Insert, false, 45, 45},
    {Qt::Key_Delete, false, 46, 46},     {Qt::Key_Asterisk, true, 0, 106},
    {Qt::Key_Plus, true, 0, 107},        {Qt::Key_Minus, true, 0, 109},
    {Qt::Key_Slash, true, 0, 111},       {Qt::Key_Plus, false, 0, 0},
    {Qt::Key_Minus, false, 0, 0},        {Qt::Key_Percent, false, 0, 0},
};

TEST(WindowsKeyCodesTest, EachKeyGivesItsVirtualKeyCodeToTheWindowsThatTakeIt) {
  for (const KeyCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << "Qt key 0x" << std::hex << c.qtKey << (c.keypad ? " on the keypad" : ""));
    EXPECT_EQ(WindowsKeyCode(c.qtKey, c.keypad, KeyCodeUse::kDrawing), c.drawing);
    EXPECT_EQ(WindowsKeyCode(c.qtKey, c.keypad, KeyCodeUse::kManualControl), c.manual);
  }
}

}  // namespace
