// The technology dialogs' controls as data.
#include "cam/techno/techno_dialog_model.h"

#include <cstdio>
#include <cstdlib>

#include "core/text/number_format.h"
#include "platform/c_numbers.h"

namespace {

// Six decimals with the trailing zeros cut: 1.5 gives "1.5" and 100 gives "100", since the cutting
// stops at the decimal point and the zeros before it survive.
std::string Number(double v) {
  std::string s = CFixedText(v, 6);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  // A tiny negative value that rounds to zero at six decimals would otherwise dump differently
  // from a plain zero.
  if (s == "-0") s = "0";
  return s;
}

// Keeps a text with line breaks on a single dump line, so that one line still means one property.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

std::string Joined(const std::vector<std::string>& items) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i != 0) out += " | ";
    out += Escaped(items[i]);
  }
  return out;
}

// The array name of a control: "optSpindleDir" of "optSpindleDir(1)".
std::string ArrayName(const std::string& name) { return name.substr(0, name.find('(')); }

void Line(std::string& out, const TechnoControl& c, const char* property, const std::string& value) {
  out += c.name;
  out += ' ';
  out += property;
  out += ' ';
  out += value;
  out += '\n';
}

// Optional properties such as a tool tip or a back colour are written only when set, so an absent
// line means an empty one. Visible and enabled close the block for all kinds.
void DumpControl(std::string& out, const TechnoControl& c) {
  using K = TechnoControlKind;
  const char* yes = "1";
  const char* no = "0";
  switch (c.kind) {
    case K::Edit:
      Line(out, c, "value", Number(c.value));
      Line(out, c, "minimum", Number(c.minimum));
      Line(out, c, "maximum", Number(c.maximum));
      Line(out, c, "decimals", std::to_string(c.decimals));
      if (!c.text.empty()) Line(out, c, "text", Escaped(c.text));
      if (!c.backColor.empty()) Line(out, c, "backColor", c.backColor);
      break;
    case K::Check:
    case K::Option:
      Line(out, c, "value", Number(c.value));
      if (!c.caption.empty()) Line(out, c, "caption", Escaped(c.caption));
      if (!c.toolTip.empty()) Line(out, c, "toolTip", Escaped(c.toolTip));
      break;
    case K::List:
    case K::Tabs:
      Line(out, c, "items", Joined(c.items));
      Line(out, c, "selected", std::to_string(c.selected));
      break;
    case K::Text:
      Line(out, c, "text", Escaped(c.text));
      break;
    case K::Label:
    case K::Frame:
    case K::Button:
      Line(out, c, "caption", Escaped(c.caption));
      break;
  }
  Line(out, c, "visible", c.visible ? yes : no);
  Line(out, c, "enabled", c.enabled ? yes : no);
}

}  // namespace

// Adding a name twice returns the control already there, with its first kind and its values
// untouched. The returned reference holds only until the next Add that appends, as the vector may
// move its elements.
TechnoControl& TechnoDialogModel::Add(const std::string& name, TechnoControlKind kind) {
  auto it = index_.find(name);
  if (it != index_.end()) return controls_[it->second];
  // The size before push_back is the index the new control is about to get. Controls are never
  // removed, so stored indices stay valid.
  index_[name] = controls_.size();
  TechnoControl c;
  c.name = name;
  c.kind = kind;
  controls_.push_back(std::move(c));
  return controls_.back();
}

TechnoControl& TechnoDialogModel::At(const std::string& name) {
  auto it = index_.find(name);
  if (it == index_.end()) {
    std::fprintf(stderr, "technology dialog %s: no control %s\n", name_.c_str(), name.c_str());
    std::abort();
  }
  return controls_[it->second];
}

// The cast spares a second copy of the lookup; the non-const At changes nothing in the model
// itself.
const TechnoControl& TechnoDialogModel::At(const std::string& name) const {
  return const_cast<TechnoDialogModel*>(this)->At(name);
}

// Selection and change handlers share one map, so a name has a single handler and a later
// registration replaces it. Callers store the new state first, so the handler already reads it
// from the model.
void TechnoDialogModel::Run(const std::string& name, int32_t value) {
  auto it = handlers_.find(name);
  if (it != handlers_.end()) it->second(value);
}

void TechnoDialogModel::SetValue(const std::string& name, double value) {
  TechnoControl& c = At(name);
  // Compared before the overwrite: setting the same value again runs no handler, which also ends
  // the recursion when a handler writes back the value it was called for.
  const bool changed = c.value != value;
  c.value = value;
  c.text.clear();
  // The handler gets a whole number, halves going to the even neighbour: 2.5 arrives as 2 and 3.5
  // as 4. A change from 1.2 to 1.4 still runs it, with 1.
  if (changed && c.kind == TechnoControlKind::Edit) Run(name, SaturateToInt32(RoundHalfEven(value)));
}

// Only an edit turns the text into a value; for other kinds the text is stored and no handler
// runs.
void TechnoDialogModel::SetText(const std::string& name, std::string text) {
  TechnoControl& c = At(name);
  c.text = std::move(text);
  if (c.kind != TechnoControlKind::Edit) return;
  const double value = ValNumber(c.text);
  const bool changed = c.value != value;
  c.value = value;
  if (changed) Run(name, SaturateToInt32(RoundHalfEven(value)));
}

void TechnoDialogModel::SetChecked(const std::string& name, bool checked) {
  TechnoControl& c = At(name);
  // The whole group is cleared, this button included, before the value is set below. Setting an
  // option to false touches no other button, so a group can end up with none chosen. No handler
  // runs either way.
  if (c.kind == TechnoControlKind::Option && checked) {
    const std::string group = ArrayName(name);
    for (TechnoControl& other : controls_)
      if (other.kind == TechnoControlKind::Option && ArrayName(other.name) == group) other.value = 0;
  }
  c.value = checked ? 1 : 0;
}

void TechnoDialogModel::ClearItems(const std::string& name) {
  TechnoControl& c = At(name);
  // With the selection back at -1, a later Select of entry 0 counts as a change and runs the
  // handler.
  c.items.clear();
  c.selected = -1;
}

void TechnoDialogModel::AddItem(const std::string& name, std::string text) { At(name).items.push_back(std::move(text)); }

void TechnoDialogModel::InsertItem(const std::string& name, size_t position, std::string text) {
  TechnoControl& c = At(name);
  if (position > c.items.size()) position = c.items.size();
  c.items.insert(c.items.begin() + static_cast<std::ptrdiff_t>(position), std::move(text));
  // With entry 2 selected, inserting at 1 or at 2 moves the selection to 3, and inserting at 3
  // leaves it. The same entry stays selected, so no handler runs.
  if (c.selected >= 0 && static_cast<size_t>(c.selected) >= position) ++c.selected;
}

void TechnoDialogModel::RemoveItem(const std::string& name, size_t position) {
  TechnoControl& c = At(name);
  if (position >= c.items.size()) return;
  c.items.erase(c.items.begin() + static_cast<std::ptrdiff_t>(position));
  // Removing the selected entry falls back to the first one, or to none in an emptied list,
  // without running the handler. With entry 2 selected, removing entry 0 makes it 1.
  if (c.selected == static_cast<int>(position)) c.selected = c.items.empty() ? -1 : 0;
  else if (c.selected > static_cast<int>(position)) --c.selected;
}

void TechnoDialogModel::Select(const std::string& name, int32_t index) {
  TechnoControl& c = At(name);
  if (index < 0 || static_cast<size_t>(index) >= c.items.size()) index = -1;
  if (c.selected == index) return;
  // Stored before the handler runs, because handlers take the selection from the model as well as
  // from their argument.
  c.selected = index;
  Run(name, index);
}

std::string TechnoDialogModel::SelectedText(const std::string& name) const {
  const TechnoControl& c = At(name);
  // The upper bound is checked too, since At lets callers write selected directly, past the check
  // in Select.
  if (c.selected < 0 || static_cast<size_t>(c.selected) >= c.items.size()) return {};
  return c.items[static_cast<size_t>(c.selected)];
}

std::string TechnoDialogModel::Dump() const {
  std::string out;
  for (const TechnoControl& c : controls_) DumpControl(out, c);
  return out;
}

std::string TechnoDialogModel::Dump(const std::string& name) const {
  std::string out;
  DumpControl(out, At(name));
  return out;
}
