// The control model of the machine parameter dialog.
#include "machine/params/zarn_para_model.h"
#include "platform/c_numbers.h"

#include <cstdio>
#include <cstdlib>

// Keeps the controls in a vector in the order they were added, with a map from name to position,
// which stays right when the vector grows. Setters store the new state first and run the handler
// afterwards, and only on a change; this lets two controls update each other without looping.
// Enabled flags are stored per control and combined up the chain of holders on request.
ZarnControl& ZarnParaModel::Add(ZarnControl control) {
  // Taken before the push, so the size is the new control's position, 0 for the first.
  index_[control.name] = controls_.size();
  controls_.push_back(std::move(control));
  return controls_.back();
}

// An unknown name is a programming error and ends the program, so callers get a valid reference or
// none.
ZarnControl& ZarnParaModel::At(const std::string& name) {
  auto it = index_.find(name);
  if (it == index_.end()) {
    std::fprintf(stderr, "parameter window: no control %s\n", name.c_str());
    std::abort();
  }
  return controls_[it->second];
}

const ZarnControl& ZarnParaModel::At(const std::string& name) const {
  return const_cast<ZarnParaModel*>(this)->At(name);
}

void ZarnParaModel::Run(const std::string& name, int32_t value) {
  auto it = handlers_.find(name);
  if (it != handlers_.end()) it->second(value);
}

void ZarnParaModel::SetValue(const std::string& name, double value) {
  ZarnControl& c = At(name);
  // Ends chains of linked controls. The limits are not applied here.
  if (c.value == value) return;
  c.value = value;
  // The handler gets the whole part, 2.75 as 2; one that needs decimals reads Value.
  Run(name, static_cast<int32_t>(value));
}

void ZarnParaModel::Select(const std::string& name, int index) {
  ZarnControl& c = At(name);
  if (c.selection == index) return;
  c.selection = index;
  Run(name, index);
}

void ZarnParaModel::SetItems(const std::string& name, std::vector<std::string> items) {
  ZarnControl& c = At(name);
  c.items = std::move(items);
  // Set directly, so no handler hears of the lost selection.
  c.selection = -1;
}

bool ZarnParaModel::EffectivelyEnabled(const std::string& name) const {
  // Climbs until a disabled holder or the window, whose parent name is empty.
  for (const ZarnControl* c = &At(name);; c = &At(c->parent)) {
    if (!c->enabled) return false;
    if (c->parent.empty()) return true;
  }
}

std::string ZarnParaModel::SelectedText(const std::string& name) const {
  const ZarnControl& c = At(name);
  if (c.selection < 0 || c.selection >= static_cast<int>(c.items.size())) return {};
  return c.items[static_cast<size_t>(c.selection)];
}

namespace {
// Line ends shown as "\n", so that every property stays on its line.
std::string OneLine(const std::string& text) {
  std::string out;
  for (char ch : text) {
    if (ch == '\n') out += "\\n";
    else if (ch == '\r') out += "\\r";
    else out += ch;
  }
  return out;
}

std::string Number(double v) { return CGeneralText(v, 10); }
}  // namespace

std::string ZarnParaModel::Dump() const {
  std::string out = "window caption " + caption + "\n";
  for (const ZarnControl& c : controls_) {
    const std::string& n = c.name;
    if (!c.caption.empty()) out += n + " caption " + OneLine(c.caption) + "\n";
    out += n + " enabled " + (c.enabled ? "1" : "0") + "\n";
    if (!c.visible) out += n + " visible 0\n";
    switch (c.kind) {
      case ZarnControlKind::Edit:
      case ZarnControlKind::Check3D:
      case ZarnControlKind::Check: out += n + " value " + Number(c.value) + "\n"; break;
      case ZarnControlKind::List:
        for (const std::string& item : c.items) out += n + " item " + item + "\n";
        out += n + " selection " + std::to_string(c.selection) + "\n";
        break;
      case ZarnControlKind::Options: out += n + " selection " + std::to_string(c.selection) + "\n"; break;
      case ZarnControlKind::Text: out += n + " text " + OneLine(c.text) + "\n"; break;
      // The other kinds have no value line, so Image1, a label, does not show its picture number.
      default: break;
    }
  }
  return out;
}
