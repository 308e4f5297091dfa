// Qt's keys as the Windows virtual-key codes every key handler works with,
// from one table for the drawing windows and the manual-control windows.
#pragma once
#include <cstdint>

// Which window asks: the manual-control windows take fewer keys (Backspace,
// Shift, Alt, Space and F13 on stay with Qt, so that the command line and
// the focused button keep them) and the keypad's operators as keys of their own.
enum class KeyCodeUse { kDrawing, kManualControl };

// The virtual-key code of a Qt key (letters and digits as their capitals
// and digits, F1 112 ..., Enter 13, Escape 27, the cursor block 33..46,
// keypad * + - / 106, 107, 109, 111); 0 for a key the use has no code for.
int16_t WindowsKeyCode(int qtKey, bool keypad, KeyCodeUse use);
