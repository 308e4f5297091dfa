// The text commands' editor call handed to the text windows: the request
// from the call and the current element, the answer back into the call.
#pragma once
#include "drawing/commands/element_dialogs.h"

class TextWindows;

// False when the form has no window (the caller says so) or was cancelled.
bool EditTextInWindows(TextWindows& windows, TextEditorCall& call);
