// The text and technology dialogs of the drawing commands as a
// command script answers them: each call is traced with what the command
// showed, and takes the next "answer" of the script (OK with its words as
// the text or the values, or cancel).
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "drawing/commands/element_dialogs.h"

class ScriptedElementDialogs final : public ElementDialogs {
 public:
  // The script's answers and the host's trace are shared with the host.
  ScriptedElementDialogs(std::deque<bool>& answers, std::deque<std::string>& words, std::vector<std::string>& calls)
      : answers_(answers), words_(words), calls_(calls) {}
  bool EditText(TextEditorCall& call) override;
  bool EditTechno() override;
  bool EditAddTechno() override;

 private:
  bool Next(const std::string& shown, std::string& words);
  std::deque<bool>& answers_;
  std::deque<std::string>& words_;
  std::vector<std::string>& calls_;
};
