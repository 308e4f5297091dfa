// Writer and bounded reader of command-bar layout blocks.
#include "platform/commandbar/command_bar_layout.h"

#include <charconv>
#include <limits>
#include <map>
#include <set>
#include <utility>

namespace {

// Turns a command bar into a text block and back, one record to a line. SaveLayout puts the format
// line before the bar's dump. CheckLayout and LoadLayout both run Parse, which cuts the block into
// lines, has SplitRecord break each into Field entries and reads these through Fields in a fixed
// order. What was read gathers in a Parsed, apart from the bar. LoadLayout empties and refills the
// bar only after Parse has accepted the whole block.
struct Field {
  std::string key;
  std::string text;   // the unquoted text, or the raw number list
  bool quoted = false;
};

// Holds a block's contents until the whole of it has passed. placements[i] belongs to bands[i], so
// both vectors must grow together.
struct Parsed {
  std::vector<std::pair<int32_t, std::string>> texts;
  std::vector<CommandTool> tools;
  std::vector<CommandBand> bands;
  std::vector<std::vector<int32_t>> placements;
};

class Refusal {
 public:
  explicit Refusal(std::string* out) : out_(out) {}
  bool operator()(const std::string& why, size_t line) {
    if (out_ != nullptr) *out_ = "line " + std::to_string(line) + ": " + why;
    return false;
  }

 private:
  std::string* out_;
};

// Splits one record into its fields; false on a broken quote or escape.
bool SplitRecord(std::string_view line, std::string& record, std::vector<Field>& fields) {
  // A line without a space is a record name with no fields: substr takes all of it and the loop
  // below does not run.
  size_t i = line.find(' ');
  record = std::string(line.substr(0, i));
  fields.clear();
  while (i != std::string_view::npos && i < line.size()) {
    // After a closing quote only a space or the end of the line may follow, so a="x"b is refused
    // here. A space at the very end fails just below, as no "=" comes after it.
    if (line[i] != ' ') return false;
    ++i;
    const size_t eq = line.find('=', i);
    if (eq == std::string_view::npos || eq == i) return false;
    Field field;
    field.key = std::string(line.substr(i, eq - i));
    i = eq + 1;
    if (i < line.size() && line[i] == '"') {
      field.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\') {
          if (i >= line.size()) return false;
          switch (line[i++]) {
            case '"': c = '"'; break;
            case '\\': c = '\\'; break;
            case 'n': c = '\n'; break;
            case 'r': c = '\r'; break;
            case 't': c = '\t'; break;
            // Only the five escapes that Quoted in the model writes are known; any other breaks
            // the record.
            default: return false;
          }
        }
        field.text += c;
      }
      if (!closed) return false;
    } else {
      // An unquoted value runs to the next space and may be empty, as in "tools=" for a band with
      // nothing on it.
      const size_t end = line.find(' ', i);
      field.text = std::string(line.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
      i = end == std::string_view::npos ? line.size() : end;
    }
    fields.push_back(std::move(field));
  }
  return true;
}

// The end check refuses trailing characters, so "12x" is no number. value can already hold the
// number when the range check fails, so callers pass a local and copy it on success.
bool ToInt(const std::string& text, int64_t low, int64_t high, int64_t& value) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

// An empty text is an empty list, but an empty entry is an error: "3,,5" and "3," both fail
// because ToInt refuses the empty piece.
bool ToIntList(const std::string& text, std::vector<int32_t>& values) {
  values.clear();
  if (text.empty()) return true;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    int64_t v = 0;
    if (!ToInt(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start),
               std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), v))
      return false;
    values.push_back(static_cast<int32_t>(v));
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

constexpr int64_t kI32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kI32Max = std::numeric_limits<int32_t>::max();

// Reads the fields of a record in their fixed order.
class Fields {
 public:
  explicit Fields(const std::vector<Field>& fields) : fields_(fields) {}
  bool Text(const char* key, std::string& out) {
    const Field* f = Next(key);
    if (f == nullptr || !f->quoted) return false;
    out = f->text;
    return true;
  }
  template <typename T>
  bool Number(const char* key, int64_t low, int64_t high, T& out) {
    const Field* f = Next(key);
    int64_t v = 0;
    if (f == nullptr || f->quoted || !ToInt(f->text, low, high, v)) return false;
    out = static_cast<T>(v);
    return true;
  }
  bool Flag(const char* key, bool& out) {
    int v = 0;
    if (!Number(key, 0, 1, v)) return false;
    out = v != 0;
    return true;
  }
  bool List(const char* key, std::vector<int32_t>& out) {
    const Field* f = Next(key);
    return f != nullptr && !f->quoted && ToIntList(f->text, out);
  }
  // Asked last for each record, so that surplus fields are refused and not passed over.
  bool AtEnd() const { return next_ == fields_.size(); }

 private:
  // Steps on only when the key matches. A missing or swapped field therefore stops the record at
  // that point, since nothing searches ahead.
  const Field* Next(const char* key) {
    if (next_ >= fields_.size() || fields_[next_].key != key) return nullptr;
    return &fields_[next_++];
  }
  // Refers to the vector in Parse that SplitRecord refills for every line, so a Fields serves one
  // record and must not be kept beyond it.
  const std::vector<Field>& fields_;
  size_t next_ = 0;
};

// The && chain runs left to right and so sets the order of the fields as well as their ranges. The
// type passes two tests: 0 to 5 as a number, then one of the three kinds named here.
bool ParseTool(Fields& f, CommandTool& t) {
  return f.Number("id", kI32Min, kI32Max, t.id) && f.Text("name", t.name) &&
         f.Number("command", kI32Min, kI32Max, t.commandNumber) && f.Text("caption", t.caption) &&
         f.Text("tooltip", t.tooltip) && f.Text("description", t.description) && f.Text("category", t.category) &&
         f.Number("type", 0, 5, t.controlType) &&
         (t.controlType == kToolButton || t.controlType == kToolLabel || t.controlType == kToolSeparator) &&
         f.Number("style", 0, 3, t.style) && f.Flag("enabled", t.enabled) && f.Flag("checked", t.checked) &&
         f.Flag("visible", t.visible) && f.Text("subband", t.subBandName) && f.Number("width", 0, kI32Max, t.width) &&
         f.Number("look", 0, 2, t.look) && f.Number("panela", -32768, 32767, t.panelA) &&
         f.Number("panelb", -32768, 32767, t.panelB) && f.Number("picture", 0, kI32Max, t.pictureId) && f.AtEnd();
}

// The tool ids go to placed and not into the band, so that Parse can compare them with the tools
// it has read. A band without a name is refused at the end.
bool ParseBand(Fields& f, CommandBand& b, std::vector<int32_t>& placed) {
  std::vector<int32_t> settings;
  if (!(f.Text("name", b.name) && f.Text("caption", b.caption) && f.Number("type", 0, 3, b.type) &&
        f.Number("flags", kI32Min, kI32Max, b.flags) && f.Number("dock", 0, 4, b.dock) &&
        f.Flag("visible", b.visible) && f.Number("kind", 0, 3, b.kind) && f.Flag("customize", b.customize) &&
        f.List("settings", settings) && settings.size() == b.settings.size() && f.List("tools", placed) &&
        f.AtEnd()))
    return false;
  // The chain above has already matched the two sizes, so the index stays within b.settings.
  for (size_t i = 0; i < settings.size(); ++i) b.settings[i] = settings[i];
  return !b.name.empty();
}

// Stops at the first thing it refuses and may leave out partly filled, so a caller must not use
// out after false.
bool Parse(std::string_view block, const LayoutRequirement* required, Parsed& out, std::string* reason) {
  Refusal refuse(reason);
  if (block.size() > kMaxLayoutBytes) return refuse("block larger than 8 MiB", 0);
  size_t lineNo = 0, pos = 0;
  bool sawFormat = false;
  int section = 0;  // 0 texts, 1 tools, 2 bands: the order the writer keeps
  std::set<int32_t> ids, numbers;
  std::set<std::string> names;
  std::string record;
  std::vector<Field> fields;
  while (pos < block.size()) {
    const size_t end = block.find('\n', pos);
    // Every record needs its line feed, so a block cut off in the middle of a line is refused even
    // when the remaining text would parse.
    if (end == std::string_view::npos) return refuse("last record without its line end", lineNo + 1);
    const std::string_view line = block.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (!sawFormat) {
      // The comparison takes in the version number, so a block with another version is refused at
      // its first line.
      if (line != kLayoutFormatLine) return refuse("not a command-bar layout of this version", lineNo);
      sawFormat = true;
      continue;
    }
    if (!SplitRecord(line, record, fields)) return refuse("broken record", lineNo);
    Fields f(fields);
    if (record == "text") {
      // section never goes back, which keeps texts before tools and tools before bands. By the
      // first band the set of tool ids is therefore complete.
      if (section > 0) return refuse("text after tools", lineNo);
      std::pair<int32_t, std::string> text;
      if (!f.Number("number", kI32Min, kI32Max, text.first) || !f.Text("value", text.second) || !f.AtEnd())
        return refuse("bad text record", lineNo);
      if (!numbers.insert(text.first).second) return refuse("text number twice", lineNo);
      out.texts.push_back(std::move(text));
    } else if (record == "tool") {
      if (section > 1) return refuse("tool after bands", lineNo);
      section = 1;
      CommandTool tool;
      if (!ParseTool(f, tool)) return refuse("bad tool record", lineNo);
      if (!ids.insert(tool.id).second) return refuse("tool id twice", lineNo);
      out.tools.push_back(std::move(tool));
    } else if (record == "band") {
      section = 2;
      CommandBand band;
      std::vector<int32_t> placed;
      if (!ParseBand(f, band, placed)) return refuse("bad band record", lineNo);
      if (!names.insert(band.name).second) return refuse("band name twice", lineNo);
      for (int32_t id : placed)
        if (ids.count(id) == 0) return refuse("placement of a tool the block lacks", lineNo);
      out.bands.push_back(std::move(band));
      out.placements.push_back(std::move(placed));
    } else {
      return refuse("unknown record", lineNo);
    }
  }
  if (!sawFormat) return refuse("empty block", 0);
  // Has to wait until all lines are read, because the bands come after the tools that open them.
  for (const CommandTool& tool : out.tools)
    if (!tool.subBandName.empty() && names.count(tool.subBandName) == 0)
      return refuse("tool " + std::to_string(tool.id) + " opens a band the block lacks", 0);
  if (required != nullptr) {
    for (size_t i = 0; i < out.bands.size(); ++i) {
      // Band names are unique by now, so the first match settles the requirement.
      if (out.bands[i].name != required->band) continue;
      for (int32_t id : required->tools) {
        bool placedHere = false;
        for (int32_t p : out.placements[i]) placedHere = placedHere || p == id;
        if (!placedHere) return refuse("band " + required->band + " without tool " + std::to_string(id), 0);
      }
      return true;
    }
    return refuse("no band " + required->band, 0);
  }
  return true;
}

}  // namespace

std::string SaveLayout(const CommandBarModel& bar) {
  std::string block(kLayoutFormatLine);
  // Parse finds its lines by their line feeds, so the format line needs one of its own before the
  // dump.
  block += '\n';
  block += bar.Dump();
  return block;
}

bool CheckLayout(std::string_view block, const LayoutRequirement* required, std::string* reason) {
  Parsed parsed;
  return Parse(block, required, parsed, reason);
}

bool LoadLayout(CommandBarModel& bar, std::string_view block, const LayoutRequirement* required,
                std::string* reason) {
  Parsed parsed;
  if (!Parse(block, required, parsed, reason)) return false;
  // First change to the bar. It must stay behind the Parse call, or a refused block would leave
  // the bar empty.
  bar.RemoveAllBands();
  bar.RemoveAllTools();
  bar.ClearInterfaceTexts();
  for (const auto& [number, text] : parsed.texts) bar.SetInterfaceText(number, text);
  for (CommandTool& tool : parsed.tools) {
    // AddTool enters the id in the bar's lookup; the assignment then replaces the whole tool. The
    // parsed tool carries the same id, so the lookup still fits.
    CommandTool& added = bar.AddTool(tool.id, tool.name);
    added = std::move(tool);
  }
  for (size_t i = 0; i < parsed.bands.size(); ++i) {
    CommandBand& band = bar.AddBand(parsed.bands[i].name);
    band = std::move(parsed.bands[i]);
    // Must follow the move above, which overwrites the whole band, its tools list included.
    band.tools = std::move(parsed.placements[i]);
  }
  bar.RecalcLayout();
  return true;
}
