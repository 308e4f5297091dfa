// Bar-layout files on disk: the header and sizes the writer leaves, the load
// with its kept status texts and caption, the user-level rules, the refusals
// of broken files from the file dialog and at start-up, and a customised set
// that comes back whole through "/MEN:".
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

#include "core/path_helpers.h"
#include "core/records/byte_io.h"
#include "core/state.h"
#include "files/file_commands.h"
#include "files/ports.h"
#include "platform/folders.h"
#include "platform/commandbar/command_bar_layout.h"
#include "platform/commandbar/customize_ops.h"
#include "startup/command_line.h"
#include "startup/ports.h"
#include "startup/startup_sequence.h"
#include "startup/state.h"
#include "support/test_folders.h"
#include "support/test_ports.h"
#include "support/unprivileged.h"
#include "ui/bar_layout_file.h"
#include "ui/bars_fixture.h"
#include "ui/icon_bar.h"
#include "ui/main_bars.h"
#include "ui/state.h"
#include "ui/status_popup.h"
#include "ui/toolbar_rules.h"

namespace {

// The file commands over one control, recording the caption suffix.
class BarFileCommands final : public FileCommandHooks {
 public:
  // Tests bar-layout files from the writer to the running bars: a 12-byte header with version,
  // mask and two lengths, then the main block and an optional section block. The two hook classes
  // pass the program's calls on to a test control, one for the file dialog and one for the
  // start-up with "/MEN:". Header and WithoutPanel build files that the writer would not leave,
  // while ExpectSameDump and the byte readers check results. The tests share globals such as
  // gUserLevel, gCoordinateModeMask and gSectionBarLayout, which the rig resets before each test.
  explicit BarFileCommands(CommandBarModel& bar) : bar_(bar) {}
  void SetCaptionSuffix(const std::string& text) override { suffixes.push_back(text); }
  bool SaveCommandBarConfiguration(const std::string& path) override {
    // The leading :: is needed: inside the class the plain name finds this member, which hides the
    // free function with two parameters.
    return ::SaveCommandBarConfiguration(bar_, path);
  }
  void LoadCommandBarConfiguration(const std::string& path) override { ::LoadCommandBarConfiguration(bar_, path); }
  std::vector<std::string> suffixes;

 private:
  CommandBarModel& bar_;
};

// The start-up's view of the main window's bars.
class BarLoadHooks final : public MainWindowLoadHooks {
 public:
  explicit BarLoadHooks(CommandBarModel& bar) : bar_(bar) {}
  void LoadCommandBarConfiguration(const std::string& path) override { ::LoadCommandBarConfiguration(bar_, path); }
  int32_t CommandBarCount() override { return bar_.BandCount(); }
  std::string CommandBarName(int32_t index) override { return bar_.BandAt(index).name; }
  int16_t CommandBarOrigin(int32_t index) override { return bar_.BandAt(index).kind; }
  // The start-up works with band positions, while the control shows and hides by name, so the
  // index is turned into a name here.
  void HideCommandBar(int32_t index) override { bar_.SetBandVisible(bar_.BandAt(index).name, false); }

 private:
  CommandBarModel& bar_;
};

// Compares two dumps line by line, naming the first line that differs.
void ExpectSameDump(const std::string& actual, const std::string& expected) {
  // Each text has its own offset, and both move on by one line per round, so the reported line
  // number holds for both.
  size_t a = 0, e = 0;
  for (int line = 1; a < actual.size() || e < expected.size(); ++line) {
    const size_t an = actual.find('\n', a), en = expected.find('\n', e);
    // On the last line the find gives npos, and npos minus the offset is a huge count, so substr
    // takes the rest of the text.
    const std::string al = actual.substr(a, an - a), el = expected.substr(e, en - e);
    if (al != el) {
      ADD_FAILURE() << "line " << line << "\n  actual:   " << al << "\n  expected: " << el;
      return;
    }
    // The lines are equal here, but one text may end while the other goes on: "a" against "a\n"
    // gives npos and 1, which is reported as a difference in length.
    if (an == std::string::npos || en == std::string::npos) {
      EXPECT_EQ(an, en) << "dumps of different length";
      return;
    }
    a = an + 1;
    e = en + 1;
  }
}

int16_t I16At(const std::string& bytes, size_t at) {
  // Low byte first: 4F 02 gives 0x024F, or 591. The casts to uint8_t keep a byte of 0x80 or more
  // from being sign-extended over the other one.
  return static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}
int32_t I32At(const std::string& bytes, size_t at) {
  // The bytes are gathered unsigned, so shifting the top byte by 24 cannot overflow a signed
  // value; FF FF FF FF ends up as -1.
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
  return static_cast<int32_t>(v);
}

std::string Header(int16_t version, int16_t mask, int32_t l1, int32_t l2) {
  // Writes 2 + 2 + 4 + 4 = 12 bytes, low byte first, whatever the byte order of the machine. The
  // lengths are taken as given, so a case can state one that does not match its content.
  std::string h;
  for (int i = 0; i < 2; ++i) h += static_cast<char>((version >> (8 * i)) & 0xff);
  for (int i = 0; i < 2; ++i) h += static_cast<char>((mask >> (8 * i)) & 0xff);
  for (int i = 0; i < 4; ++i) h += static_cast<char>((l1 >> (8 * i)) & 0xff);
  for (int i = 0; i < 4; ++i) h += static_cast<char>((l2 >> (8 * i)) & 0xff);
  return h;
}

// The block with the panel taken off the main status bar (its tool stays
// in the block).
std::string WithoutPanel(std::string block, int32_t panel) {
  const size_t band = block.find("band name=\"" + std::string(kBandMainStatusBar) + "\"");
  const size_t list = block.find(" tools=", band);
  // The search starts one past the blank in front of "tools=", or it would stop at that blank. The
  // list ends at the next blank or at the line's end.
  const size_t end = block.find_first_of(" \n", list + 1);
  // A list found beyond the band's line break belongs to another band, so it counts as not found.
  if (band == std::string::npos || list == std::string::npos || list > block.find('\n', band)) {
    ADD_FAILURE() << "no status bar in the block";
    return block;
  }
  std::string kept;
  // The 7 skips " tools=". The added comma lets the loop treat the last id like the others:
  // "800,801,802," without 801 becomes "800,802".
  std::string ids = block.substr(list + 7, end - list - 7) + ",";
  for (size_t at = 0, comma; (comma = ids.find(',', at)) != std::string::npos; at = comma + 1) {
    const std::string id = ids.substr(at, comma - at);
    if (id != std::to_string(panel)) kept += (kept.empty() ? "" : ",") + id;
  }
  // If nothing was left out, kept plus a comma equals ids, and the case would test an intact bar.
  EXPECT_NE(kept + ",", ids) << "panel " << panel << " is not on the status bar";
  return block.replace(list + 7, end - list - 7, kept);
}

class BarLayoutFile : public ::testing::Test {
 protected:
  // The order of the members matters: the commands refer to the rig's bar and the scope to the
  // commands, so each is built after what it uses and destroyed before it.
  TestFolders folders;
  BarsRig rig;
  BarFileCommands commands{rig.bar};
  ScopedPort<FileCommandHooks> scope{FileCommandPort(), &commands};
  RecordingUi& ui = DefaultTestPorts().ui;
  std::string Path(const std::string& name) const { return folders.root() + "/" + name; }
};

TEST_F(BarLayoutFile, SaveWithoutSectionLayoutWritesHeaderAndMainBlockOnly) {
  // Set after the rig has reset the globals, so that the header must carry this value at offset 2.
  gCoordinateModeMask = 5;
  const std::string path = Path("abc.tlc");
  ASSERT_TRUE(SaveCommandBarConfiguration(rig.bar, path));
  const std::string bytes = ReadWholeFile(path);
  const std::string block = SaveLayout(rig.bar);
  ASSERT_EQ(bytes.size(), 12 + block.size());
  // The bytes 4F 02 are version 591, low byte first.
  EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 0x4F);
  EXPECT_EQ(static_cast<uint8_t>(bytes[1]), 0x02);
  EXPECT_EQ(I16At(bytes, 2), 5);
  EXPECT_EQ(I32At(bytes, 4), static_cast<int32_t>(block.size()));
  // The section length is zero because no section layout is stored, and the file ends with the
  // main block.
  EXPECT_EQ(bytes.substr(8, 4), std::string(4, '\0'));
  EXPECT_EQ(bytes.substr(12), block);
}

TEST_F(BarLayoutFile, SaveOverALongerFileLeavesExactlyTheNewContent) {
  // The old file has 3 MiB, far more than the new content, so a writer that did not shorten it
  // would show in the size check.
  const std::string path = folders.WriteFile("long.tlc", std::string(3 * 1024 * 1024, 'x'));
  // A header line alone is enough here, as the test expects the stored section bytes in the file
  // exactly as they are.
  const std::string section = "zarn-command-bar-layout 1\n";
  gSectionBarLayout.assign(section.begin(), section.end());
  ASSERT_TRUE(SaveCommandBarConfiguration(rig.bar, path));
  const std::string bytes = ReadWholeFile(path);
  const std::string block = SaveLayout(rig.bar);
  ASSERT_EQ(bytes.size(), 12 + block.size() + section.size());
  EXPECT_EQ(I32At(bytes, 8), static_cast<int32_t>(section.size()));
  EXPECT_EQ(bytes.substr(12 + block.size()), section);
  // No temporary file may be left beside the saved one.
  EXPECT_EQ(folders.TempFileCount(), 0);
}

TEST_F(BarLayoutFile, AFailedSaveIsReportedAndSetsNoCaption) {
  // A path whose folder is a file cannot be created.
  const std::string blocked = folders.WriteFile("plain", "x") + "/new.tlc";
  EXPECT_FALSE(SaveCommandBarConfiguration(rig.bar, blocked));
  EXPECT_EQ(ui.boxes.size(), 1u);
  // Through the file dialog: no caption suffix after the failure.
  ui.ScriptFiles({blocked});
  std::string chosen;
  int16_t result = 0;
  // The index -1 opens the save dialog and 0 the load dialog, as the titles in the next test show.
  ShowFileDialogAndDispatch(kFileKindBarLayout, -1, chosen, result);
  EXPECT_TRUE(commands.suffixes.empty());
  // The second box comes from the dialog's save; the first one was the direct call's.
  EXPECT_EQ(ui.boxes.size(), 2u);
}

// An installed program's folder cannot be written: both dialogs start in the
// user's own settings folder, also where the program's folder could be.
TEST_F(BarLayoutFile, TheDialogsStartInTheUsersSettingsFolder) {
  const std::string settings = GetUserSettingsFolder();
  // rfind with position 0 matches only at the start, so this asks whether the settings folder lies
  // under the temporary root.
  EXPECT_EQ(settings.rfind(folders.root(), 0), 0u) << settings;
  EXPECT_NE(settings, GetProgramFolder());
  std::string chosen;
  int16_t result = 0;
  // No file is scripted, so the dialog counts as cancelled, yet its folder, title and extension
  // are still recorded.
  ShowFileDialogAndDispatch(kFileKindBarLayout, -1, chosen, result);
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_EQ(ui.fileDialogs[0].initialFolder, settings);
  EXPECT_EQ(ui.fileDialogs[0].title, "Konfiguration Speichern");
  EXPECT_EQ(ui.fileDialogs[0].defaultExtension, "tlc");
  SetProgramFolderOverride(folders.root() + "/no-such-folder");
  ShowFileDialogAndDispatch(kFileKindBarLayout, 0, chosen, result);
  // The override is put back before the next ASSERT, which could leave the test early and pass the
  // wrong folder on to later tests.
  SetProgramFolderOverride(folders.program());
  ASSERT_EQ(ui.fileDialogs.size(), 2u);
  EXPECT_EQ(ui.fileDialogs[1].initialFolder, settings);
  EXPECT_EQ(ui.fileDialogs[1].title, "Konfiguration Laden");
  EXPECT_TRUE(commands.suffixes.empty());  // cancelled: nothing happens
}

TEST_F(BarLayoutFile, LoadKeepsThePanelTextsAndNamesTheFileInTheCaption) {
  const std::string path = Path("abc.tlc");
  // Saved before the changes below, so the file holds the old captions and the visible tool. After
  // the load, kept captions and a restored tool tell apart what stays and what comes from the
  // file.
  ASSERT_TRUE(SaveCommandBarConfiguration(rig.bar, path));
  rig.bar.FindTool(800)->caption = "TITEL";
  rig.bar.FindTool(801)->caption = "Punkt wählen";
  rig.bar.FindTool(802)->caption = "Info";
  rig.bar.FindTool(1012)->visible = false;
  // A section layout from an earlier file: this file holds none, so it goes.
  const std::string section = "zarn-command-bar-layout 1\n";
  gSectionBarLayout.assign(section.begin(), section.end());
  // Makes sure that there is a stored section layout to lose, or the check after the load would
  // prove nothing.
  ASSERT_TRUE(HasStoredLayout(gSectionBarLayout));
  ASSERT_TRUE(LoadCommandBarConfiguration(rig.bar, path));
  EXPECT_EQ(rig.bar.FindTool(800)->caption, "TITEL");
  EXPECT_EQ(rig.bar.FindTool(801)->caption, "Punkt wählen");
  EXPECT_EQ(rig.bar.FindTool(802)->caption, "Info");
  EXPECT_TRUE(rig.bar.FindTool(1012)->visible);  // from the file
  ASSERT_EQ(commands.suffixes.size(), 1u);
  EXPECT_EQ(commands.suffixes[0], "abc.tlc");
  EXPECT_FALSE(HasStoredLayout(gSectionBarLayout));
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(BarLayoutFile, AMissingFileDoesNothing) {
  const std::string before = rig.bar.Dump();
  // A missing file returns false without a message, unlike a broken one, which brings up a box.
  EXPECT_FALSE(LoadCommandBarConfiguration(rig.bar, Path("none.tlc")));
  EXPECT_EQ(rig.bar.Dump(), before);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_TRUE(commands.suffixes.empty());
}

TEST_F(BarLayoutFile, TheMaskIsTakenOnlyForRestrictedLevelsFromVersion590On) {
  const std::string block = SaveLayout(rig.bar);
  struct Case {
    int16_t level, version, stored, expected;
  };
  // The mask before each load is 15, so an expected 15 means that the stored value was ignored.
  // Levels 1 and 2 take it from version 590 on, even a 0 as in {2, 590, 0, 0}; version 589 leaves
  // 15, and so do levels 0 and 3.
  const Case cases[] = {
      {0, 591, 3, 15}, {3, 591, 3, 15}, {1, 591, 3, 3},  {2, 590, 0, 0},
      {2, 591, 0x7ff, 0x7ff}, {1, 589, 3, 15}, {2, 100, 1, 15},
  };
  for (const Case& c : cases) {
    // Set again for each case, because an earlier one may have taken its mask from the file.
    gCoordinateModeMask = 15;
    gUserLevel = c.level;
    const std::string path = folders.WriteFile("m.tlc", Header(c.version, c.stored, static_cast<int32_t>(block.size()), 0) + block);
    // The load succeeds for old versions too; only the mask depends on the version.
    EXPECT_TRUE(LoadCommandBarConfiguration(rig.bar, path)) << c.version;
    EXPECT_EQ(gCoordinateModeMask, c.expected) << c.level << " " << c.version;
  }
}

TEST_F(BarLayoutFile, RestrictedLevelsLockEveryBandOfAnAppliedLayout) {
  const std::string path = Path("lock.tlc");
  ASSERT_TRUE(SaveCommandBarConfiguration(rig.bar, path));
  std::map<std::string, int32_t> before;
  // Flags are kept by band name, so the comparison does not depend on the order of the bands after
  // a load.
  for (int32_t i = 0; i < rig.bar.BandCount(); ++i) before[rig.bar.BandAt(i).name] = rig.bar.BandAt(i).flags;
  // At least the icon bar must allow customising at first, or clearing that bit could not be seen.
  EXPECT_NE(before[kBandMainIconMenu] & kBandFlagCustomise, 0);
  for (int16_t level : {1, 2}) {
    gUserLevel = level;
    ASSERT_TRUE(LoadCommandBarConfiguration(rig.bar, path));
    ASSERT_EQ(rig.bar.BandCount(), static_cast<int32_t>(before.size()));
    for (int32_t i = 0; i < rig.bar.BandCount(); ++i) {
      const CommandBand& band = rig.bar.BandAt(i);
      // Only the customise bit may go; the other flags must stay as saved.
      EXPECT_EQ(band.flags, before[band.name] & ~kBandFlagCustomise) << band.name;
    }
  }
  // These loads follow the locked ones on the same control, so the bit must come back from the
  // file and not stay cleared.
  for (int16_t level : {0, 3}) {
    gUserLevel = level;
    ASSERT_TRUE(LoadCommandBarConfiguration(rig.bar, path));
    EXPECT_EQ(rig.bar.FindBand(kBandMainIconMenu)->flags, before[kBandMainIconMenu]);
  }
}

TEST_F(BarLayoutFile, BrokenFilesAreRefusedFromTheFileDialogAndAtStartUp) {
  const std::string block = SaveLayout(rig.bar);
  const int32_t l1 = static_cast<int32_t>(block.size());
  std::string noStatus = block;
  // The new name has 14 letters like the old one, so the block keeps its length and l1 still fits.
  // Only the missing status bar is wrong.
  noStatus.replace(noStatus.find("bMainStatusBar"), 14, "bMainStatusBaz");
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The length cases state more than the file holds, such as 50 section bytes where 4 follow. The
  // parse cases have correct lengths, 12 for "not a layout" and 4 for "junk", so that the content
  // itself must be refused.
  const Case cases[] = {
      {"header cut short", Header(591, 15, l1, 0).substr(0, 9)},
      {"main length past the end", Header(591, 15, l1 + 10, 0) + block},
      {"section length past the end", Header(591, 15, l1, 50) + block + "zarn"},
      {"negative section length", Header(591, 15, l1, -1) + block},
      {"main length under 3", Header(591, 15, 2, 0) + "ab"},
      {"block that does not parse", Header(591, 15, 12, 0) + "not a layout"},
      {"section block that does not parse", Header(591, 15, l1, 4) + block + "junk"},
      {"no bMainStatusBar", Header(591, 15, l1, 0) + noStatus},
  };
  // Copied into a vector so that the panel cases, whose blocks are built at run time, can join the
  // list.
  std::vector<Case> all(std::begin(cases), std::end(cases));
  // Without one of its panels the status bar would show no title, no
  // prompt of a drawing command, or no information.
  for (int32_t panel : {800, 801, 802}) {
    const std::string without = WithoutPanel(block, panel);
    // Literals are chosen because Case keeps only a pointer, and a composed string would be gone
    // before the loop reads it.
    const char* what = panel == 800 ? "no panel 800" : panel == 801 ? "no panel 801" : "no panel 802";
    // The shortened block needs its own length in the header; with l1 the file would fail for its
    // length and not for the panel.
    all.push_back({what, Header(591, 15, static_cast<int32_t>(without.size()), 0) + without});
  }
  for (const Case& c : all) {
    const std::string path = folders.WriteFile("bad.tlc", c.bytes);
    const std::string before = rig.bar.Dump();
    const std::vector<uint8_t> stored = gMainBarLayout;
    // The boxes are shared by all cases, so they are cleared to count one from the dialog and a
    // second from the start-up.
    ui.boxes.clear();
    // From the File menu's dialog.
    ui.ScriptFiles({path});
    std::string chosen;
    int16_t result = 0;
    ShowFileDialogAndDispatch(kFileKindBarLayout, 0, chosen, result);
    ASSERT_EQ(ui.boxes.size(), 1u) << c.what;
    // The message must name the file, so that the user knows which one was refused.
    EXPECT_NE(ui.boxes[0].prompt.find(path), std::string::npos) << c.what;
    EXPECT_EQ(rig.bar.Dump(), before) << c.what;
    // The stored main layout must survive as well, not only the bars on the screen.
    EXPECT_EQ(gMainBarLayout, stored) << c.what;
    EXPECT_TRUE(commands.suffixes.empty()) << c.what;
    // At start-up: the default bars stay.
    BarLoadHooks hooks(rig.bar);
    // The port is set only for this round and is released before the hooks it points to.
    ScopedPort<MainWindowLoadHooks> load(MainWindowLoadPort(), &hooks);
    std::string fileToOpen;
    ApplyCommandLineAndSettings({"/MEN:" + path}, fileToOpen);
    EXPECT_EQ(ui.boxes.size(), 2u) << c.what;
    const CommandBand* status = rig.bar.FindBand(kBandMainStatusBar);
    ASSERT_NE(status, nullptr) << c.what;
    // Whatever the file lacked, the status bar must still hold all three panels after the
    // start-up.
    for (int32_t panel : {800, 801, 802})
      EXPECT_NE(std::find(status->tools.begin(), status->tools.end(), panel), status->tools.end())
          << c.what << ": panel " << panel;
  }
}

// A layout the program may not read is refused with its name like a broken
// one, and the bars stay as they were.
TEST_F(BarLayoutFile, AFileWithoutTheRightToReadItIsRefused) {
  const std::string path = Path("gesperrt.tlc");
  ASSERT_TRUE(SaveCommandBarConfiguration(rig.bar, path));
  const std::string bytes = ReadWholeFile(path);
  // Mode 0 does not keep root from reading a file, so the check runs without privileges. When the
  // helper returns false, the test ends here.
  if (!RunUnprivileged({folders.root()}, [&] {
        ASSERT_EQ(chmod(path.c_str(), 0), 0);
        const std::string before = rig.bar.Dump();
        ui.ScriptFiles({path});
        std::string chosen;
        int16_t result = 0;
        ShowFileDialogAndDispatch(kFileKindBarLayout, 0, chosen, result);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_NE(ui.boxes[0].prompt.find(path), std::string::npos);
        EXPECT_EQ(rig.bar.Dump(), before);
        EXPECT_TRUE(commands.suffixes.empty());
        // The right to read is given back, so that the comparison after the block can open the
        // file.
        ASSERT_EQ(chmod(path.c_str(), 0644), 0);
      }))
    return;
  EXPECT_EQ(ReadWholeFile(path), bytes);
}

TEST_F(BarLayoutFile, ACustomisedSetComesBackWholeThroughTheCommandLine) {
  // A new toolbar with three commands of two categories.
  CommandBand& own = AddUserToolbar(rig.bar, "Private Symbolleiste 1");
  // A copy of the name is used from here on, so nothing depends on the reference once another
  // toolbar is added.
  const std::string ownName = own.name;
  for (int32_t id : {21012, 21014, 21002}) ASSERT_TRUE(PlaceToolOnBand(rig.bar, ownName, id, -1));
  // One tool taken off the icon bar.
  const CommandBand* icons = rig.bar.FindBand(kBandMainIconMenu);
  // RemovePlacement takes a position on the band and not a tool id, so the place of 1028 is looked
  // up first.
  const auto at = std::find(icons->tools.begin(), icons->tools.end(), 1028) - icons->tools.begin();
  ASSERT_TRUE(RemovePlacement(rig.bar, kBandMainIconMenu, static_cast<int32_t>(at)));
  // A renamed toolbar.
  CommandBand& second = AddUserToolbar(rig.bar, "Zweite");
  ASSERT_TRUE(RenameBand(rig.bar, second.name, "Meine Leiste"));
  // The running program shows its recent files (none here).
  RefreshRecentFileMenu(rig.bar);
  const std::string path = Path("custom.tlc");
  ASSERT_TRUE(SaveCommandBarConfiguration(rig.bar, path));
  // The dump is taken after the last change and the save, as the state that the restarted program
  // must reach.
  const std::string saved = rig.bar.Dump();

  // The program started again: default bars, then "/MEN:".
  ResetBarGlobals();
  CommandBarModel fresh;
  ApplyMainBarLayout(fresh, 0);
  BarLoadHooks hooks(fresh);
  ScopedPort<MainWindowLoadHooks> load(MainWindowLoadPort(), &hooks);
  std::string fileToOpen;
  ApplyCommandLineAndSettings({"/MEN:" + path}, fileToOpen);
  // The start-up hides the icon bar and the user's toolbars for now.
  EXPECT_FALSE(fresh.FindBand(kBandMainIconMenu)->visible);
  EXPECT_FALSE(fresh.FindBand(ownName)->visible);
  EXPECT_FALSE(fresh.FindBand(second.name)->visible);
  // The start-up's hiding is undone by hand, so that visibility does not count as a difference.
  // The renamed toolbar is found by its internal name, which RenameBand left as it was.
  for (const std::string& name : {std::string(kBandMainIconMenu), ownName, std::string("bUserToolbar2")})
    fresh.FindBand(name)->visible = true;
  ExpectSameDump(fresh.Dump(), saved);
}

}  // namespace
