// The text commands' editor call on the text windows.
#include "drawing/ui/dialogs/text_editor_entry.h"

#include "core/stores/store_state.h"
#include "drawing/commands/state.h"
#include "text/editors/editor_request.h"
#include "text/ui/text_windows.h"

// Runs the text editor for a call: the request gets its texts and margin and points at
// gCurrentElement itself, not a copy. Text and slot are copied back even when the result is false.
bool EditTextInWindows(TextWindows& windows, TextEditorCall& call) {
  TextEditRequest request;
  request.caption = call.caption;
  request.text = call.text;
  request.rightMarginTwips = call.rightMarginTwips;
  request.correcting = gCorrectingElement != 0;
  request.element = &gCurrentElement;
  const bool ok = windows.Edit(call.form, request);
  call.text = request.text;
  call.textSlot = request.textSlot;
  return ok;
}
