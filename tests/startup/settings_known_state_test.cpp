// Every key of every section, read by each of the three readers from files
// that hold a distinct value in every word, then written from that state into
// fresh files: the written bytes are compared with golden files, so a key
// read into the wrong field, written from the wrong copy, moved, or read in
// the wrong pass shows as a diff. The older generation's reader also
// completes an empty file, which pins the keys it reads, their order and
// their older forms.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/state.h"
#include "platform/codepage.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "settings_fixture.h"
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

// The file with every number word replaced by a distinct one (some negative,
// some with a fraction), every word flag turned over and every other text
// given a suffix; the empty labels and recent files get names of their own.
std::string DistinctValues(const std::string& file) {
  std::istringstream in(file);
  std::string line, out;
  std::string section;
  int n = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') section = line;
    const size_t eq = line.find('=');
    if (eq != std::string::npos && eq + 1 == line.size()) {
      // Names of relays and inputs, and recent files with their kinds.
      ++n;
      if (section == "[Labels]") line += "Name " + std::to_string(n);
      else if (section == "[RecentFiles]") line += std::to_string(n % 7) + " Zeichnung" + std::to_string(n) + ".cad";
      out += line + "\r\n";
      continue;
    }
    if (line.empty() || line[0] == '[' || eq == std::string::npos || eq + 1 == line.size()) {
      out += line + "\r\n";
      continue;
    }
    std::istringstream words(line.substr(eq + 1));
    std::string w, value;
    bool text = false;
    while (words >> w) {
      ++n;
      std::string v;
      if (w == "True") v = "False";
      else if (w == "False") v = "True";
      else if (IsNumberWord(w)) {
        const int k = 2 + (n * 37) % 190;
        v = (n % 5 == 0 ? "-" : "") + std::to_string(k) + (w.find('.') != std::string::npos ? ".25" : "");
      } else {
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
  // ZARN_UPDATE_GOLDEN=1 writes a golden file that differs from the bytes
  // written, its folders as placeholders again.
  void ExpectGolden(const std::string& bytes, const std::string& name) {
    const std::string expected = Golden(name);
    EXPECT_EQ(bytes, expected) << name;
    if (bytes != expected && std::getenv("ZARN_UPDATE_GOLDEN")) {
      std::string text = AnsiToUtf8(bytes);
      for (size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p)) text.erase(p, 1);
      for (const auto& [value, placeholder] : {std::pair{GetProgramDataFolder(), "{DATA}"},
                                               std::pair{GetProgramFolder(), "{PROGRAM}"},
                                               std::pair{pictures, "{PICTURES}"}})
        for (size_t p = text.find(value); p != std::string::npos; p = text.find(value, p))
          text.replace(p, value.size(), placeholder);
      std::ofstream(std::string(ZARN_SOURCE_DIR) + "/tests/startup/golden/" + name, std::ios::binary) << text;
    }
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
