// The main window's load: every step in its order, each seen with what the
// steps before it have done.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

#include "core/services/error_report.h"
#include "core/state.h"
#include "core/geometry/stroke_fonts.h"
#include "load_hooks_recorder.h"
#include "settings_fixture.h"
#include "startup/start_figures.h"
#include "startup/startup_sequence.h"
#include "startup/state.h"
#include "startup/techno_state.h"

namespace {

namespace fs = std::filesystem;

// The production server sender and the start figures outlive a single test, so the destructor
// takes both back. The sender's lambda captures this object and would dangle if it stayed set.
class StartupSequenceTest : public SettingsTest {
 protected:
  StartupSequenceTest() {
    // Status messages go into the same list as the hook calls, so their place among the load steps
    // can be compared too.
    SetProductionServerSender([this](int16_t kind, const std::string& text) {
      load.calls.push_back("SendProductionServerStatus " + std::to_string(kind) + " " + text);
    });
    // Two fonts make the last index 1, distinct from the -1 that stands before the font list is
    // read.
    CurrentStartFigures().trueTypeFonts = [] { return std::vector<FontListEntryRecord>{{"Serif", 4}, {"Arial", 4}}; };
  }
  ~StartupSequenceTest() override {
    SetProductionServerSender(nullptr);
    ResetStartFigures();
    ResetStrokeFontState();
  }
  RecordingLoadHooks load;
};

TEST_F(StartupSequenceTest, StepsRunInTheirFixedOrder) {
  folders.CopyProgramDataFile("ZARN.QFN");
  folders.WriteFile("program/TalvoRel.cfg", "Pumpe\r\n");
  // Both start on values the load has to change: the mask must be 0 by the first snapshot, and the
  // recent list must turn from 0 to -1 once the settings are read.
  gRecentListEnabled = 0;
  gNoEditMask = 3;
  load.bars = {{"bMainMenu", 0}, {"bMainIconMenu", 0}, {"Meine Leiste", 1}};

  // What the earlier steps have left when each hook is called.
  std::map<std::string, std::vector<std::string>> seen;
  // Each hook call adds nine lines under the hook's name, cut at the first space, so
  // "HideCommandBar bMainIconMenu" is filed under "HideCommandBar". A hook called twice would hold
  // eighteen lines and fail the comparisons below, which therefore also prove a single call.
  load.onCall = [&](const std::string& call) {
    const std::string name = call.substr(0, call.find(' '));
    std::vector<std::string>& s = seen[name];
    s.push_back(std::string("settings file ") + (fs::exists(gCommonIniPath) ? "read" : "missing"));
    s.push_back("edit mask " + std::to_string(gNoEditMask));
    s.push_back("recent list " + std::to_string(gRecentListEnabled));
    s.push_back("techno overlap " + std::to_string(gTechnoDefaultMill.overlapFactor));
    s.push_back("relay 1 " + gStartup.relayNames[0]);
    s.push_back("title " + ui.panels[kPanelTitle]);
    s.push_back("stroke fonts " + std::to_string(gStrokeFontCount));
    s.push_back("truetype last " + std::to_string(gTrueTypeFontLast));
    s.push_back("ramp table " + std::to_string(gStartup.zarnRampTable.size()));
  };

  // The path with a space is one argument and must arrive whole at OpenFileByExtension; the switch
  // beside it must not be opened as a file.
  RunMainWindowLoad({"/home/me/Teil 1.cad", "/UL=1"});

  // The whole list is compared, so an extra, missing or moved call fails. Of the three bars only
  // bMainIconMenu may be hidden. The status line ends in a space because its text is empty.
  EXPECT_EQ(load.calls, (std::vector<std::string>{
                            "SetMainWindowCaption talvo75",
                            "ApplyMainBarLayout",
                            "HideCommandBar bMainIconMenu",
                            "SizeAndCentreMainWindow 800x600",
                            "CreateWorkingArrays",
                            "ResetGridSpacing",
                            "InitDrawFrameFullView",
                            "ApplyViewAndMachineDefaults",
                            "SetToolVisible 2114 off",
                            "StartTimer1 1000",
                            "LoadResidentDialogs",
                            "OpenMachiningDatabase",
                            "CheckToolChangeProgram",
                            "ShowMainWindow",
                            "OpenFileByExtension /home/me/Teil 1.cad",
                            "SendProductionServerStatus 0 ",
                            "RunUsbCheck",
                        }));
  // The bar layout comes before the settings file exists, so apart from the cleared edit mask
  // nothing is loaded yet. A hook that was never called would give an empty list here and fail.
  EXPECT_EQ(seen["ApplyMainBarLayout"],
            (std::vector<std::string>{"settings file missing", "edit mask 0", "recent list 0", "techno overlap 0",
                                      "relay 1 ", "title ", "stroke fonts 0", "truetype last -1", "ramp table 0"}));
  // By now settings, technology defaults and relay names are in, while title, fonts and ramp table
  // are still to come.
  EXPECT_EQ(seen["ResetGridSpacing"],
            (std::vector<std::string>{"settings file read", "edit mask 0", "recent list -1", "techno overlap 5000",
                                      "relay 1 Pumpe", "title ", "stroke fonts 0", "truetype last -1",
                                      "ramp table 0"}));
  EXPECT_EQ(seen["ApplyViewAndMachineDefaults"],
            (std::vector<std::string>{"settings file read", "edit mask 0", "recent list -1", "techno overlap 5000",
                                      "relay 1 Pumpe", "title Willkommen in talvo75", "stroke fonts 1",
                                      "truetype last 1", "ramp table 1024"}));
  EXPECT_EQ(ui.panels[kPanelPrompt], "Bitte wählen Sie im Hauptmenü eine Funktion");
  EXPECT_EQ(gUserLevel, 1);
}

TEST_F(StartupSequenceTest, MachineToolsStayOffWithAutoRunOrWithoutAMachine) {
  struct Case {
    std::vector<std::string> arguments;
    const char* serialPort;
    bool off;
  };
  // Either condition is enough: "/A" turns both tools off although the first port field is 1, and
  // a 5 in that field does so without any switch.
  const Case kCases[] = {{{}, "1 80 50 25", false}, {{"/A"}, "1 80 50 25", true}, {{}, "5 80 50 25", true}};
  CompleteFiles();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.serialPort);
    // State and recorded calls of the previous case are cleared separately; calls left in the list
    // would be counted again.
    ResetAll();
    load.calls.clear();
    SetKeyIn(gCommonIniPath, "Coordinates", "TablePara", c.serialPort);
    RunMainWindowLoad(c.arguments);
    const bool run = std::count(load.calls.begin(), load.calls.end(), "SetToolEnabled 2200 off") == 1;
    const bool manual = std::count(load.calls.begin(), load.calls.end(), "SetToolEnabled 2201 off") == 1;
    EXPECT_EQ(run, c.off);
    EXPECT_EQ(manual, c.off);
    // No file on the command line: nothing to open, and the settings tool stays.
    EXPECT_EQ(std::count_if(load.calls.begin(), load.calls.end(),
                            [](const std::string& s) { return s.rfind("OpenFileByExtension", 0) == 0 ||
                                                              s.rfind("SetToolVisible", 0) == 0; }),
              0);
  }
}

// What a killed copy left in the temporary folder goes at the start; the
// files of running copies and foreign files stay.
TEST_F(StartupSequenceTest, StartRemovesTheTemporaryFilesOfEndedCopies) {
  CompleteFiles();
  // The child supplies a process number that was real and is now unused. It leaves by _exit so
  // that it runs none of the parent's exit handlers, and waitpid reaps it, since an unreaped child
  // still counts as an existing process.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  // The process number in the file name is what tells the first two files apart: one belongs to
  // the ended child, the other to this running test. The third name carries no number.
  const std::string stale = folders.WriteFile("tmp/talvo75-" + std::to_string(child) + "-CADk1l2m3.tmp", "alt");
  const std::string own = folders.WriteFile("tmp/talvo75-" + std::to_string(::getpid()) + "-CADo1w2n3.tmp", "");
  const std::string foreign = folders.WriteFile("tmp/fremd.tmp", "");
  RunMainWindowLoad({});
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(own));
  EXPECT_TRUE(fs::exists(foreign));
}

// The settings give tool 3 the size 150 and the hook changes it to 275 during the load. A final
// 150 would mean the size was taken before CheckToolChangeProgram ran.
TEST_F(StartupSequenceTest, ActiveToolSizeIsTakenAfterTheToolChangeProgram) {
  CompleteFiles();
  SetKeyIn(gCommonIniPath, "ToolChanger", "ActiveTool", "3");
  SetKeyIn(gCommonIniPath, "ToolChanger", "Tool 3", "150");
  load.onCall = [](const std::string& call) {
    // The tool-change program may change the tool table.
    if (call == "CheckToolChangeProgram") gStartup.toolTable[3].radius = 275;
  };
  RunMainWindowLoad({});
  EXPECT_EQ(gStartup.activeToolSize, 275);
}

}  // namespace
