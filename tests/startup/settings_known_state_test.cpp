// Every key of every section, read by each of the three readers from files
// that hold a distinct value in every word, then written from that state into
// fresh files: the written bytes are compared with golden files, so a key
// read into the wrong field, written from the wrong copy, moved, or read in
// the wrong pass shows as a diff. The older generation's reader also
// completes an empty file, which pins the keys it reads, their order and
// their older forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/state.h"
#include "platform/codepage.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "settings_fixture.h"
#include "startup/settings/machine_parameter_table.h"
#include "startup/settings/settings_files.h"
#include "startup/state.h"

namespace {

namespace fs = std::filesystem;

bool IsNumberWord(const std::string& w) {
  if (w.empty()) return false;
  bool digit = false;
  for (size_t i = 0; i < w.size(); ++i) {
    const char c = w[i];
    if (std::isdigit(static_cast<unsigned char>(c))) digit = true;
    else if (!(c == '.' || (i == 0 && c == '-'))) return false;
  }
  return digit;
}

// FNV-1a of a text: a key's own number, the same whatever keys come before
// it or after it.
uint32_t KeyHash(const std::string& text) {
  uint32_t h = 2166136261u;
  for (const unsigned char c : text) h = (h ^ c) * 16777619u;
  return h;
}

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The values a word of a key may hold in the file, where narrower than the
// generic -191..191: the options whose readers limit or mask them (what
// lies outside reads back as a limit or the default, which the goldens could
// not tell from a key read into the wrong field), and the machine
// parameters, which the start replaces by their default outside the limits
// of their fields (in the file's unit: hundredths where the field shows
// whole millimetres or degrees).
struct WordRange {
  double low = 0, high = 0;
  bool known = false;
  bool flag = false;  // read as a flag: any number but 0 is -1
};

WordRange RangeOf(const std::string& section, const std::string& key, int word, int words) {
  struct Own {
    const char* section;
    const char* key;
    int word;  // 0: every word
    WordRange range;
  };
  static const Own kOwn[] = {
      {"Miscellaneous", "File-Export", 0, {0, 3, true}},
      {"Miscellaneous", "FileCompression", 0, {0, 1, true}},
      {"Miscellaneous", "HelixRadius", 0, {10, 100, true}},
      {"Miscellaneous", "LineSize", 0, {1, 3, true}},
      {"Miscellaneous", "LineType", 0, {1, 8, true}},
      {"Miscellaneous", "UserMarkPointSize", 0, {0, 3, true}},
      {"Printing", "Settings", 1, {0, 15, true}},
      {"Printing", "Settings", 2, {0, 1, true}},
      {"Printing", "ScaleDrawing", 0, {1, 191, true}},
      {"Printing", "ScalePrinter", 0, {1, 191, true}},
      {"Printing", "Option", 0, {0, 2, true}},
      {"Printing", "Orientation", 0, {0, 0, true, true}},
      {"Coordinates", "ToolMeasured", 0, {0, 0, true, true}},
      {"ToolChanger", "ActiveTool", 0, {0, 20, true}},
  };
  for (const Own& o : kOwn)
    if (SameText(section, o.section) && SameText(key, o.key) && (o.word == 0 || o.word == word)) return o.range;
  for (const MachineParameter& p : MachineParameterTable()) {
    if (!SameText(section, p.section) || !SameText(key, p.key)) continue;
    if (p.position != word && !(p.position == 0 && words == 1)) continue;
    WordRange r;
    if (p.read.form == ReadForm::kFlag && p.read.rule != ReadRule::kForced) return {0, 0, true, true};
    switch (p.read.rule) {
      case ReadRule::kLimit:
      case ReadRule::kOrDefault: r = {double(p.read.a), double(p.read.b), true}; break;
      case ReadRule::kMask: r = {0, double(p.read.a), true}; break;
      case ReadRule::kForced: return {};
      default: break;
    }
    if (std::isfinite(p.fieldMin) && std::isfinite(p.fieldMax) && std::string_view(p.unit) != "U steps") {
      const double k = std::string_view(p.unit).rfind("1/100", 0) == 0 ? 100 : 1;
      r = {std::ceil(p.fieldMin * k), std::floor(p.fieldMax * k), true};
    }
    if (p.read.rule == ReadRule::kAtLeastOne || p.read.rule == ReadRule::kPositive) {
      if (!r.known) r = {1, 191, true};
      r.low = std::max(r.low, 1.0);
    }
    return r;
  }
  return {};
}

// A number for the word of its key from the key itself, other than the word
// in the file (its default) and within the key's range; generic words get
// 2..191, some negative, those with a fraction .25 more.
std::string ValueFor(const std::string& section, const std::string& key, int word, int words,
                     const std::string& given) {
  const uint32_t h = KeyHash(section + key + "#" + std::to_string(word));
  const bool fraction = given.find('.') != std::string::npos;
  const WordRange r = RangeOf(section, key, word, words);
  if (r.flag) return given == "0" ? "-1" : "0";
  if (!r.known) {
    const std::string v = ((h >> 16) % 5 == 0 ? "-" : "") + std::to_string(2 + h % 190) + (fraction ? ".25" : "");
    return v == given ? std::string(fraction ? "3.25" : "3") : v;
  }
  const int64_t span = static_cast<int64_t>(r.high - r.low) + 1;
  int64_t v = static_cast<int64_t>(r.low) + static_cast<int64_t>(h % static_cast<uint64_t>(std::max<int64_t>(span, 1)));
  double g = 0;
  const bool numeric = std::from_chars(given.data(), given.data() + given.size(), g).ec == std::errc();
  if (numeric && v == static_cast<int64_t>(g) && span > 1) v = v + 1 > r.high ? v - 1 : v + 1;
  return std::to_string(v);
}

// The file with every number word replaced by one from its key (within the
// key's range, never its default), every word flag turned over and every
// other text given a suffix; the empty labels and recent files get names of
// their own.
std::string DistinctValues(const std::string& file) {
  std::istringstream in(file);
  std::string line, out;
  std::string section;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') section = line.substr(1, line.find(']') - 1);
    const size_t eq = line.find('=');
    const std::string key = eq == std::string::npos ? std::string() : line.substr(0, eq);
    const uint32_t n = KeyHash(section + key) % 1000;
    if (eq != std::string::npos && eq + 1 == line.size()) {
      // Names of relays and inputs, and recent files with their kinds.
      if (section == "Labels") line += "Name " + std::to_string(n);
      else if (section == "RecentFiles") line += std::to_string(n % 7) + " Zeichnung" + std::to_string(n) + ".cad";
      out += line + "\r\n";
      continue;
    }
    if (line.empty() || line[0] == '[' || eq == std::string::npos) {
      out += line + "\r\n";
      continue;
    }
    std::vector<std::string> given;
    {
      std::istringstream words(line.substr(eq + 1));
      for (std::string w; words >> w;) given.push_back(w);
    }
    std::string value;
    bool text = false;
    for (size_t i = 0; i < given.size(); ++i) {
      const std::string& w = given[i];
      std::string v;
      if (w == "True") v = "False";
      else if (w == "False") v = "True";
      else if (IsNumberWord(w))
        v = ValueFor(section, key, static_cast<int>(i) + 1, static_cast<int>(given.size()), w);
      else {
        v = w;
        text = true;
      }
      value += (value.empty() ? "" : " ") + v;
    }
    if (text) value += "_2";
    out += line.substr(0, eq + 1) + value + "\r\n";
  }
  return out;
}

enum class Reader { Load, Import, Version4 };

struct ReadCase {
  const char* name;
  Reader reader;
  const char* commonGolden;
  const char* userGolden;
};

const ReadCase kReadCases[] = {
    {"start", Reader::Load, "known_load_common.ini", "known_load_user.ini"},
    {"import", Reader::Import, "known_import_common.ini", "known_import_user.ini"},
    {"previous generation", Reader::Version4, "known_version4_common.ini", "known_version4_user.ini"},
};

class SettingsKnownStateTest : public SettingsTest {
 protected:
  void WriteAt(const std::string& path, const std::string& bytes) {
    folders.WriteFile(fs::relative(path, folders.root()).string(), bytes);
  }
  // Writes every setting into fresh files.
  void SaveFresh() {
    fs::remove(gCommonIniPath);
    fs::remove(gUserIniPath);
    SaveAllSettings();
  }
};

TEST_F(SettingsKnownStateTest, EveryReaderTakesEveryKeyAndTheWriterWritesItBack) {
  CompleteFiles();
  const std::string common = DistinctValues(AnsiToUtf8(CommonBytes()));
  const std::string user = DistinctValues(AnsiToUtf8(UserBytes()));
  const std::string defaultCommon = CommonBytes(), defaultUser = UserBytes();
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.name);
    ResetAll();
    WriteAt(gCommonIniPath, defaultCommon);
    WriteAt(gUserIniPath, Utf8ToAnsi(user));
    SetSettingsDefaults();
    int16_t errorFlag = 0;
    const std::string given = folders.WriteFile("program/given.ini", Utf8ToAnsi(common));
    switch (c.reader) {
      case Reader::Load:
        WriteAt(gCommonIniPath, Utf8ToAnsi(common));
        LoadAllSettings(errorFlag);
        break;
      case Reader::Import: ImportSettingsFile(given, 0); break;
      case Reader::Version4: ReadVersion4Settings(given, errorFlag); break;
    }
    // The values in use that some keys are written from.
    gFontUnitMm = 3;
    gDimensionTextHeight = 451;
    gMarkPointSize = 2;
    gFileSettings.savedLineWidth = 2;
    gFileSettings.savedLineType = 7;
    gFileSettings.operatingTimes.machiningTime = 12.5;
    hooks.windowState = 2;
    SaveFresh();
    ExpectGolden(CommonBytes(), c.commonGolden);
    ExpectGolden(UserBytes(), c.userGolden);
  }
}

TEST_F(SettingsKnownStateTest, PreviousGenerationReaderCompletesAnEmptyFileInItsOrder) {
  SetSettingsDefaults();
  const std::string v4 = folders.WriteFile("program/talvo4.ini", "");
  int16_t errorFlag = 0;
  ReadVersion4Settings(v4, errorFlag);
  EXPECT_EQ(errorFlag, 0);
  ExpectGolden(ReadWholeFile(v4), "version4_completed.ini");
}

}  // namespace
