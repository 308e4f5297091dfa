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
#include "support/test_stroke_font.h"

namespace {

const std::string kDir = std::string(ZARN_SOURCE_DIR) + "/tests/golden/sim";

// "\n" in a text setting is a line break (CR LF).
std::string Lines(const std::string& value) {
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

class SimGoldenTest : public SimTest, public ::testing::WithParamInterface<std::string> {
 protected:
  void Apply(const std::string& key, const std::string& value) {
    auto number = [&] { return static_cast<int32_t>(std::stol(value)); };
    if (key == "copiesX") gWorkpieceCopies[0] = static_cast<int16_t>(number());
    else if (key == "copiesY") gWorkpieceCopies[1] = static_cast<int16_t>(number());
    else if (key == "offsetX") gWorkpieceCopyOffset[0] = number();
    else if (key == "offsetY") gWorkpieceCopyOffset[1] = number();
    else if (key == "travelX") gTableTravel[0] = number();
    else if (key == "travelY") gTableTravel[1] = number();
    else if (key == "testMode") gTestMode = static_cast<int16_t>(number());
    else if (key == "windowMode") gMainWindowMode = static_cast<int16_t>(number());
    else if (key == "din") {
      gSimDinOutput = static_cast<int16_t>(number());
      ui.ScriptFiles({DinPath()});
    } else if (key == "stepFactor") gStepFactor = static_cast<int16_t>(number());
    else if (key == "lowPort") gLowPortFlag = static_cast<int16_t>(number());
    else if (key == "fonts") gStrokeFontCount = static_cast<int16_t>(number());
    else if (key == "lathe") gLatheMode = gMachineIsLathe = static_cast<int16_t>(number());
    else if (key == "zeroZ") gSimZeroPoint[2] = number();
    else if (key == "zeroX") gWorkpieceZeroX = number();
    else if (key == "zeroY") gWorkpieceZeroY = number();
    else if (key == "resolution") gAxisTravelPerStep = {std::stof(value), std::stof(value), std::stof(value), 1};
    else if (key == "delay") gSimStepDelayMs = number();
    else if (key == "serial") gSerialCounter = number();
    else if (key == "text") gTextTable[1] = Lines(value);
    else if (key == "uaxis") gUAxisInstalled = static_cast<int16_t>(number());
    else if (key == "latheFlags") gLatheFlags = static_cast<int16_t>(number());
    else if (key == "backlashX") gAxisBacklash[0] = number();
    else if (key == "backlashZ") gAxisBacklash[2] = number();
    else if (key == "maxFeed") gCutMaxFeed[0] = static_cast<int16_t>(number());
    else if (key == "editorProgram") gProgramFromEditor = static_cast<int16_t>(number());
    else FAIL() << "unknown setting " << key;
  }

  void Script(const std::string& word, const std::string& value) {
    using Step = ScriptClock::Step;
    if (word == "runmode") clock.script.push_back({Step::kRunMode, std::stoi(value)});
    else if (word == "continue") clock.script.push_back({Step::kContinue, std::stoi(value)});
    else if (word == "clock") clock.script.push_back({Step::kClock, std::stoi(value)});
    else if (word == "stop") clock.script.push_back({Step::kStop, 0});
    else if (word == "stop-at-pace") clock.stopAtPace = std::stoi(value);
    else if (word == "repeat") host.repeatAnswers.push_back(static_cast<int16_t>(std::stoi(value)));
    else if (word == "z") ui.ScriptAnswers({static_cast<int16_t>(value == "no" ? 7 : value == "cancel" ? 2 : 6)});
    else if (word == "time") clock.dayStartSeconds = std::stoi(value.substr(0, 2)) * 3600 + std::stoi(value.substr(3, 2)) * 60;
    else FAIL() << "unknown script step " << word;
  }
};

TEST_P(SimGoldenTest, Trace) {
  const std::string caseDir = kDir + "/" + GetParam();
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadGoldenLines(caseDir + "/input", lines));
  std::vector<std::string> records;
  std::vector<std::string> fontLines;
  int16_t mode = 0;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    std::istringstream in(line);
    std::string word, value;
    in >> word;
    std::getline(in >> std::ws, value);
    if (word == "set") {
      const size_t eq = value.find('=');
      Apply(value.substr(0, eq), value.substr(eq + 1));
    } else if (word == "font-height" || word == "glyph") {
      fontLines.push_back(line);
    } else if (word == "menu") {
      mode = static_cast<int16_t>(std::stoi(value));
    } else if (!word.empty() && word.back() == ':') {
      records.push_back(line);
    } else {
      Script(word, value);
    }
  }
  if (!fontLines.empty()) LoadTestStrokeFont(fontLines);
  PutRecords(records);
  gCurrentFileName = "teil.tcd";
  Run(mode);

  std::ostringstream out;
  for (const std::string& t : trace) out << t << "\n";
  for (const std::string& t : clock.log) out << t << "\n";
  if (gSimDinOutput != 0) out << "din:\n" << DinBody();
  out << "end pos (" << gSimPosX << "," << gSimPosY << "," << gSimPosZ << ") zero (" << gSimZeroX << ","
      << gSimZeroY << "," << gSimZeroZ << ") error line " << gSimErrorLine << " abort " << gSimAbortRequested
      << " serial " << gSerialCounter << "\n";
  for (const std::string& h : host.log)
    if (h.rfind("repeat", 0) == 0 || h.rfind("mark", 0) == 0) out << h << "\n";
  for (const RecordedBox& b : ui.boxes) {
    std::string prompt = b.prompt;
    for (char& c : prompt)
      if (c == '\n' || c == '\r') c = ' ';
    out << "box " << prompt << "\n";
  }
  EXPECT_TRUE(MatchesGolden(caseDir, out.str()));
}

INSTANTIATE_TEST_SUITE_P(Sim, SimGoldenTest, ::testing::ValuesIn(GoldenCases(kDir)), GoldenCaseName);

}  // namespace
