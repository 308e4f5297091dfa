// Every command of the main menu chosen once in the real program under a
// window manager: the program stands after it.
#include <gtest/gtest.h>

#include "program_exit_x11.h"

namespace program_exit_x11 {

// A command of the main menu as a user reaches it by keys: the mnemonic of
// each menu on the way and of the entry (a letter shared by entries of one
// menu is pressed once per entry before it, then Return chooses), from the
// program's own menus as it builds them.
struct MenuCommand {
  int32_t id;
  std::string name;  // the tool's name, for the row's name
  std::string path;  // the captions on the way, for the messages
  std::vector<std::pair<xcb_keysym_t, int>> keys;  // a menu's or entry's letter, and how often it is pressed
};

// The letter after the caption's '&' (lower case), or 0 where there is none a key can type.
xcb_keysym_t Mnemonic(const std::string& caption) {
  const size_t at = caption.find('&');
  if (at == std::string::npos || at + 1 >= caption.size()) return 0;
  const unsigned char ch = static_cast<unsigned char>(caption[at + 1]);
  return std::isalnum(ch) ? static_cast<xcb_keysym_t>(std::tolower(ch)) : 0;
}

void CollectMenuCommands(CommandBarModel& bar, const std::string& bandName, MenuCommand way,
                         std::vector<MenuCommand>& out) {
  const CommandBand* band = bar.FindBand(bandName);
  if (band == nullptr) return;
  std::vector<const CommandTool*> shown;
  for (int32_t id : band->tools)
    if (const CommandTool* tool = bar.FindTool(id); tool != nullptr && tool->visible && !tool->caption.empty())
      shown.push_back(tool);
  for (size_t i = 0; i < shown.size(); ++i) {
    const CommandTool& tool = *shown[i];
    const xcb_keysym_t key = Mnemonic(tool.caption);
    if (key == 0) continue;
    int presses = 1;
    bool shared = false;
    for (size_t j = 0; j < shown.size(); ++j)
      if (j != i && Mnemonic(shown[j]->caption) == key) {
        shared = true;
        if (j < i) ++presses;
      }
    MenuCommand next = way;
    next.path += (next.path.empty() ? "" : " > ") + tool.caption;
    // A shared letter only moves to the entry: Return (0) chooses it.
    next.keys.push_back({key, presses});
    if (shared) next.keys.push_back({0, 1});
    if (!tool.subBandName.empty()) {
      CollectMenuCommands(bar, tool.subBandName, next, out);
      continue;
    }
    next.id = tool.id;
    next.name = tool.name;
    out.push_back(next);
  }
}

std::vector<MenuCommand> MainMenuCommands() {
  CommandBarModel bar;
  ApplyMainBarLayout(bar, 0);
  std::vector<MenuCommand> out;
  CollectMenuCommands(bar, kBandMainMenu, {}, out);
  // The exit ends the program, as its own rows above test; the recent
  // files' entries stand only for files opened before.
  std::erase_if(out, [](const MenuCommand& c) { return c.id == 2112 || (c.id >= 3200 && c.id <= 3209); });
  return out;
}

void PrintTo(const MenuCommand& c, std::ostream* os) { *os << c.path; }

// The entries greyed for the turned part's drawing under the default
// settings, and why: the user cannot choose them there, and their row sees
// that the menu takes no choice.
const char* GreyedForTheDrawing(int32_t id) {
  switch (id) {
    case 3300: return "the 2D export of model sections: the drawing has none";
    case 3702: return "the tool memory: no tool changer and no correction memory are set";
    default: return nullptr;
  }
}

class MenuCommandX11Test : public ProgramX11Test, public ::testing::WithParamInterface<MenuCommand> {};

// Under a window manager, with the turned part's drawing loaded: every
// command of the main menu chosen once by its keys opens what it opens and
// the program stands (a command that crashes the program at its first use
// fails its row), then ends cleanly when told to leave, whatever window the
// command left open.
TEST_P(MenuCommandX11Test, ChosenOnceTheProgramStands) {
  if (!user.WindowManagerRuns()) GTEST_SKIP() << "no window manager on this screen (run-under-xvfb-wm runs it)";
  const MenuCommand& c = GetParam();
  StartProgram("", {folders.WriteFile("Drehteil.cad", ReadWholeFile(std::string(TestBuiltProgramDir()) +
                                                                      "/Beispiele/Beispiel Drehteil.cad"))});
  xcb_window_t main = 0;
  ASSERT_TRUE(WaitFor([&] { return (main = MainWindow()) != 0; }, 20000)) << "no main window";
  // The menu's letter until its menu shows (the window takes no key until
  // its start has ended), then the rest of the way, each once its menu is there.
  int tries = 0;
  const bool opened = WaitFor(
      [&] {
        if (user.ClickAwayStartPicture(main)) return false;
        user.FocusForKey(main, tries);
        user.AltTap(c.keys.front().first);
        return WaitFor([&] { return user.MenuShown(); }, 6000);
      },
      45000);
  ASSERT_TRUE(opened) << c.path << ": its menu never opened; the windows:\n"
                      << user.Titles() << user.Desk() << ThreadsOf(pid) << ReadWholeFile(stderrPath);
  for (size_t i = 1; i < c.keys.size(); ++i) {
    SleepMs(300);
    for (int n = 0; n < c.keys[i].second; ++n) user.Tap(c.keys[i].first != 0 ? c.keys[i].first : kReturn);
  }
  // Chosen: the menus close; what the command opens comes, or nothing. A
  // greyed entry takes no choice: its menu stays open and is closed.
  const char* greyed = GreyedForTheDrawing(c.id);
  const bool chosen = WaitFor([&] { return !user.MenuShown(); }, greyed ? 1500 : 5000);
  if (greyed) {
    EXPECT_FALSE(chosen) << c.path << " was chosen: it is no longer greyed (" << greyed << "); drop it from the list";
    for (int i = 0; i < 4 && user.MenuShown(); ++i) {
      user.Tap(kEscape);
      SleepMs(300);
    }
  } else {
    EXPECT_TRUE(chosen) << c.path << ": its menu stayed open; the windows:\n" << user.Titles();
  }
  SleepMs(2500);
  const std::string standing = user.Titles();
  int status = -1;
  const bool ended = waitpid(pid, &status, WNOHANG) == pid;
  if (ended) pid = -1;
  ASSERT_FALSE(ended) << c.path << ": the program ended on its command (status " << status << ")\n"
                      << ReadWholeFile(stderrPath);
  EXPECT_NE(MainWindow(), 0u) << c.path << ": the main window went; the windows:\n" << standing;
  // Told to leave, it ends cleanly; its save question is answered No.
  kill(pid, SIGTERM);
  WaitFor(
      [&] {
        if (waitpid(pid, &status, WNOHANG) == pid) {
          pid = -1;
          return true;
        }
        if (xcb_window_t ask = user.Window("Speichern", 0, "unter"); ask != 0) {
          user.Focus(ask);
          user.AltTap('n');
          SleepMs(300);
        }
        return false;
      },
      20000);
  const std::string err = ReadWholeFile(stderrPath);
  ASSERT_EQ(pid, -1) << c.path << ": the program did not end when told to; standing:\n" << standing << err;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.path << ": status " << status << "\n" << err;
  for (const char* mark : {"runtime error", "Unbekannter Fehler", "nothing is installed", "Sanitizer", "did not end"})
    EXPECT_EQ(err.find(mark), std::string::npos) << c.path << "\n" << err;
}

INSTANTIATE_TEST_SUITE_P(UnderAWindowManager, MenuCommandX11Test, ::testing::ValuesIn(MainMenuCommands()),
                         [](const ::testing::TestParamInfo<MenuCommand>& info) {
                           std::string name = info.param.name + "_" + std::to_string(info.param.id);
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

}  // namespace program_exit_x11
