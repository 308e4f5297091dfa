// Settings keys from the machine parameter table.
#include "startup/settings/machine_parameter_keys.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "startup/settings/machine_parameter_table.h"

namespace {

using Rows = std::vector<const MachineParameter*>;

Rows KeyRows(const std::string& section, const std::string& key) {
  Rows rows;
  for (const MachineParameter& p : MachineParameterTable())
    if (section == p.section && key == p.key) rows.push_back(&p);
  if (rows.empty()) {
    std::fprintf(stderr, "machine parameter table: no key %s of %s\n", key.c_str(), section.c_str());
    std::abort();
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const MachineParameter* a, const MachineParameter* b) { return a->position < b->position; });
  return rows;
}

bool InFile(const MachineParameter& row, bool previous) { return !(previous && row.read.currentOnly); }

bool IsSingle(const Rows& rows) { return rows.size() == 1 && rows[0]->position == 0; }

std::string WordText(const MachineParameter& row, const ParamRef& f) {
  switch (row.read.form) {
    case ReadForm::kWordFlag: return WordFlagText(static_cast<int16_t>(f.Get()));
    case ReadForm::kEmptyFlag: return {};
    default: break;
  }
  switch (f.width) {
    case ParamWidth::Single: return SingleText(static_cast<float>(f.Get()));
    case ParamWidth::Double: return DoubleText(f.Get());
    default: return IntText(static_cast<int64_t>(f.Get()));
  }
}

// The key as a file of that generation holds it.
std::string KeyText(const Rows& rows, const MachineParameterSet& set, bool previous) {
  std::vector<std::string> words;
  for (const MachineParameter* r : rows)
    if (InFile(*r, previous)) words.push_back(WordText(*r, r->field(set)));
  return ListText(words);
}

// One number in the width of its setting; false when it does not fit.
bool ParseNumber(const std::string& text, ParamWidth width, IntConversion conversion, double& out) {
  switch (width) {
    case ParamWidth::Int16:
    case ParamWidth::Byte: {
      int16_t v = 0;
      if (!ParseInt16(text, conversion, v)) return false;
      if (width == ParamWidth::Byte && (v < 0 || v > 255)) return false;
      out = v;
      return true;
    }
    case ParamWidth::Int32: {
      int32_t v = 0;
      if (!ParseInt32(text, conversion, v)) return false;
      out = v;
      return true;
    }
    case ParamWidth::Single: {
      float v = 0;
      if (!ParseSingle(text, v)) return false;
      out = v;
      return true;
    }
    case ParamWidth::Double: return ParseDouble(text, out);
  }
  return false;
}

// The value of one row from its text by the row's form; false when it is no
// number or does not fit the setting (kOrDefault turns that into its default).
bool ParseRow(const MachineParameter& row, const ParamRef& f, const std::string& text, double& v) {
  switch (row.read.form) {
    case ReadForm::kFlag:
    case ReadForm::kEmptyFlag: {
      int16_t flag = 0;
      if (!ParseFlag(text, flag)) return false;
      v = flag;
      return true;
    }
    case ReadForm::kWordFlag: {
      int16_t flag = static_cast<int16_t>(f.Get());
      ParseWordFlag(text, flag);
      v = flag;
      return true;
    }
    case ReadForm::kWholePart: return ParseNumber(text, f.width, kWholePart, v);
    case ReadForm::kNotRead: v = f.Get(); return true;
    case ReadForm::kNumber:
    case ReadForm::kLeading: break;
  }
  return ParseNumber(text, f.width, kRounded, v);
}

// The rule on a value read: false refuses the key.
bool ApplyRule(const ReadSpec& s, bool parsed, bool previous, double& v) {
  if (s.rule == ReadRule::kOrDefault) {
    if (!parsed || v < s.a || v > s.b) v = s.c;
    return true;
  }
  // Whatever the file holds, the value is set afterwards.
  if (s.rule == ReadRule::kForced) return true;
  if (!parsed) return false;
  switch (s.rule) {
    case ReadRule::kPositive: return v > 0;
    case ReadRule::kAtLeastOne: return v >= 1;
    case ReadRule::kLimit: v = LimitTo(static_cast<int32_t>(v), s.a, s.b); return true;
    case ReadRule::kMask: v = static_cast<int32_t>(v) & s.a; return true;
    case ReadRule::kPreviousRemap:
      if (previous && v == s.a) v = s.b;
      return true;
    case ReadRule::kTake:
    case ReadRule::kForced:
    case ReadRule::kOrDefault:
    case ReadRule::kWordIsZero: break;
  }
  return true;
}

// The words of a list key into the stored copy, all or none.
bool TakeWords(const Rows& rows, const MachineParameterSet& stored, bool previous, WordParser& p) {
  std::vector<double> values(rows.size());
  size_t word = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const MachineParameter& r = *rows[i];
    if (!InFile(r, previous)) continue;
    const ParamRef f = r.field(stored);
    const std::string& text = p.Word(word++);
    bool parsed = ParseRow(r, f, text, values[i]);
    double number = 0;
    if (!parsed && r.read.rule == ReadRule::kWordIsZero && !ParseDouble(text, number)) {
      values[i] = 0;
      parsed = true;
    }
    if (!ApplyRule(r.read, parsed, previous, values[i])) return false;
  }
  for (size_t i = 0; i < rows.size(); ++i)
    if (InFile(*rows[i], previous) && rows[i]->read.form != ReadForm::kNotRead) rows[i]->field(stored).Set(values[i]);
  return true;
}

// A single value that need not be one word: its leading number or flag.
void ReadLoneValue(SettingsReader& r, const MachineParameter& row, const MachineParameterSet& stored) {
  const ParamRef f = row.field(stored);
  std::string text;
  if (!r.Read(kCommon, row.section, row.key, WordText(row, f), text)) return;
  double v = 0;
  const bool parsed = ParseRow(row, f, text, v);
  if (ApplyRule(row.read, parsed, r.version4(), v))
    f.Set(v);
  else
    r.Fault();
}

void FinishRows(const Rows& rows, const MachineParameterSet& stored, bool previous) {
  for (const MachineParameter* row : rows) {
    if (row->read.rule == ReadRule::kForced) row->field(stored).Set(row->read.a);
    if (row->read.working && !previous) row->field(WorkingMachineParams()).Set(row->field(stored).Get());
  }
}

}  // namespace

ListKey MachineParameterKey(const std::string& section, const std::string& key) {
  const Rows rows = KeyRows(section, key);
  const MachineParameterSet stored = StoredMachineParams();
  ListKey k;
  k.key = key;
  k.count = static_cast<int>(rows.size());
  k.text = [rows, stored] { return KeyText(rows, stored, false); };
  k.take = [rows, stored](WordParser& p) { return TakeWords(rows, stored, false, p); };
  return k;
}

void ReadMachineParameterKey(SettingsReader& r, const std::string& section, const std::string& key) {
  const Rows rows = KeyRows(section, key);
  const MachineParameterSet stored = StoredMachineParams();
  const bool previous = r.version4();
  const int count = static_cast<int>(std::count_if(
      rows.begin(), rows.end(), [previous](const MachineParameter* row) { return InFile(*row, previous); }));
  const ReadForm form = rows[0]->read.form;
  if (count == 0) {
    // Not a key of this generation's files.
  } else if (IsSingle(rows) && form != ReadForm::kNumber) {
    ReadLoneValue(r, *rows[0], stored);
  } else {
    std::vector<std::string> words;
    if (r.Words(kCommon, section, key, KeyText(rows, stored, previous), count, words)) {
      WordParser p(words);
      if (!TakeWords(rows, stored, previous, p)) r.Fault();
    }
  }
  FinishRows(rows, stored, previous);
}

SettingsKey MachineParameterRow(const std::string& section, const std::string& key) {
  const Rows rows = KeyRows(section, key);
  const MachineParameterSet stored = StoredMachineParams();
  return CustomRow(
      key, [rows, stored] { return KeyText(rows, stored, false); },
      [](SettingsReader& r, const KeyPlace& at) { ReadMachineParameterKey(r, at.section, at.key); });
}
