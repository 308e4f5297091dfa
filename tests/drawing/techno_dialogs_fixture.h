// The technology dialogs as the user works them under the technology
// command: the window filled as the command opens it, the fields edited,
// then "Abbrechen" or OK, which the window's checks may refuse. What fills a
// window and what checks its OK are the window's own, given per test.
#pragma once
#include <functional>
#include <string>

#include "core/records/techno_record.h"
#include "drawing/commands/element_dialogs.h"

class TechnoDialogRecorder final : public ElementDialogs {
 public:
  struct Window {
    std::function<void()> fill;  // what opening the window does
    std::function<bool()> ok;    // the checks of its OK
  };
  // The technology dialog, and the additional-technology dialog when it has
  // checks (else it is the program's default).
  explicit TechnoDialogRecorder(Window techno, Window add = {});
  bool EditTechno() override;
  bool EditAddTechno() override;

  // The user's edits, before OK or "Abbrechen".
  std::function<void()> edit;
  bool cancel = false;
  bool okPassed = false;
  int opened = 0;
  // The window the command chooses for gEditTechno, and gEditTechno as the
  // window was filled.
  std::string form;
  TechnoRecord atOpening;

 private:
  Window techno_;
  Window add_;
};
