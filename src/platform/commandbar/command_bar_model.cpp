// The command-bar control's data, its lookups and its text dump.
#include "platform/commandbar/command_bar_model.h"

#include <algorithm>
#include <charconv>
#include <set>

// Keeps a bar's tools, bands and numbered texts, finds them for callers and writes them out as
// text records. A band holds the ids of its tools, not pointers, so a placement leads to its tool
// through byId_, which has to change together with tools_. Tools and bands are separate heap
// objects, so references handed out stay good while the vectors grow. The setters for state call
// Notify after the change. RemoveSubBandsRecursive works from outside through the public lookups.
CommandBand& CommandBarModel::AddBand(const std::string& name) {
  // Keeps names unique. A band of this name is destroyed, and pointers to it with it; the new one
  // goes to the end of the order.
  RemoveBand(name);
  bands_.push_back(std::make_unique<CommandBand>());
  bands_.back()->name = name;
  return *bands_.back();
}

CommandBand* CommandBarModel::FindBand(const std::string& name) {
  for (auto& band : bands_)
    if (band->name == name) return band.get();
  return nullptr;
}

const CommandBand* CommandBarModel::FindBand(const std::string& name) const {
  for (const auto& band : bands_)
    if (band->name == name) return band.get();
  return nullptr;
}

bool CommandBarModel::RemoveBand(const std::string& name) {
  auto it = std::find_if(bands_.begin(), bands_.end(), [&](const auto& band) { return band->name == name; });
  if (it == bands_.end()) return false;
  bands_.erase(it);
  return true;
}

void CommandBarModel::RemoveAllBands() { bands_.clear(); }

// For an id already in use the same object is reset to its defaults, so pointers to it and its
// placements on bands stay good, but its former contents are lost.
CommandTool& CommandBarModel::AddTool(int32_t id, const std::string& name) {
  CommandTool* tool = FindTool(id);
  if (tool == nullptr) {
    tools_.push_back(std::make_unique<CommandTool>());
    tool = tools_.back().get();
    byId_[id] = tool;
  }
  *tool = CommandTool{};
  tool->id = id;
  tool->name = name;
  tool->commandNumber = id;
  return *tool;
}

CommandTool* CommandBarModel::FindTool(int32_t id) {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

CommandTool* CommandBarModel::FindToolByKey(int16_t key, int16_t shift) {
  // Key 0 means a tool has no key; without this test, key 0 with shift 0 would find the first tool
  // that has none.
  if (key == 0) return nullptr;
  for (const std::unique_ptr<CommandTool>& tool : tools_)
    if (tool->key == key && tool->keyShift == shift) return tool.get();
  return nullptr;
}

const CommandTool* CommandBarModel::FindTool(int32_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

// The whole text must be a decimal id: "12" finds tool 12, while "12a", " 12" and an empty text
// find nothing.
CommandTool* CommandBarModel::FindTool(const std::string& key) {
  int32_t id = 0;
  const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
  if (key.empty() || ec != std::errc() || end != key.data() + key.size()) return nullptr;
  return FindTool(id);
}

void CommandBarModel::RemoveAllTools() {
  // byId_ holds bare pointers to the objects tools_ owns, so the two are emptied together.
  byId_.clear();
  tools_.clear();
  // Placements of tools that are gone would point nowhere.
  for (auto& band : bands_) band->tools.clear();
}

// position counts from 0, and a negative one or one past the last tool appends. On a band with
// tools 5 and 6, position 1 inserts between them and 2 appends. An id may be placed more than
// once.
bool CommandBarModel::InsertTool(CommandBand& band, int32_t id, int32_t position) {
  if (FindTool(id) == nullptr) return false;
  if (position < 0 || position >= static_cast<int32_t>(band.tools.size()))
    band.tools.push_back(id);
  else
    band.tools.insert(band.tools.begin() + position, id);
  return true;
}

// Refused when newId is taken, which includes newId equal to oldId. The lookup, the tool and the
// placements on every band change together; the tool's commandNumber stays as it was.
bool CommandBarModel::ChangeToolId(int32_t oldId, int32_t newId) {
  CommandTool* tool = FindTool(oldId);
  if (tool == nullptr || FindTool(newId) != nullptr) return false;
  byId_.erase(oldId);
  tool->id = newId;
  byId_[newId] = tool;
  for (auto& band : bands_) std::replace(band->tools.begin(), band->tools.end(), oldId, newId);
  return true;
}

bool CommandBarModel::SetEnabled(int32_t id, bool enabled) {
  CommandTool* tool = FindTool(id);
  if (tool == nullptr) return false;
  tool->enabled = enabled;
  // Called even when the flag already had this value; an unknown id returns before it.
  Notify(id);
  return true;
}

bool CommandBarModel::SetVisible(int32_t id, bool visible) {
  CommandTool* tool = FindTool(id);
  if (tool == nullptr) return false;
  tool->visible = visible;
  Notify(id);
  return true;
}

bool CommandBarModel::SetChecked(int32_t id, bool checked) {
  CommandTool* tool = FindTool(id);
  if (tool == nullptr) return false;
  tool->checked = checked;
  Notify(id);
  return true;
}

bool CommandBarModel::SetBandVisible(const std::string& name, bool visible) {
  CommandBand* band = FindBand(name);
  if (band == nullptr) return false;
  band->visible = visible;
  Notify(0);
  return true;
}

// An unknown number gives an empty text, which a caller cannot tell from a text stored empty.
std::string CommandBarModel::InterfaceText(int32_t number) const {
  auto it = texts_.find(number);
  return it == texts_.end() ? std::string() : it->second;
}

namespace {

// A text field in double quotes; quote, backslash and line breaks escaped so
// that every record stays on one line.
void Quoted(std::string& out, const std::string& text) {
  out += '"';
  for (char c : text) {
    // SplitRecord in the layout reader undoes exactly these escapes and refuses others, so a new
    // one has to be added on both sides.
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  out += '"';
}

void Field(std::string& out, const char* key, const std::string& text) {
  out += ' ';
  out += key;
  out += '=';
  Quoted(out, text);
}

// Numbers go out without quotes, and the layout reader refuses a quoted one. Flags use this form
// too, as 0 or 1.
void Field(std::string& out, const char* key, int64_t value) {
  out += ' ';
  out += key;
  out += '=';
  out += std::to_string(value);
}

}  // namespace

// Texts come first, then tools, then bands; the layout reader refuses them in another order.
std::string CommandBarModel::Dump() const {
  std::string out;
  for (const auto& [number, text] : texts_) {
    out += "text";
    Field(out, "number", number);
    Field(out, "value", text);
    out += '\n';
  }
  for (const auto& tool : tools_) {
    out += "tool";
    Field(out, "id", tool->id);
    Field(out, "name", tool->name);
    Field(out, "command", tool->commandNumber);
    Field(out, "caption", tool->caption);
    Field(out, "tooltip", tool->tooltip);
    Field(out, "description", tool->description);
    Field(out, "category", tool->category);
    Field(out, "type", tool->controlType);
    Field(out, "style", tool->style);
    Field(out, "enabled", tool->enabled ? 1 : 0);
    Field(out, "checked", tool->checked ? 1 : 0);
    Field(out, "visible", tool->visible ? 1 : 0);
    Field(out, "subband", tool->subBandName);
    Field(out, "width", tool->width);
    Field(out, "look", tool->look);
    Field(out, "panela", tool->panelA);
    Field(out, "panelb", tool->panelB);
    Field(out, "picture", tool->pictureId);
    // A tool's key only where it has one: the bars' dumps of tools without stay as they were.
    if (tool->key != 0) {
      Field(out, "key", tool->key);
      Field(out, "keyshift", tool->keyShift);
    }
    out += '\n';
  }
  for (const auto& band : bands_) {
    out += "band";
    Field(out, "name", band->name);
    Field(out, "caption", band->caption);
    Field(out, "type", band->type);
    Field(out, "flags", band->flags);
    Field(out, "dock", band->dock);
    Field(out, "visible", band->visible ? 1 : 0);
    Field(out, "kind", band->kind);
    Field(out, "customize", band->customize ? 1 : 0);
    std::string settings;
    for (size_t i = 0; i < band->settings.size(); ++i)
      settings += (i ? "," : "") + std::to_string(band->settings[i]);
    out += " settings=" + settings;
    // A band with no tools still gets its field, as "tools=", because the reader expects the key
    // in every band record.
    std::string placed;
    for (size_t i = 0; i < band->tools.size(); ++i) placed += (i ? "," : "") + std::to_string(band->tools[i]);
    out += " tools=" + placed;
    out += '\n';
  }
  return out;
}

namespace {

void RemoveSubBands(CommandBarModel& bar, const std::string& bandName, std::set<std::string>& seen) {
  if (!seen.insert(bandName).second) return;  // a band that opens itself again
  const CommandBand* band = bar.FindBand(bandName);
  if (band == nullptr) return;
  const std::vector<int32_t> placed = band->tools;
  for (int32_t id : placed) {
    const CommandTool* tool = bar.FindTool(id);
    // The seen test also protects the band the walk started from: a tool further down that opens
    // it does not get it removed.
    if (tool == nullptr || tool->subBandName.empty() || seen.count(tool->subBandName) != 0) continue;
    const std::string sub = tool->subBandName;
    // Goes before RemoveBand because it finds the deeper bands through the placements of sub,
    // which are gone once sub is removed.
    RemoveSubBands(bar, sub, seen);
    bar.RemoveBand(sub);
  }
}

}  // namespace

// The named band itself stays, and so do the tools. If band A opens B and B opens C, a call for A
// removes C first and then B.
void RemoveSubBandsRecursive(CommandBarModel& bar, const std::string& bandName) {
  std::set<std::string> seen;
  RemoveSubBands(bar, bandName, seen);
}
