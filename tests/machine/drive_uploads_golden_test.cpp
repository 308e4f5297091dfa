// What the controller receives at its next connection after a settings
// window was used: tests/golden/drive_uploads/<case>/input runs window
// actions, the program starts again over the files, connects to a
// controller of the newest generation on a pseudo-terminal, and the decoded
// records of commands 241, 226, 231 and 80 are compared with "expected".
//
// Input lines ("#" lines are comments):
//   window frmParameterCAchse   loads that window (Form_Load)
//   value <control> <number>    a field, check box (-1/0) as the user sets it
//   select <control> <index>    a list row or an option of a group
//   text <control> <text>       a text field
//   enter <control>             Enter in a field
//   click <control>             a button other than the closing ones
//   press <index>               a closing button: 0 OK, 1 Speichern, 2 Abbrechen
//   restart no                  connect without starting the program again
//   controller-c-axis stepper   the C axis the controller reports (command
//                               247): stepper, high-power (the default), none
#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>

#include "core/state.h"
#include "link_fixture.h"
#include "machine/link/connection.h"
#include "machine/link/uploads.h"
#include "machine/params/param_window.h"
#include "params_fixture.h"
#include "startup/settings/settings_files.h"
#include "startup/state.h"
#include "support/golden.h"
#include "support/verb_table.h"
#include "support/build_paths.h"

namespace {

const std::string kDir = std::string(TestSourceDir()) + "/tests/golden/drive_uploads";

void StartProgram() {
  ResetCoreState();
  ResetStartupState();
  InitSettingsFilePaths();
  SetSettingsDefaults();
  int16_t errorFlag = 0;
  LoadAllSettings(errorFlag);
  ComputeZarnDriveRatios();
}

// What the actions work on: the window loaded last, whether the program
// starts again, and the controller.
struct Actions {
  std::unique_ptr<ParamWindow> w;
  bool& restart;
  PeerConfig& peer;
};

// What an action needs before its handler runs: nothing, a loaded window,
// or a loaded window with the control it names.
enum class Needs { kNothing, kWindow, kControl };

// An action's handler: "" when it ran, else what to report (the line, or the
// line with the reason).
struct Action {
  std::string_view verb;
  Needs needs;
  std::string (*handler)(Actions&, const std::string& name, std::istringstream& in, const std::string& line);
};

// The C axis the controller reports for command 247.
constexpr VerbValue<uint8_t> kControllerCAxes[] = {{"stepper", 0x01}, {"high-power", 0x00}, {"none", 0xFF}};
static_assert(VerbsUnique(kControllerCAxes));

constexpr Action kActions[] = {
    {"controller-c-axis", Needs::kNothing,
     [](Actions& a, const std::string& name, std::istringstream&, const std::string& line) {
       const auto* axis = FindVerb(kControllerCAxes, name);
       if (axis == nullptr) return line;
       a.peer.readData = {axis->value};
       return std::string();
     }},
    {"restart", Needs::kNothing,
     [](Actions& a, const std::string& name, std::istringstream&, const std::string&) {
       a.restart = name != "no";
       return std::string();
     }},
    {"window", Needs::kNothing,
     [](Actions& a, const std::string& name, std::istringstream&, const std::string& line) {
       a.w = MakeParamWindow(name);
       if (!a.w) return line;
       a.w->Load();
       return std::string();
     }},
    {"value", Needs::kControl,
     [](Actions& a, const std::string& name, std::istringstream& in, const std::string& line) {
       double v = 0;
       if (!(in >> v)) return line;
       a.w->m.SetValue(name, v);
       return std::string();
     }},
    {"select", Needs::kControl,
     [](Actions& a, const std::string& name, std::istringstream& in, const std::string& line) {
       int i = 0;
       if (!(in >> i)) return line;
       a.w->DropDown(name);
       a.w->m.Select(name, i);
       return std::string();
     }},
    {"text", Needs::kControl,
     [](Actions& a, const std::string& name, std::istringstream& in, const std::string&) {
       std::string rest;
       std::getline(in, rest);
       a.w->m.SetText(name, rest.empty() ? rest : rest.substr(1));
       return std::string();
     }},
    {"enter", Needs::kControl,
     [](Actions& a, const std::string& name, std::istringstream&, const std::string&) {
       a.w->Enter(name);
       return std::string();
     }},
    {"click", Needs::kControl,
     [](Actions& a, const std::string& name, std::istringstream&, const std::string&) {
       a.w->Click(name);
       return std::string();
     }},
    {"press", Needs::kWindow,
     [](Actions& a, const std::string& name, std::istringstream&, const std::string& line) {
       if (!a.w->Command1_Click(std::stoi(name))) return line + " (refused)";
       a.w.reset();
       return std::string();
     }},
};
static_assert(VerbsUnique(kActions));

// Runs the window actions; "" or the line that failed.
std::string RunActions(const std::vector<std::string>& lines, bool& restart, PeerConfig& peer) {
  Actions actions{nullptr, restart, peer};
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string verb, name;
    if (!(in >> verb)) continue;
    in >> name;
    const Action* action = FindVerb(kActions, verb);
    if (action == nullptr) return line;
    if (action->needs != Needs::kNothing && !actions.w) return line;
    if (action->needs == Needs::kControl && !actions.w->m.Has(name)) return line;
    const std::string failed = action->handler(actions, name, in, line);
    if (!failed.empty()) return failed;
  }
  return "";
}

// The data bytes the host sent after each upload command's echo.
std::string UploadRecords(const std::string& transcript) {
  static const std::map<std::string, std::string> kCommands = {
      {"F1", "241"}, {"E2", "226"}, {"E7", "231"}, {"50", "80"}};
  std::istringstream in(transcript);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  std::string out;
  for (size_t i = 0; i + 2 < lines.size(); ++i) {
    if (lines[i].rfind("H> ", 0) != 0) continue;
    auto it = kCommands.find(lines[i].substr(3));
    if (it == kCommands.end() || lines[i + 1] != "C> 16" || lines[i + 2].rfind("H> ", 0) != 0) continue;
    out += it->second + ":" + lines[i + 2].substr(2) + "\n";
  }
  return out;
}

class DriveUploadsGolden : public ::testing::TestWithParam<std::string> {};

TEST_P(DriveUploadsGolden, ConnectionSendsTheSavedValues) {
  const std::string dir = kDir + "/" + GetParam();
  std::vector<std::string> input;
  ASSERT_TRUE(ReadGoldenLines(dir + "/input", input));
  LinkBench bench(LinkWire::kPty);
  RecordingUi ui;
  RecordingZarnParaHost host;
  ScopedPort<ZarnParaHost> hostScope(ZarnParaHostPort(), &host);
  StartProgram();
  bool restart = true;
  PeerConfig peer;
  peer.readData = {0x00};
  ASSERT_EQ(RunActions(input, restart, peer), "") << "input line not understood";
  // The next start of the program reads the files; nothing else survives.
  if (restart) StartProgram();
  peer.versionA = 5;
  peer.versionB = 17;
  peer.flags = 0x3E83;
  peer.info = {3, 5, 2, 0, 3, 0x12, 255, 7, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0};
  bench.UseLinkUploads();
  bench.Start(peer);
  ConnectZarnController();
  EXPECT_TRUE(bench.peer.WaitIdle());
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
  EXPECT_TRUE(MatchesGolden(dir, UploadRecords(bench.peer.Transcript())));
}

INSTANTIATE_TEST_SUITE_P(Cases, DriveUploadsGolden, ::testing::ValuesIn(GoldenCases(kDir)), GoldenCaseName);

}  // namespace
