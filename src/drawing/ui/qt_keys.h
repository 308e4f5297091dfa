// Qt's keys in the codes the key handlers work with: Windows virtual-key
// codes and the modifier state 1 Shift, 2 Ctrl, 4 Alt.
#pragma once
#include <QKeyEvent>
#include <cstdint>

int16_t VirtualKeyOf(const QKeyEvent& event);
int16_t ShiftStateOf(Qt::KeyboardModifiers modifiers);
// The character of a key press (Enter 13, Escape 27, Tab 9, Backspace 8), 0 for none.
int16_t KeyCharOf(const QKeyEvent& event);
