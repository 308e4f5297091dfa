// The technology dialogs' recorder: one open, edit and OK for every window.
#include "techno_dialogs_fixture.h"

#include <utility>

#include "cam/techno/techno_rel7.h"
#include "core/techno_state.h"

// Plays one dialog session per call for the command that opens it: count the opening, fill the
// window, apply the test's edits, then cancel or run the OK checks, whose result goes back to the
// command.
TechnoDialogRecorder::TechnoDialogRecorder(Window techno, Window add)
    : techno_(std::move(techno)), add_(std::move(add)) {}

bool TechnoDialogRecorder::EditTechno() {
  ++opened;
  form = ChooseTechnoDialog();
  if (techno_.fill) techno_.fill();
  atOpening = gEditTechno;
  if (edit) edit();
  // A cancelled session leaves okPassed at its earlier value, so a test that reads it afterwards
  // resets it first.
  if (cancel) return false;
  okPassed = techno_.ok();
  return okPassed;
}

bool TechnoDialogRecorder::EditAddTechno() {
  if (!add_.ok) return ElementDialogs::EditAddTechno();
  ++opened;
  if (add_.fill) add_.fill();
  if (edit) edit();
  if (cancel) return false;
  okPassed = add_.ok();
  return okPassed;
}
