// What a key going down in the CNC editor does to the line under the caret:
// Enter and Up/Down normalise a line that was typed into (Enter also marks
// the program changed), navigation and modifier keys change nothing, every
// other key marks the line edited and the program changed.
#pragma once
#include <cstdint>

enum class CncKeyEffect { kNothing, kNormaliseAndMarkChanged, kNormalise, kEdit, kPaste };

// key: Windows virtual-key code; shift: 1 Shift, 2 Ctrl, 4 Alt.
CncKeyEffect ClassifyCncEditorKey(int16_t key, int16_t shift);

// mCncLineEdited and the marks as the key-down handler leaves them; true when
// the caret line is to be normalised first.
bool ApplyCncEditorKey(CncKeyEffect effect, int16_t& lineEdited);
