// Settings no user could have meant: at the start, a machine value that no
// field of the parameter window would accept, and a key that could not be
// read at all, go back to their defaults, the files are written again, and
// one message names every key that went.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <utility>

#include "core/drawing_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/paths_state.h"
#include "settings_fixture.h"
#include "startup/settings/settings_files.h"

namespace {

namespace fs = std::filesystem;

// The key's text with word n (1-based) replaced.
std::string WithWord(const std::string& text, size_t n, const std::string& word) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  if (n == 0 || n > words.size()) return text;
  words[n - 1] = word;
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

class SettingsRangesTest : public SettingsTest {
 protected:
  // The start's one box, "" when it showed none; fails on more than one.
  std::string StartAndTheBox() {
    ResetAll();
    ui.boxes.clear();
    LoadStartupSettings();
    EXPECT_LE(ui.boxes.size(), 1u);
    return ui.boxes.empty() ? "" : ui.boxes[0].prompt;
  }
};

TEST_F(SettingsRangesTest, AFirstStartAndItsOwnFilesNameNothing) {
  EXPECT_EQ(StartAndTheBox(), "");
  // The files the first start wrote read back without a word.
  EXPECT_EQ(StartAndTheBox(), "");
}

TEST_F(SettingsRangesTest, ValuesNoFieldAcceptsGoBackToTheirDefaultsWithOneMessage) {
  CompleteFiles();
  struct Case {
    const char* what;
    const char* section;
    const char* key;
    size_t word;
    const char* value;
    const char* named;  // as the message names the key
    std::function<double()> now;
    double expected;  // the start's default for the key
  };
  const Case cases[] = {
      {"negative X travel", "Coordinates", "TableSize", 4, "-21000", "[Coordinates] TableSize (4)",
       [] { return gFileSettings.coordinates.tableTravel[0]; }, 21000},
      {"Y travel 0", "Coordinates", "TableSize", 5, "0", "[Coordinates] TableSize (5)",
       [] { return gFileSettings.coordinates.tableTravel[1]; }, 23000},
      {"Z travel beyond 9000 mm", "Coordinates", "TableSize", 6, "1000000", "[Coordinates] TableSize (6)",
       [] { return gFileSettings.coordinates.tableTravel[2]; }, 7000},
      // A step size of 0 or below the reader already refuses, the key whole.
      {"X step size 0", "Advanced", "AxisFactor", 1, "0", "[Advanced] AxisFactor",
       [] { return gFileSettings.advanced.axisTravelPerStep[0]; }, 0.25},
      {"Z step size negative", "Advanced", "AxisFactor", 3, "-0.25", "[Advanced] AxisFactor",
       [] { return gFileSettings.advanced.axisTravelPerStep[2]; }, 0.25},
      {"Y step size of a metre", "Advanced", "AxisFactor", 2, "100", "[Advanced] AxisFactor (2)",
       [] { return gFileSettings.advanced.axisTravelPerStep[1]; }, 0.25},
      {"backlash beyond 9.99 mm", "Turning", "SpindleFailure", 1, "5000", "[Turning] SpindleFailure (1)",
       [] { return gFileSettings.turning.axisBacklash[0]; }, 0},
      {"table position far out", "Coordinates", "TablePos", 1, "999999999", "[Coordinates] TablePos",
       [] { return gStartup.tablePosition[0]; }, 0},
      {"table position far out below", "Coordinates", "TablePos", 2, "-999999999", "[Coordinates] TablePos",
       [] { return gStartup.tablePosition[1]; }, 0},
      // A number beyond its width was already refused, silently: now named too.
      {"speed factor beyond 16 bits", "Coordinates", "TablePara", 2, "99999999", "[Coordinates] TablePara",
       [] { return gFileSettings.coordinates.speedFactorAll; }, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = KeyIn(gCommonIniPath, c.section, c.key);
    ASSERT_FALSE(before.empty());
    SetKeyIn(gCommonIniPath, c.section, c.key, WithWord(before, c.word, c.value));
    const std::string box = StartAndTheBox();
    EXPECT_NE(box.find(c.named), std::string::npos) << box;
    EXPECT_EQ(box.rfind(LoadResText(texts::kSettingsReplacedByDefaults).substr(0, 20), 0), 0u) << box;
    EXPECT_DOUBLE_EQ(c.now(), c.expected);
    // The file holds the default again: the next start says nothing.
    EXPECT_EQ(KeyIn(gCommonIniPath, c.section, c.key), before);
    EXPECT_EQ(StartAndTheBox(), "");
  }

  // Several at once: one box that names each of them once.
  const std::string size = KeyIn(gCommonIniPath, "Coordinates", "TableSize");
  SetKeyIn(gCommonIniPath, "Coordinates", "TableSize", WithWord(WithWord(size, 4, "-5"), 5, "0"));
  SetKeyIn(gCommonIniPath, "Coordinates", "TablePos", "999999999 0 0 0 0");
  const std::string box = StartAndTheBox();
  for (const char* named : {"[Coordinates] TableSize (4)", "[Coordinates] TableSize (5)", "[Coordinates] TablePos"}) {
    const size_t at = box.find(named);
    EXPECT_NE(at, std::string::npos) << named << "\n" << box;
    EXPECT_EQ(box.find(named, at + 1), std::string::npos) << named << "\n" << box;
  }
  ui.boxes.clear();
}

// A text where a number belongs is no value anyone meant (it used to read
// as 0: a control voltage of 0 V): every reading path of every section puts
// the key's default back, names it in the one box, and writes the default.
TEST_F(SettingsRangesTest, TextWhereANumberBelongsGoesBackToItsDefaultWithOneMessage) {
  CompleteFiles();
  struct Case {
    const char* what;
    bool user;
    const char* section;
    const char* key;
    const char* value;
    std::function<double()> now;
    double expected;  // the start's default
  };
  const Case cases[] = {
      {"a machine parameter, single", false, "Advanced", "ControlVoltage", "zehn",
       [] { return gFileSettings.advanced.spindleMaxControlVoltage; }, 10},
      {"a list of longs", false, "Simulation", "Sim-Zero-Point", "NaN NaN NaN",
       [] { return gFileSettings.simulation.simZeroPoint[1] * 10000.0 + gFileSettings.simulation.simZeroPoint[2]; },
       20006000},
      {"one word of a list of longs", false, "Simulation", "Sim-Zero-Point", "2000 NaN 6000",
       [] { return gFileSettings.simulation.simZeroPoint[1]; }, 2000},
      {"a list of reals", false, "Miscellaneous", "Counter", "1 1 inf", [] { return gSerialCounter; }, 0},
      {"a short", false, "Simulation", "PcIndex", "schnell", [] { return gFileSettings.simulation.simSpeedSlider; },
       100},
      {"a flag", false, "Coordinates", "ToolMeasured", "ja", [] { return gStartup.toolMeasurement.referencePending; },
       -1},
      {"a machine parameter's leading number", false, "Coordinates", "OperatingMode", "Drehmaschine",
       [] { return gFileSettings.coordinates.operatingMode; }, 1},
      {"a flag word of the table", false, "Coordinates", "TableSize",
       "False 7 0 21000 23000 7000 4800 1048575 ja 0 0 0",
       [] { return gFileSettings.coordinates.toolLengthSensorMounted; }, 0},
      {"a flag written empty", false, "Coordinates", "CAxis", "ja", [] { return gFileSettings.coordinates.cAxisPresent; },
       0},
      {"a single of the spindle table", false, "Coordinates", "TableType",
       "7000 0 0 0 27000 0 0 0 x .01 .01 .01 0 0",
       [] { return gFileSettings.coordinates.machineKindFeedFactor[0]; }, 0.01f},
      {"a zero point's coordinate", false, "Coordinates", "ZeroPoint 2", "x 0 0 0 0 unbenutzt",
       [] { return gZeroPointTable[2].x; }, 0},
      {"the tool in the spindle", false, "ToolChanger", "ActiveTool", "keins", [] { return gStartup.activeTool; }, 0},
      {"a single of its own", false, "MachiningUnits", "HardwareDivider", "zwei",
       [] { return gFileSettings.machiningUnits.spindleHardwareDivider; }, 2},
      {"a whole part taken as a flag", false, "Printing", "Orientation", "quer",
       [] { return gFileSettings.printing.printPortrait; }, -1},
      {"a colour", true, "Colors", "Color Table", "rot", [] { return gFileSettings.colors.tableColor; },
       static_cast<double>(ColorsSettings{}.tableColor)},
      {"a recent file's kind", true, "RecentFiles", "File 1", "Zeichnung /tmp/a.cad",
       [] { return static_cast<double>(gRecentFiles[0].size()); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ": " + c.key + "=" + c.value);
    const std::string& file = c.user ? gUserIniPath : gCommonIniPath;
    const std::string before = KeyIn(file, c.section, c.key);
    SetKeyIn(file, c.section, c.key, c.value);
    const std::string box = StartAndTheBox();
    EXPECT_NE(box.find(std::string("[") + c.section + "] " + c.key), std::string::npos) << box;
    EXPECT_EQ(box.rfind("Diese Einstellungen enthielten keine Zahl, wo eine Zahl stehen muß", 0), 0u) << box;
    EXPECT_DOUBLE_EQ(c.now(), c.expected);
    EXPECT_EQ(KeyIn(file, c.section, c.key), before);
    EXPECT_EQ(StartAndTheBox(), "");
  }

  // Both of the first report at once, in one box, and beside them a value
  // out of its range, each under its own words.
  SetKeyIn(gCommonIniPath, "Advanced", "ControlVoltage", "zehn");
  SetKeyIn(gCommonIniPath, "Simulation", "Sim-Zero-Point", "NaN 2000 6000");
  const std::string size = KeyIn(gCommonIniPath, "Coordinates", "TableSize");
  SetKeyIn(gCommonIniPath, "Coordinates", "TableSize", WithWord(size, 4, "-5"));
  const std::string box = StartAndTheBox();
  const size_t range = box.find("lagen außerhalb des gültigen Bereiches");
  const size_t words = box.find("enthielten keine Zahl");
  ASSERT_NE(range, std::string::npos) << box;
  ASSERT_NE(words, std::string::npos) << box;
  const size_t travel = box.find("[Coordinates] TableSize (4)");
  EXPECT_GT(travel, range);
  EXPECT_LT(travel, words);
  EXPECT_GT(box.find("[Advanced] ControlVoltage"), words) << box;
  EXPECT_NE(box.find("[Simulation] Sim-Zero-Point"), std::string::npos) << box;
  EXPECT_GT(box.find("[Simulation] Sim-Zero-Point"), words) << box;
  ui.boxes.clear();
}

// What a key's own rule makes of a number stays as it is, without a word: a
// limit, a value outside a range that gives a fixed one, the leading number
// of a text, a word flag that is no word it knows, a forced value.
TEST_F(SettingsRangesTest, AKeysOwnRuleForANumberSaysNothing) {
  CompleteFiles();
  struct Case {
    const char* section;
    const char* key;
    const char* value;
    std::function<double()> now;
    double expected;
  };
  const Case cases[] = {
      {"Miscellaneous", "HelixRadius", "150", [] { return gFileSettings.miscellaneous.helixRadiusPercent; }, 100},
      {"Miscellaneous", "HelixRadius", "5", [] { return gFileSettings.miscellaneous.helixRadiusPercent; }, 10},
      {"Simulation", "OpenGL", "250", [] { return gFileSettings.simulation.glSimSpeedSlider; }, 200},
      // The keys whose own rule says what a text that is no number gives.
      {"Simulation", "OpenGL", "abc", [] { return gFileSettings.simulation.glSimSpeedSlider; }, 0},
      {"Printing", "ScaleDrawing", "gross", [] { return gFileSettings.printing.printScaleDrawing; }, 1},
      {"Printing", "ScalePrinter", "gross", [] { return gFileSettings.printing.printScalePrinter; }, 1},
      {"Advanced", "HandWheelsMounted", "ja", [] { return gFileSettings.advanced.handwheelsMounted; }, 0},
      {"Miscellaneous", "StartSpoolSize", "40", [] { return gFileSettings.miscellaneous.spoolRamSetting; }, 31},
      {"Printing", "ScaleDrawing", "-3", [] { return gFileSettings.printing.printScaleDrawing; }, 1},
      {"Advanced", "ControlVoltage", "12,5", [] { return gFileSettings.advanced.spindleMaxControlVoltage; }, 12},
      {"Coordinates", "OperatingMode", "1 Drehmaschine", [] { return gFileSettings.coordinates.operatingMode; }, 1},
      {"Coordinates", "TableOptions", "nein", [] { return gFileSettings.machineIsLathe; }, -1},
      {"Coordinates", "TableSize", "ja 7 0 21000 23000 7000 4800 1048575 0 0 0 0",
       [] { return gFileSettings.coordinates.specialTableFormat; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    SetKeyIn(gCommonIniPath, c.section, c.key, c.value);
    EXPECT_EQ(StartAndTheBox(), "");
    EXPECT_DOUBLE_EQ(c.now(), c.expected);
  }
}

// A settings file broken on the disk (bytes that are no text, not one key of
// ours in them: random bytes, or the zeros a power cut leaves) is written
// anew whole, as a first start writes it, and named in the start's one box;
// the other file stays as it was. A text file without our keys is only
// completed, its own lines kept, without a word.
TEST_F(SettingsRangesTest, AFileWithoutOneReadableKeyIsWrittenAnewAndNamed) {
  CompleteFiles();
  const std::string commonFresh = CommonBytes(), userFresh = UserBytes();
  std::string random(4096, '\0');
  uint32_t seed = 12345;
  for (char& ch : random) {
    seed = seed * 1103515245u + 12345u;
    ch = static_cast<char>(seed >> 24);
  }
  const std::string zeros(4096, '\0');
  struct Case {
    const char* what;
    std::string common, user;  // what the files hold ("" as written by the first start)
  };
  const Case cases[] = {
      {"common file random", random, ""},
      {"user file random", "", random},
      {"both files zeros", zeros, zeros},
  };
  const std::string mark = "keine Einstellung darin lesbar";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    folders.WriteFile(fs::relative(gCommonIniPath, folders.root()).string(), c.common.empty() ? commonFresh : c.common);
    folders.WriteFile(fs::relative(gUserIniPath, folders.root()).string(), c.user.empty() ? userFresh : c.user);
    const std::string box = StartAndTheBox();
    for (const auto& [file, broken] : {std::pair{gCommonIniPath, !c.common.empty()}, {gUserIniPath, !c.user.empty()}}) {
      const size_t at = box.find("Datei " + file + " (" + mark);
      EXPECT_EQ(at != std::string::npos, broken) << file << "\n" << box;
    }
    // Byte for byte as the first start wrote them (the bytes are not shown).
    EXPECT_TRUE(CommonBytes() == commonFresh) << "the common file is not the first start's";
    EXPECT_TRUE(UserBytes() == userFresh) << "the per-user file is not the first start's";
    EXPECT_DOUBLE_EQ(gFileSettings.coordinates.tableTravel[0], 21000);
    EXPECT_EQ(StartAndTheBox(), "");
  }

  const std::string foreign = "[Fremd]\r\nWert=1\r\n";
  folders.WriteFile(fs::relative(gUserIniPath, folders.root()).string(), foreign);
  EXPECT_EQ(StartAndTheBox(), "");
  EXPECT_EQ(UserBytes().rfind(foreign, 0), 0u);
  EXPECT_EQ(KeyIn(gUserIniPath, "Fremd", "Wert"), "1");
  EXPECT_TRUE(HasKey(gUserIniPath, "Colors", "Color Table")) << "completed";
}

}  // namespace
