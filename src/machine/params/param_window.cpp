// What the settings windows share: closing buttons, the refusal of a field,
// the restricted view, and the table of windows by name.
#include "machine/params/param_window.h"

#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/params/param_windows.h"

namespace {

// Pairs a window name with its maker. A plain function pointer is enough because the makers take
// no arguments.
struct WindowRow {
  const char* form;
  std::unique_ptr<ParamWindow> (*make)();
};

// The first column is the key for MakeParamWindow, and the row order is the order ParamWindowNames
// returns.
const WindowRow kWindows[] = {
    {"frmAdvancedParams", MakeAdvancedParams},
    {"frmParameterWegmesssystem", MakeParameterWegmesssystem},
    {"frmParameterCAchse", MakeParameterCAchse},
    {"frmParameterServoCAchse", MakeParameterServoCAchse},
    {"frmParamSchnellfreqSpindel", MakeParamSchnellfreqSpindel},
    {"frmParamDrehstromspindel", MakeParamDrehstromspindel},
    {"frmParamOsada", MakeParamOsada},
    {"frmMachinePara", MakeMachinePara},
    {"frmAnzeigeWahl", MakeAnzeigeWahl},
    {"frmEditRelaisDINNames", MakeEditRelaisDINNames},
};
}  // namespace

std::unique_ptr<ParamWindow> MakeParamWindow(const std::string& form) {
  // The comparison is by exact content, including case. Each hit builds a new window that the
  // caller owns and still has to Load.
  for (const WindowRow& row : kWindows)
    if (form == row.form) return row.make();
  return nullptr;
}

std::vector<std::string> ParamWindowNames() {
  std::vector<std::string> names;
  for (const WindowRow& row : kWindows) names.push_back(row.form);
  return names;
}

// The flag is remembered, so it may be set before the controls exist; a Load that ends with
// ApplyReadOnly then brings it into effect.
void ParamWindow::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  ApplyReadOnly();
}

void ParamWindow::ApplyReadOnly() {
  // Before Load there are no buttons, and the calls below would address controls that are missing.
  if (!m.Has("Command1(0)")) return;
  // A window that named one settings frame is switched through that frame, in both directions.
  if (!settingsFrame_.empty()) {
    m.SetEnabled(settingsFrame_, !readOnly_);
  } else if (readOnly_) {
    // Windows without one frame around their settings: every control but the buttons.
    for (const ZarnControl& c : m.Controls())
      if (c.parent.empty() && c.kind != ZarnControlKind::Button) m.SetEnabled(c.name, false);
  }
  m.SetEnabled("Command1(0)", true);
  m.SetVisible("Command1(1)", !readOnly_);
  m.SetVisible("Command1(2)", !readOnly_);
}

// The index in the name is the index Command1_Click receives, so the order of the ids must stay
// OK, save, cancel.
void ParamWindow::AddClosingButtons(const std::string& name) {
  closing_ = name;
  const int32_t ids[3] = {texts::kOkButton, texts::kSave, texts::kCancel};
  for (int i = 0; i < 3; ++i) Add(name + "(" + std::to_string(i) + ")", ZarnControlKind::Button, "", ids[i]);
}

bool ParamWindow::Refuse(const std::string& field) {
  ShowMessageBox(LoadResText(texts::kOutOfRange), 48, FormatResText1(texts::kErrorTitle, kProductName));
  m.focus = field;
  // SpindleParams::Enter sets selectText before its checks run; clearing it here withdraws that
  // request for a refused field.
  selectText.clear();
  return false;
}

// The returned reference lets callers set further properties at once, such as maxLength or value.
// A textId of 0 leaves the caption empty.
ZarnControl& ParamWindow::Add(const std::string& name, ZarnControlKind kind, const std::string& parent,
                              int32_t textId) {
  ZarnControl c;
  c.name = name;
  c.kind = kind;
  c.parent = parent;
  c.textId = textId;
  if (textId != 0) c.caption = LoadResText(textId);
  return m.Add(std::move(c));
}

// For captions composed at run time, such as a text with a limit appended; textId therefore stays
// 0.
ZarnControl& ParamWindow::AddCaption(const std::string& name, ZarnControlKind kind, const std::string& parent,
                                     std::string caption) {
  ZarnControl& c = Add(name, kind, parent);
  c.caption = std::move(caption);
  return c;
}

ZarnControl& ParamWindow::AddEdit(const std::string& name, const std::string& parent, double lo, double hi,
                                  int decimals) {
  ZarnControl& c = Add(name, ZarnControlKind::Edit, parent);
  c.minimum = lo;
  c.maximum = hi;
  c.decimals = decimals;
  return c;
}

void ParamWindow::AddOptions(const std::string& group, const std::string& parent,
                             const std::vector<int32_t>& textIds) {
  std::vector<std::string> names;
  // Group "Option1" with two texts gives "Option1(0)" and "Option1(1)".
  for (size_t i = 0; i < textIds.size(); ++i) names.push_back(group + "(" + std::to_string(i) + ")");
  AddOptionsNamed(group, parent, names, textIds);
}

// Both lists run in parallel: textIds needs at least as many entries as names, since it is indexed
// by the position in names.
void ParamWindow::AddOptionsNamed(const std::string& group, const std::string& parent,
                                  const std::vector<std::string>& names, const std::vector<int32_t>& textIds) {
  ZarnControl g;
  g.name = group;
  g.kind = ZarnControlKind::Options;
  g.parent = parent;
  g.options = names;
  m.Add(g);
  for (size_t i = 0; i < names.size(); ++i) Add(names[i], ZarnControlKind::Option, parent, textIds[i]);
}

void ParamWindow::EnableGroup(const std::string& group, bool on) {
  m.SetEnabled(group, on);
  // The options are separate controls beside the group, not children of it, so they are switched
  // one by one.
  for (const std::string& o : m.At(group).options) m.SetEnabled(o, on);
}
