// Golden traces of the table simulation: settings, records and a script of
// operator answers and clock steps in, the moves, waits and relay events, the
// DIN body, the result and the boxes out.
#include <fstream>
#include <sstream>

#include "core/state.h"
#include "drawing/mainwindow/state.h"
#include "drawing/state.h"
#include "files/file_commands.h"
#include "files/state.h"
#include "core/lathe_flags.h"
#include "machine/params/params_state.h"
#include "machine/settings_names.h"
#include "sim/state.h"
#include "sim_fixture.h"
#include "startup/state.h"
#include "support/golden.h"
#include "support/verb_table.h"
#include "support/test_stroke_font.h"
#include "support/build_paths.h"

namespace {

// Replays each case directory as one test: the lines of its input file become settings, records,
// font lines and operator answers, and the run's results are compared as one text with the stored
// golden. Step sorts the lines by their first word and passes "set" lines on to Apply. Settings
// take effect at once, on top of the defaults from SimTest::SetUp, while records, font lines and
// the clock script are collected first and used when all the input has been read. Trace then runs
// the simulation and gathers its output.
const std::string kDir = std::string(TestSourceDir()) + "/tests/golden/sim";

// "\n" in a text setting is a line break (CR LF).
std::string Lines(const std::string& value) {
  // An input value cannot hold a real line break, so the two characters backslash and n stand for
  // one: the four characters A\nB come out as A, CR, LF, B. A lone backslash at the end is copied
  // as it is.
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value.compare(i, 2, "\\n") == 0) {
      out += "\r\n";
      ++i;
    } else {
      out += value[i];
    }
  }
  return out;
}

// std::stol throws when the value does not start with a number, which fails the case instead of
// running it with 0.
int32_t Number(const std::string& value) { return static_cast<int32_t>(std::stol(value)); }
int16_t Short(const std::string& value) { return static_cast<int16_t>(Number(value)); }

// The verb handlers capture nothing, so they fit in constexpr tables of plain function pointers;
// the fixture reaches them as their first argument.
class SimGoldenTest : public SimTest, public ::testing::WithParamInterface<std::string> {
 protected:
  // A verb of the input (or a key of "set") and what its value does.
  using Verb = VerbRow<void (*)(SimGoldenTest&, const std::string& value)>;

  // set KEY=VALUE: the settings a case may give.
  void Apply(const std::string& key, const std::string& value) {
    static constexpr Verb kSettings[] = {
        {"copiesX", [](SimGoldenTest&, const std::string& v) { gWorkpieceCopies[0] = Short(v); }},
        {"copiesY", [](SimGoldenTest&, const std::string& v) { gWorkpieceCopies[1] = Short(v); }},
        {"offsetX", [](SimGoldenTest&, const std::string& v) { gWorkpieceCopyOffset[0] = Number(v); }},
        {"offsetY", [](SimGoldenTest&, const std::string& v) { gWorkpieceCopyOffset[1] = Number(v); }},
        {"travelX", [](SimGoldenTest&, const std::string& v) { gTableTravel[0] = Number(v); }},
        {"travelY", [](SimGoldenTest&, const std::string& v) { gTableTravel[1] = Number(v); }},
        {"testMode", [](SimGoldenTest&, const std::string& v) { gTestMode = Short(v); }},
        {"windowMode", [](SimGoldenTest&, const std::string& v) { gMainWindowMode = Short(v); }},
        {"din",
         [](SimGoldenTest& t, const std::string& v) {
           gSimDinOutput = Short(v);
           // The scripted file answer is the path DinBody reads later, so the export and the
           // comparison use the same file.
           t.ui.ScriptFiles({t.DinPath()});
         }},
        {"stepFactor", [](SimGoldenTest&, const std::string& v) { gStepFactor = Short(v); }},
        {"lowPort", [](SimGoldenTest&, const std::string& v) { gLowPortFlag = Short(v); }},
        {"fonts", [](SimGoldenTest&, const std::string& v) { gStrokeFontCount = Short(v); }},
        {"lathe", [](SimGoldenTest&, const std::string& v) { gLatheMode = gMachineIsLathe = Short(v); }},
        {"zeroZ", [](SimGoldenTest&, const std::string& v) { gSimZeroPoint[2] = Number(v); }},
        {"zeroX", [](SimGoldenTest&, const std::string& v) { gWorkpieceZeroX = Number(v); }},
        {"zeroY", [](SimGoldenTest&, const std::string& v) { gWorkpieceZeroY = Number(v); }},
        {"resolution",
         [](SimGoldenTest&, const std::string& v) {
           // One value serves the first three axes; the fourth stays at 1.
           gAxisTravelPerStep = {std::stof(v), std::stof(v), std::stof(v), 1};
         }},
        {"delay", [](SimGoldenTest&, const std::string& v) { gSimStepDelayMs = Number(v); }},
        {"serial", [](SimGoldenTest&, const std::string& v) { gSerialCounter = Number(v); }},
        {"text", [](SimGoldenTest&, const std::string& v) { gTextTable[1] = Lines(v); }},
        {"uaxis", [](SimGoldenTest&, const std::string& v) { gUAxisInstalled = Short(v); }},
        {"latheFlags", [](SimGoldenTest&, const std::string& v) { gLatheFlags = Short(v); }},
        {"backlashX", [](SimGoldenTest&, const std::string& v) { gAxisBacklash[0] = Number(v); }},
        {"backlashZ", [](SimGoldenTest&, const std::string& v) { gAxisBacklash[2] = Number(v); }},
        {"maxFeed", [](SimGoldenTest&, const std::string& v) { gCutMaxFeed[0] = Short(v); }},
        {"editorProgram", [](SimGoldenTest&, const std::string& v) { gProgramFromEditor = Short(v); }},
    };
    static_assert(VerbsUnique(kSettings));
    const Verb* setting = FindVerb(kSettings, key);
    // FAIL leaves Apply only. The case is marked as failed, but Trace goes on with the next line.
    if (setting == nullptr) FAIL() << "unknown setting " << key;
    setting->handler(*this, value);
  }

  // The other lines: the settings, the font, the menu entry, and the script
  // of operator answers and clock steps.
  void Step(const std::string& word, const std::string& line, const std::string& value) {
    using ClockStep = ScriptClock::Step;
    static constexpr Verb kVerbs[] = {
        {"set",
         [](SimGoldenTest& t, const std::string& v) {
           // Splits at the first "=", so a text value may contain further ones.
           const size_t eq = v.find('=');
           t.Apply(v.substr(0, eq), v.substr(eq + 1));
         }},
        {"menu", [](SimGoldenTest& t, const std::string& v) { t.mode = static_cast<int16_t>(std::stoi(v)); }},
        {"runmode",
         [](SimGoldenTest& t, const std::string& v) { t.clock.script.push_back({ClockStep::kRunMode, std::stoi(v)}); }},
        {"continue",
         [](SimGoldenTest& t, const std::string& v) { t.clock.script.push_back({ClockStep::kContinue, std::stoi(v)}); }},
        {"clock",
         [](SimGoldenTest& t, const std::string& v) { t.clock.script.push_back({ClockStep::kClock, std::stoi(v)}); }},
        {"stop", [](SimGoldenTest& t, const std::string&) { t.clock.script.push_back({ClockStep::kStop, 0}); }},
        {"stop-at-pace", [](SimGoldenTest& t, const std::string& v) { t.clock.stopAtPace = std::stoi(v); }},
        {"repeat",
         [](SimGoldenTest& t, const std::string& v) { t.host.repeatAnswers.push_back(static_cast<int16_t>(std::stoi(v))); }},
        {"z",
         [](SimGoldenTest& t, const std::string& v) {
           // "no" gives 7 and "cancel" gives 2; any other word gives 6.
           t.ui.ScriptAnswers({static_cast<int16_t>(v == "no" ? 7 : v == "cancel" ? 2 : 6)});
         }},
        {"time",
         [](SimGoldenTest& t, const std::string& v) {
           // Expects two digits each for hour and minute, as the positions are fixed: "07:30"
           // gives 7 * 3600 + 30 * 60 = 27000. This is the time at the clock's starting ticks,
           // wherever the line stands in the input.
           t.clock.dayStartSeconds = std::stoi(v.substr(0, 2)) * 3600 + std::stoi(v.substr(3, 2)) * 60;
         }},
    };
    static_assert(VerbsUnique(kVerbs));
    // The font's lines go to the font writer whole; "<n>:" lines are records.
    if (word == "font-height" || word == "glyph") return fontLines.push_back(line);
    // The whole line is kept, because ParseSimRecordLine needs the index in front of the colon.
    if (!word.empty() && word.back() == ':') return records.push_back(line);
    const Verb* verb = FindVerb(kVerbs, word);
    if (verb == nullptr) FAIL() << "unknown script step " << word;
    verb->handler(*this, value);
  }

  std::vector<std::string> records;
  std::vector<std::string> fontLines;
  // Passed to Run; stays 0 when the input has no "menu" line.
  int16_t mode = 0;
};

TEST_P(SimGoldenTest, Trace) {
  const std::string caseDir = kDir + "/" + GetParam();
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadGoldenLines(caseDir + "/input", lines));
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    std::istringstream in(line);
    std::string word, value;
    in >> word;
    // Takes the rest of the line with its inner spaces, which a text setting needs. For a lone
    // word such as "stop" the value stays empty.
    std::getline(in >> std::ws, value);
    Step(word, line, value);
  }
  if (!fontLines.empty()) LoadTestStrokeFont(fontLines);
  // Called once with all the records, because each call sets gProgramLastIndex anew from its own
  // lines.
  PutRecords(records);
  gCurrentFileName = "teil.tcd";
  Run(mode);

  // The output is grouped by source, not by time: the trace, the clock's log, the DIN body, the
  // end state, the host's lines and the boxes. Changing the order or the wording changes every
  // golden.
  std::ostringstream out;
  for (const std::string& t : trace) out << t << "\n";
  for (const std::string& t : clock.log) out << t << "\n";
  if (gSimDinOutput != 0) out << "din:\n" << DinBody();
  // Read here because Run has waited for the simulation to end and TearDown has not yet reset
  // these values.
  out << "end pos (" << gSimPosX << "," << gSimPosY << "," << gSimPosZ << ") zero (" << gSimZeroX << ","
      << gSimZeroY << "," << gSimZeroZ << ") error line " << gSimErrorLine << " abort " << gSimAbortRequested
      << " serial " << gSerialCounter << "\n";
  for (const std::string& h : host.log)
    if (h.rfind("repeat", 0) == 0 || h.rfind("mark", 0) == 0) out << h << "\n";
  for (const RecordedBox& b : ui.boxes) {
    // Works on a copy, so the recorded box stays as it was. Line breaks turn into spaces to keep
    // each box on one line; a CR LF pair gives two.
    std::string prompt = b.prompt;
    for (char& c : prompt)
      if (c == '\n' || c == '\r') c = ' ';
    out << "box " << prompt << "\n";
  }
  EXPECT_TRUE(MatchesGolden(caseDir, out.str()));
}

// The cases come from the directory itself, so a new case needs no change here.
INSTANTIATE_TEST_SUITE_P(Sim, SimGoldenTest, ::testing::ValuesIn(GoldenCases(kDir)), GoldenCaseName);

}  // namespace
