// Settings keys from the machine parameter table.
#include "startup/settings/machine_parameter_keys.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "startup/settings/machine_parameter_table.h"

namespace {

std::string WordText(const ParamRef& f) {
  switch (f.width) {
    case ParamWidth::Single: return SingleText(static_cast<float>(f.Get()));
    case ParamWidth::Double: return DoubleText(f.Get());
    default: return IntText(static_cast<int64_t>(f.Get()));
  }
}

// One word in the width of its setting; ok turns false when it does not fit.
double ReadWord(WordParser& p, size_t i, ParamWidth width, bool& ok) {
  switch (width) {
    case ParamWidth::Int16: return p.Int16(i);
    case ParamWidth::Int32: return p.Int32(i);
    case ParamWidth::Single: return p.Single(i);
    case ParamWidth::Double: return p.Double(i);
    case ParamWidth::Byte: {
      const int16_t v = p.Int16(i);
      if (v < 0 || v > 255) ok = false;
      return v;
    }
  }
  return 0;
}

}  // namespace

ListKey MachineParameterKey(const std::string& section, const std::string& key) {
  std::vector<const MachineParameter*> rows;
  for (const MachineParameter& p : MachineParameterTable())
    if (section == p.section && key == p.key) rows.push_back(&p);
  if (rows.empty()) {
    std::fprintf(stderr, "machine parameter table: no key %s of %s\n", key.c_str(), section.c_str());
    std::abort();
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const MachineParameter* a, const MachineParameter* b) { return a->position < b->position; });
  const MachineParameterSet stored = StoredMachineParams();
  ListKey k;
  k.key = key;
  k.count = static_cast<int>(rows.size());
  k.text = [rows, stored] {
    std::vector<std::string> words;
    for (const MachineParameter* r : rows) words.push_back(WordText(r->field(stored)));
    return ListText(words);
  };
  k.take = [rows, stored](WordParser& p) {
    std::vector<double> values;
    bool ok = true;
    for (size_t i = 0; i < rows.size(); ++i) {
      values.push_back(ReadWord(p, i, rows[i]->field(stored).width, ok));
      if (rows[i]->positive && !(values.back() > 0)) ok = false;
    }
    if (!ok || !p.ok()) return false;
    for (size_t i = 0; i < rows.size(); ++i) rows[i]->field(stored).Set(values[i]);
    return true;
  };
  return k;
}
