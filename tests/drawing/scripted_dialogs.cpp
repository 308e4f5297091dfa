// Scripted answers of the element dialogs.
#include "scripted_dialogs.h"

#include <cstdio>
#include <sstream>

#include "core/state.h"
#include "core/techno_state.h"
#include "drawing/commands/state.h"

bool ScriptedElementDialogs::Next(const std::string& shown, std::string& words) {
  const bool ok = !answers_.empty() && answers_.front();
  if (!answers_.empty()) answers_.pop_front();
  words.clear();
  if (!words_.empty()) {
    words = words_.front();
    words_.pop_front();
  }
  calls_.push_back(shown + (ok ? " -> ok" + (words.empty() ? "" : " " + words) : " -> cancel"));
  return ok;
}

bool ScriptedElementDialogs::EditText(TextEditorCall& call) {
  std::string shown = call.form + " \"" + call.caption + "\"";
  if (!call.text.empty()) shown += " text \"" + call.text + "\"";
  if (call.rightMarginTwips != 0) shown += " margin " + std::to_string(call.rightMarginTwips);
  std::string words;
  const bool ok = Next(shown, words);
  if (!ok) return false;
  call.text = words;
  // The stroke editors' own fields, as their defaults would fill them: 5 mm
  // high, one line at 7 mm spacing.
  ElementRecord& e = gCurrentElement;
  if ((e.type == kElStrokeLabel || e.type == kElStrokeEngraving) && e.x2 == 0) e.x2 = 500;
  if ((e.type == kElStrokeLabelMulti || e.type == kElStrokeEngravingMulti || e.type == kElStrokeOnArc) &&
      e.value104 == 0) {
    e.value104 = 500;
    e.value108 = 700;
    e.size = e.type == kElStrokeOnArc ? 500 : 1;
  }
  return true;
}

bool ScriptedElementDialogs::EditTechno() {
  std::string words;
  return Next("techno dialog number " + std::to_string(gEditTechno.number) + " layer " +
                  std::to_string(gEditTechno.layer) + " key " + std::to_string(gEditTechno.sortKey) +
                  (gCorrectingElement != 0 ? " (correcting)" : ""),
              words);
}

bool ScriptedElementDialogs::EditAddTechno() {
  std::string words;
  return Next(std::string("add-techno dialog") + (gCorrectingElement != 0 ? " (correcting)" : ""), words);
}
