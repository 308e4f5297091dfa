// The command line: the switch rules on one switch line, and which of the
// program's arguments are switches and which the file to open.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "core/state.h"
#include "load_hooks_recorder.h"
#include "settings_fixture.h"
#include "startup/command_line.h"
#include "startup/state.h"

namespace {

namespace fs = std::filesystem;

// Expected or actual state of the six globals the switches write. The defaults are what a row
// expects when no switch is taken, so an empty {} means nothing changed, with zero point 2 as the
// starting number. Keep the order of the fields: Current() fills them by position, and the
// designated initialisers in the tables must follow it.
struct Values {
  int16_t autoRun = 0, pcb = 0, bcf = 0, userLevel = 0, noEdit = 0, zeroPoint = 2;
  bool operator==(const Values&) const = default;
};

Values Current() {
  return {gAutoRunMode, gPcbPlotImport, gBcfLevel, gUserLevel, gNoEditMask, gCurrentZeroPointNo};
}

// Lets a failed comparison of two Values print the fields by name.
std::ostream& operator<<(std::ostream& os, const Values& v) {
  return os << "auto " << v.autoRun << " pcb " << v.pcb << " bcf " << v.bcf << " ul " << v.userLevel << " ne "
            << v.noEdit << " wnp " << v.zeroPoint;
}

// The switch rules on a whole line, as the Windows edition reads its line.
struct LineCase {
  const char* line;
  // What ParseCommandLine leaves in the line after it has taken the switches out.
  const char* rest;
  Values values;
  const char* barLayout;
  int16_t fdb;
};

// A switch can be removed from the line without taking effect: "/UL=5" leaves an empty rest and
// user level 0. The limits show in pairs, such as "/WNP=20" accepted and "/WNP=21" not. A number
// switch takes the text up to the next switch as its value, so in "/BCF=1 C:\a.cad /MEN:b.tlc" the
// path is gone from the rest although the 1 counts. "/ABC" is no switch, because a letter follows
// the "/A".
const LineCase kLineCases[] = {
    {"", "", {}, "", 0},
    {"   ", "", {}, "", 0},
    {"C:\\Zeichnung.cad /A", "C:\\Zeichnung.cad", {.autoRun = -1}, "", 0},
    {"x.cad /a", "x.cad", {.autoRun = -1}, "", 0},
    {"/ABC", "/ABC", {}, "", 0},
    {"/A/PCB x.plt", "x.plt", {.autoRun = -1, .pcb = -1}, "", 0},
    {"/PCB/x.plt", "x.plt", {.pcb = -1}, "", 0},  // "/PCB" takes the "/" behind it along
    {"/PCB/A", "", {.autoRun = -1, .pcb = -1}, "", 0},
    {"/UL=2/NE=3", "", {.userLevel = 2, .noEdit = 3}, "", 0},
    {"/UL=5", "", {}, "", 0},
    {"/UL=-1", "", {}, "", 0},
    {"/BCF=7", "", {.bcf = 7}, "", 0},
    {"/BCF=-7", "", {.bcf = -7}, "", 0},
    {"/NE=2.5", "", {.noEdit = 2}, "", 0},
    {"/NE=x", "", {}, "", 0},
    {"/BCF=99999", "", {}, "", 0},  // beyond 16 bits counts as no number
    {"/WNP=1", "", {}, "", 0},
    {"/WNP=21", "", {}, "", 0},
    {"/WNP=20", "", {.zeroPoint = 20}, "", 0},
    {"/BCF=1 C:\\a.cad /MEN:b.tlc", "", {.bcf = 1}, "b.tlc", 0},
    {"/MEN:.tlc x.cad", "x.cad", {}, "", 0},
    {"x.cad /MEN:bars /A", "", {.autoRun = -1}, "", 0},
    {"/MEN:Meine Leisten.TLC", "", {}, "Meine Leisten.TLC", 0},
    {"/FDB=TRUE x.cad", "x.cad", {}, "", -1},
    {"/FDB=FALSE", "/FDB=FALSE", {}, "", 0},
};

TEST_F(SettingsTest, SwitchRulesOnALine) {
  for (const LineCase& c : kLineCases) {
    SCOPED_TRACE(std::string("line: ") + c.line);
    // The parser writes globals, so without this a switch taken in one row would still show in the
    // next.
    ResetAll();
    // The bar layout starts as "x" and fdb below as 7, values no row expects, so a row passes only
    // if the parser sets both outputs even on an empty line.
    std::string line = c.line, bar = "x";
    int16_t fdb = 7;
    ParseCommandLine(fdb, bar, line);
    EXPECT_EQ(line, c.rest);
    EXPECT_EQ(Current(), c.values);
    EXPECT_EQ(bar, c.barLayout);
    EXPECT_EQ(fdb, c.fdb);
  }
}

TEST_F(SettingsTest, IniSwitchDropsTheTextBeforeItOnALine) {
  const std::string common = gCommonIniPath;
  std::string line = "x.cad /INI:C:\\s.ini y", bar;
  int16_t fdb = 0;
  ParseCommandLine(fdb, bar, line);
  EXPECT_EQ(line, "y");
  EXPECT_EQ(gCommonIniPath, "C:\\s.ini");

  // Without its extension the rest of the line goes, and nothing is taken.
  gCommonIniPath = common;
  line = "x.cad /INI:C:\\s.txt";
  ParseCommandLine(fdb, bar, line);
  EXPECT_EQ(line, "");
  EXPECT_EQ(gCommonIniPath, common);
  // An extension with no name before it is refused as well.
  line = "/INI:.ini";
  ParseCommandLine(fdb, bar, line);
  EXPECT_EQ(gCommonIniPath, common);
  // After "/MEN:" without its extension "/INI:" takes nothing either.
  line = "/MEN:bars /INI:C:\\s.ini";
  ParseCommandLine(fdb, bar, line);
  EXPECT_EQ(line, "");
  EXPECT_EQ(gCommonIniPath, common);
}

// An argument counts as switches only when it consists of them from end to end: "/A/PCB" does,
// while "/A/x.cad" leaves text over and is a path. Upper and lower case are equal here.
TEST(CommandLineTest, OnlyArgumentsThatBeginWithASwitchAreSwitches) {
  struct Case {
    const char* argument;
    bool isSwitch;
  };
  const Case kCases[] = {
      {"/A", true},          {"/a", true},           {"/PCB", true},         {"/A/PCB", true},
      {"/FDB=TRUE", true},   {"/FDB=TRUE/A", true},  {"/UL=2/NE=3", true},   {"/wnp=3", true},
      {"/MEN:x.tlc", true},  {"/INI:/etc/z.ini", true},
      {"/ABC", false},       {"/a/b.cad", false},    {"/pcb/board.plt", false}, {"/A/x.cad", false},
      {"/FDB=FALSE", false}, {"/home/a/x.cad", false}, {"x.cad", false},    {"A", false},
      {"", false},           {"-A", false},
  };
  for (const Case& c : kCases) EXPECT_EQ(IsSwitchArgument(c.argument), c.isSwitch) << c.argument;
}

// The program's arguments: switches and the file to open.
struct ArgumentCase {
  std::vector<std::string> arguments;
  const char* file;
  Values values;
};

// Unlike on a single line, a switch's value ends with its argument, so "/BCF=1" cannot swallow the
// path after it. Empty and blank arguments are never the file: {"", "b.cad"} opens b.cad.
const ArgumentCase kArgumentCases[] = {
    {{}, "", {}},
    {{"   "}, "", {}},
    {{"C:\\Zeichnung.cad", "/A"}, "C:\\Zeichnung.cad", {.autoRun = -1}},
    {{"x.cad", "/a"}, "x.cad", {.autoRun = -1}},
    {{"/ABC"}, "/ABC", {}},
    {{"/UL=2/NE=3"}, "", {.userLevel = 2, .noEdit = 3}},
    {{"/UL=2", "/NE=3"}, "", {.userLevel = 2, .noEdit = 3}},
    {{"/WNP=20", "/BCF=7"}, "", {.bcf = 7, .zeroPoint = 20}},
    // Paths of this system keep their slashes.
    {{"/home/a/x.cad"}, "/home/a/x.cad", {}},
    {{"/a/b.cad", "/A"}, "/a/b.cad", {.autoRun = -1}},
    {{"/pcb/board.plt", "/PCB"}, "/pcb/board.plt", {.pcb = -1}},
    {{"/home/me/Meine Zeichnung.cad"}, "/home/me/Meine Zeichnung.cad", {}},
    // A file between switches stays a file; on one line it went with "/BCF=".
    {{"/BCF=1", "C:\\a.cad", "/MEN:b.tlc"}, "C:\\a.cad", {.bcf = 1}},
    // "/MEN:" without its extension drops only the rest of the switches.
    {{"x.cad", "/MEN:bars", "/INI:x.ini", "/A"}, "x.cad", {.autoRun = -1}},
    // Each switch is taken once; a repeated one is left as text to open.
    {{"/UL=2", "/UL=3"}, "/UL=3", {.userLevel = 2}},
    {{"/FDB=FALSE"}, "/FDB=FALSE", {}},
    {{"/FDB=TRUE", "x.cad"}, "x.cad", {}},
    // Only the first of several files opens; the switches after it still count.
    {{"a.cad", "/A", "b.cad"}, "a.cad", {.autoRun = -1}},
    {{"", "b.cad"}, "b.cad", {}},
};

TEST_F(SettingsTest, ArgumentsGiveSwitchesAndTheFileToOpen) {
  // Stands outside the loop, so the one check after the last row covers all of them.
  RecordingLoadHooks load;
  for (const ArgumentCase& c : kArgumentCases) {
    std::string trace;
    for (const auto& a : c.arguments) trace += "[" + a + "] ";
    SCOPED_TRACE(trace);
    ResetAll();
    // A row without a file must overwrite this with an empty string, not leave it alone.
    std::string file = "unchanged";
    ApplyCommandLineAndSettings(c.arguments, file);
    EXPECT_EQ(file, c.file);
    EXPECT_EQ(Current(), c.values);
  }
  // None of these names an existing bar layout.
  EXPECT_TRUE(load.calls.empty());
}

TEST_F(SettingsTest, IniSwitchNamesTheCommonFileAndTheFileIsStillOpened) {
  // The extension is in capitals to show that its case does not matter.
  const std::string ini = folders.common() + "/Werkstatt.INI";
  std::string file;
  ApplyCommandLineAndSettings({"x.cad", "/INI:" + ini}, file);
  EXPECT_EQ(file, "x.cad");
  EXPECT_EQ(gCommonIniPath, ini);
  // The settings are read from, and completed into, that file.
  EXPECT_TRUE(fs::exists(ini));
  // The test never writes this key, so it can only have come from completing the settings file.
  EXPECT_EQ(KeyIn(ini, "Advanced", "Ramps"), "4 0");
}

// The switch only picks the number; the coordinates come from the settings read in the same call,
// so the keys must be in the file before it. Zero point 1 is added to the chosen one: X is 100 + 5
// = 105 and Y is 200 + 6 = 206, while Z, U and C get 0 added and stay 7, 8 and 9.
TEST_F(SettingsTest, ZeroPointSwitchActsThroughTheSettingsRead) {
  CompleteFiles();
  SetKeyIn(gCommonIniPath, "Coordinates", "ZeroPoint 1", "100 200 0 0 0 Basis");
  SetKeyIn(gCommonIniPath, "Coordinates", "ZeroPoint 7", "5 6 7 8 9 Platte");
  std::string file;
  ApplyCommandLineAndSettings({"/WNP=7"}, file);
  EXPECT_EQ(gCurrentZeroPointNo, 7);
  EXPECT_EQ((std::array<int32_t, 5>{gWorkZeroX, gWorkZeroY, gWorkZeroZ, gWorkZeroU, gWorkZeroC}),
            (std::array<int32_t, 5>{105, 206, 7, 8, 9}));
}

TEST_F(SettingsTest, BarLayoutIsLoadedOnlyWhenItExistsAndHidesTheUsersBars) {
  RecordingLoadHooks load;
  // Of the bars with 0 only bMainIconMenu is hidden afterwards; the one with 1 is hidden too.
  load.bars = {{"bMainMenu", 0}, {"bMainIconMenu", 0}, {"Meine Leiste", 1}, {"bCadIcons", 0}};
  std::string file;
  ApplyCommandLineAndSettings({"/MEN:" + folders.program() + "/fehlt.tlc"}, file);
  EXPECT_TRUE(load.calls.empty());

  // Only the existence of the file counts here, its content is no real layout.
  const std::string bars = folders.WriteFile("program/leisten.tlc", "x");
  ApplyCommandLineAndSettings({"/MEN:" + bars}, file);
  // The order is part of the check: the layout is loaded first, then the bars are hidden in the
  // order of the list.
  EXPECT_EQ(load.calls, (std::vector<std::string>{"LoadCommandBarConfiguration " + bars,
                                                  "HideCommandBar bMainIconMenu", "HideCommandBar Meine Leiste"}));
  EXPECT_EQ(file, "");
}

}  // namespace

namespace {

TEST_F(SettingsTest, FilesAfterTheFirstAreNamedOnStandardError) {
  struct Case {
    std::vector<std::string> arguments;
    const char* file;
    const char* ignored;  // "" when nothing may be said
  };
  const Case kCases[] = {
      {{"eins.cad"}, "eins.cad", ""},
      {{"eins.cad", "/UL=2"}, "eins.cad", ""},
      {{"eins.cad", "zwei.cad"}, "eins.cad", "zwei.cad"},
      {{"/A", "eins.cad", "zwei.cad", "drei.znc"}, "eins.cad", "zwei.cad, drei.znc"},
      // What a repeated switch leaves is a file name too, and goes after the files.
      {{"eins.cad", "/UL=2", "/UL=3"}, "eins.cad", "/UL=3"},
  };
  for (const Case& c : kCases) {
    std::string trace;
    for (const auto& a : c.arguments) trace += "[" + a + "] ";
    SCOPED_TRACE(trace);
    ResetAll();
    std::string file;
    // Capturing must end before the next row starts it again, so the text is fetched right after
    // the call and ahead of the checks.
    testing::internal::CaptureStderr();
    ApplyCommandLineAndSettings(c.arguments, file);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(file, c.file);
    if (*c.ignored == 0) {
      EXPECT_EQ(said, "");
    } else {
      // The names are joined by ", " in one message that ends with a single line break.
      EXPECT_EQ(said, std::string("talvo75: Nur die erste Datei wird geöffnet; nicht geöffnet: ") + c.ignored + "\n");
    }
  }
}

TEST(InfoSwitchesTest, HelpAndVersionAnswerAndEndTheStart) {
  struct Case {
    std::vector<std::string> arguments;
    // -1 lets the start go on, 0 means the question was answered and the program can end with that
    // status.
    int status;
    const char* shows;  // "usage", "version" or ""
  };
  // The spelling must match exactly, so "-help" and "--HELP" are not answered. Help wins over
  // version even when it comes second.
  const Case kCases[] = {
      {{}, -1, ""},
      {{"x.cad"}, -1, ""},
      {{"/UL=2", "x.cad"}, -1, ""},
      {{"-help"}, -1, ""},
      {{"--HELP"}, -1, ""},
      {{"--help"}, 0, "usage"},
      {{"x.cad", "--help"}, 0, "usage"},
      {{"--version"}, 0, "version"},
      {{"/A", "--version"}, 0, "version"},
      {{"--version", "--help"}, 0, "usage"},
  };
  const std::string usage = CommandLineUsageText();
  for (const Case& c : kCases) {
    std::string trace;
    for (const auto& a : c.arguments) trace += "[" + a + "] ";
    SCOPED_TRACE(trace);
    std::ostringstream out;
    EXPECT_EQ(AnswerInfoSwitches(c.arguments, out), c.status);
    const std::string shows = c.shows;
    if (shows == "usage") {
      EXPECT_EQ(out.str(), usage);
    } else if (shows == "version") {
      EXPECT_EQ(out.str(), "talvo75  Version 7.50\n");
    } else {
      EXPECT_EQ(out.str(), "");
    }
  }
}

TEST(InfoSwitchesTest, UsageNamesEverySwitchInGerman) {
  const std::string usage = CommandLineUsageText();
  EXPECT_EQ(usage.rfind("Aufruf: talvo75 [Schalter] [Datei]\n", 0), 0u) << usage;
  // The search text begins with a line break and two blanks, so a switch is found only at the
  // start of its own line, not inside a description.
  for (const char* sw : {"/UL=n", "/NE=n", "/WNP=n", "/BCF=n", "/A ", "/PCB", "/FDB=TRUE", "/MEN:", "/INI:", "--help",
                         "--version", "--check-install"})
    EXPECT_NE(usage.find(std::string("\n  ") + sw), std::string::npos) << sw;
  EXPECT_NE(usage.find("Benutzerstufe 0 bis 3"), std::string::npos);
  // Each line below the introduction is a switch the parser knows, with its text.
  std::istringstream lines(usage);
  std::string line;
  // Skip the two lines of introduction; the loop below takes every further line for a switch.
  std::getline(lines, line);
  std::getline(lines, line);
  int listed = 0;
  while (std::getline(lines, line)) {
    ASSERT_EQ(line.rfind("  ", 0), 0u) << line;
    // The form runs from the third column to the next blank. Without a blank it takes the whole
    // rest of the line, and the length check below then fails.
    const std::string form = line.substr(2, line.find(' ', 2) - 2);
    // Two columns are the indent, so at least three characters must follow the form.
    EXPECT_GT(line.size(), form.size() + 4) << "no description: " << line;
    if (form.rfind("--", 0) != 0) {
      // The placeholder in a form like "/UL=n" is no number, yet it is still recognised as a
      // switch.
      EXPECT_TRUE(IsSwitchArgument(form)) << form;
    }
    ++listed;
  }
  // Equals the number of names searched for above, so a new switch in the usage text needs both
  // places changed.
  EXPECT_EQ(listed, 12);
}

}  // namespace
