// The key, click or answer that starts a machine job, on the real program
// against the controller simulator: the user a second X client (XTest keys,
// pointer moves and clicks), with and without a window manager; what the
// program shows is read from its windows' titles, what the machine does from
// the simulator's position lines.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "atspi_finder.h"
#include "program_x11_user.h"
#include "core/ui/qt_translations.h"
#include "machine/job_kinds.h"
#include "support/test_folders.h"
#include "support/build_paths.h"

extern char** environ;

namespace program_exit_x11 {
namespace {

// Where a box's "Ja" lies, from the bottom right corner of its inside: a box
// of the same buttons shown here, in the same style and language as the
// program's (buttons stand at the right, whatever the text). Measured before
// the program shows a box, and gone from the screen again.
std::pair<int, int> YesFromBottomRight(bool withCancel) {
  static const bool translated = InstallGermanQtTranslations(*QCoreApplication::instance(), {});
  (void)translated;
  QMessageBox box(QMessageBox::Warning, "Probe", "?", QMessageBox::NoButton);
  QAbstractButton* yes = box.addButton(QMessageBox::Yes);
  box.addButton(QMessageBox::No);
  if (withCancel) box.addButton(QMessageBox::Cancel);
  box.show();
  for (int i = 0; i < 100 && !box.windowHandle()->isExposed(); ++i) {
    QCoreApplication::processEvents();
    SleepMs(10);
  }
  QCoreApplication::processEvents();
  const QPoint centre = yes->mapTo(&box, yes->rect().center());
  const std::pair<int, int> offset{box.width() - centre.x(), box.height() - centre.y()};
  box.hide();
  QCoreApplication::processEvents();
  return offset;
}

class StartX11Test : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      GTEST_SKIP() << "needs the X11 platform: run through tests/run-under-xvfb";
    ASSERT_TRUE(user.Usable());
    runtime = folders.root() + "/run";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    stderrPath = folders.root() + "/program.err";
    yesOffset = YesFromBottomRight(false);
    yesOfThreeOffset = YesFromBottomRight(true);
  }
  void TearDown() override {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }

  void StartProgram(const std::string& device, const std::vector<std::string>& args) {
    folders.WriteFile("common/zarn/zarn75/FENTRO_Zudida.ini", settings);
    // Its controls found as a screen reader finds them, to be clicked.
    pid = StartTalvoProgram(TalvoBinary(TestProgramBinary()), device, runtime, stderrPath, args, atspi::Finder::Environment());
    ASSERT_GT(pid, 0);
  }

  // "Ja" of a box with "Ja" and "Nein", and of one with "Abbrechen" too.
  std::pair<int, int> yesOffset, yesOfThreeOffset;
  UserAtX11 user;
  TestFolders folders;
  atspi::Finder finder;
  std::string settings;  // of the common settings file
  std::string runtime;
  std::string stderrPath;
  pid_t pid = -1;
};

// The simulator's X (the lathe's turning axis) in millimetres from its
// position line "Position X 10.00  Y 20.00  Z 3.00 mm"; NaN without one.
double SimX(const std::string& line) {
  const size_t at = line.find("X ");
  if (at == std::string::npos) return std::nan("");
  return QString::fromStdString(line.substr(at + 2, line.find(' ', at + 2) - at - 2)).toDouble();
}

// How the user starts a job in the manual-control window, and the job.
enum class Road {
  kAltAHeld,    // Alt+A as a person presses it: Alt, A, 150 ms, A up, Alt up
  kAltAQuick,   // the same, A let go after 12 ms
  kStartClick,  // a mouse click on "Start"
  kDrawingDirect,   // Alt+A held on the example turned part, its start check's "Ja" clicked; run record by record
  kDrawingSpooled,  // the same through the controller's memory
  kTypedBlock,  // "G01 Z-102 F2" typed into the command line, Return
  kHome,        // Pos1 after a rapid away from the switches
};
// How the slow-feed question that follows is answered.
enum class Answer { kMouseYes, kAltJ, kReturn, kSpace };

ZarnJobKind KindOf(Road r) {
  switch (r) {
    case Road::kAltAHeld:
    case Road::kAltAQuick:
    case Road::kStartClick: return ZarnJobKind::kEditorProgram;
    case Road::kDrawingDirect: return ZarnJobKind::kDirectRun;
    case Road::kDrawingSpooled: return ZarnJobKind::kSpooledRun;
    case Road::kTypedBlock: return ZarnJobKind::kTypedMove;
    case Road::kHome: return ZarnJobKind::kReferenceRun;
  }
  return ZarnJobKind::kCount;
}

// Yes goes on: the mouse on "Ja", or its letter; the default is No, which
// Return and Space (on the focused default button) give.
bool Goes(Answer a) { return a == Answer::kMouseYes || a == Answer::kAltJ; }

struct StartCase {
  Road road;
  Answer answer;
  bool pointerInside;  // the pointer over the manual window when the key goes
};

std::string StartCaseName(const ::testing::TestParamInfo<StartCase>& info) {
  const char* roads[] = {"AltAHeld", "AltAQuick", "StartClick", "DrawingDirect", "DrawingSpooled", "TypedBlockReturn",
                         "Home"};
  const char* answers[] = {"MouseYes", "AltJ", "Return", "Space"};
  const StartCase& c = info.param;
  std::string name = roads[static_cast<int>(c.road)];
  if (c.road != Road::kHome) name += std::string("_") + answers[static_cast<int>(c.answer)];
  return name + (c.pointerInside ? "_PointerInside" : "_PointerOutside");
}

// The manual-control window as the user reaches it, and the boxes it shows.
class ManualUserX11Test : public StartX11Test {
 protected:
  // The start picture: the program's shown top-level window beside the main
  // window (it has no title of its own).
  xcb_window_t StartPicture(xcb_window_t main) { return user.StartPicture(main); }
  // Each top-level window: shown or not, its size and title (for a failure's message).
  std::string Windows() {
    std::string out;
    for (const xcb_window_t w : user.TopLevels()) {
      const UserAtX11::Rect r = user.Inside(w);
      out += std::string(user.Viewable(w) ? "shown " : "hidden ") + std::to_string(r.width) + "x" +
             std::to_string(r.height) + " \"" + user.TitleOf(w) + "\"\n";
    }
    return out;
  }
  // Maschine > CNC-Drehmaschine; the window once the connection is made
  // and the controller is quiet.
  xcb_window_t OpenManualControl(Simulator& sim) {
    xcb_window_t main = 0, manual = 0;
    EXPECT_TRUE(WaitFor([&] { return (main = user.Window("talvo75", 780)) != 0; }, 20000))
        << user.Titles() << ReadWholeFile(stderrPath);
    if (main == 0) return 0;
    int tries = 0;
    const bool opened = WaitFor(
        [&] {
          if ((manual = user.Window("Handsteuerung")) != 0) return true;
          // The start picture stands in front of the main window until a
          // click or key closes it, and the main window takes no key
          // meanwhile: a user who finds it still there clicks it away.
          if (user.ClickAwayStartPicture(main)) return false;
          // A person waits for what a key did before pressing it again: a
          // second Alt+M would close a menu a busy machine is slow to show,
          // and a second "d" would go to the window it is opening (its
          // connection takes seconds there).
          if (!user.MenuShown()) {
            user.FocusForKey(main, tries);
            user.AltTap('m');
            WaitFor([&] { return user.MenuShown(); }, 6000);
            return false;
          }
          user.Tap('d');
          WaitFor([&] { return user.Window("Handsteuerung") != 0; }, 20000);
          return false;
        },
        60000);
    EXPECT_TRUE(opened) << Windows() << user.Desk() << ThreadsOf(pid) << ReadWholeFile(stderrPath);
    if (!opened) return 0;
    // The connection gives the controller's counters the position the
    // program keeps (none yet: 0), and the controller then stands.
    EXPECT_TRUE(WaitFor([&] { return sim.Last().position.find("X 0.00  Y 0.00  Z 0.00") != std::string::npos; }, 20000))
        << "the connection told the controller no position:\n" << sim.Trace(Clock::now());
    Settle(sim);
    return manual;
  }
  // Until the controller has printed nothing for a second and a half.
  void Settle(Simulator& sim) {
    WaitFor([&] { return Clock::now() - sim.Last().at > std::chrono::milliseconds(1500); }, 60000);
  }
  // The manual window made the active one, as the desktop does it: by the
  // window manager where one runs, else as a click gives it the keyboard.
  void Activate(xcb_window_t w) {
    if (user.WindowManagerRuns()) {
      user.Activate(w);
      EXPECT_TRUE(WaitFor([&] { return user.ActiveTitle() == "Handsteuerung"; }, 5000));
    } else {
      user.Focus(w);
    }
  }
  // The box of this title, with the keyboard: given by the window manager,
  // else as a click gives it.
  xcb_window_t BoxWithKeyboard(const char* title) {
    xcb_window_t box = 0;
    EXPECT_TRUE(WaitFor([&] { return (box = user.Window(title)) != 0; }, 15000))
        << "no box \"" << title << "\"; the windows:\n" << user.Titles() << ReadWholeFile(stderrPath);
    if (box == 0) return 0;
    if (user.WindowManagerRuns())
      WaitFor([&] { return user.ActiveTitle() == title; }, 5000);
    else
      user.Focus(box);
    return box;
  }
  void AnswerBox(const char* title, Answer a, bool withCancel = false) {
    const xcb_window_t box = BoxWithKeyboard(title);
    if (box == 0) return;
    switch (a) {
      case Answer::kMouseYes: {
        const auto off = withCancel ? yesOfThreeOffset : yesOffset;
        // The click goes where the box shows its Yes: the box still shown
        // and laid out at least as far as that place (a box just mapped, or
        // one that goes, has no such geometry yet or no more).
        const bool laidOut = WaitFor([&] {
          const UserAtX11::Rect at = user.Inside(box);
          return user.Viewable(box) && at.width > off.first && at.height > off.second;
        }, 5000);
        EXPECT_TRUE(laidOut) << "the box \"" << title << "\" never stood laid out:\n" << user.Titles();
        const UserAtX11::Rect r = user.Inside(box);
        user.MoveTo(r.x + r.width - off.first, r.y + r.height - off.second);
        user.ButtonThen(true, 120);
        user.ButtonThen(false, 0);
        break;
      }
      case Answer::kAltJ:
        user.KeyThen(kAltL, true, 15);
        user.KeyThen('j', true, 120);
        user.KeyThen('j', false, 15);
        user.KeyThen(kAltL, false, 0);
        break;
      case Answer::kReturn:
        user.KeyThen(kReturn, true, 120);
        user.KeyThen(kReturn, false, 0);
        break;
      case Answer::kSpace:
        user.KeyThen(kSpace, true, 120);
        user.KeyThen(kSpace, false, 0);
        break;
    }
    const auto p = user.Pointer();
    const UserAtX11::Rect r = user.Inside(box);
    EXPECT_TRUE(WaitFor([&] { return user.Window(title) == 0; }, 5000))
        << "the box took no answer; the pointer at " << p.first << "," << p.second << ", the box at " << r.x << ","
        << r.y << " " << r.width << "x" << r.height << " under it " << user.UnderPointer() << " box " << box << "\n" << user.Titles();
  }
  // The run's two questions before anything moves, as a user answers them:
  // the start check's "Ja" by Return, then the slow-feed question's "Ja" by
  // Alt+J; without the start check, what stands instead is said after
  // missing.
  void AnswerTheRunsQuestions(const char* missing) {
    WaitFor([&] { return user.Window("Programmlauf") != 0 || !StopBox().empty(); }, 20000);
    const xcb_window_t check = user.Window("Programmlauf");
    ASSERT_NE(check, 0u) << missing << user.Titles();
    BoxWithKeyboard("Programmlauf");
    user.KeyThen(kReturn, true, 120);
    user.KeyThen(kReturn, false, 0);
    ASSERT_TRUE(WaitFor([&] { return user.Window("Programmlauf") != check; }, 5000));
    AnswerBox("Programmlauf", Answer::kAltJ);
  }
  // The title of a box that tells of a stop or a fault, "" when none stands.
  std::string StopBox() {
    for (const char* t : {"Nothalt", "Fehler"})
      if (user.Window(t) != 0) return t;
    return "";
  }
};

class StartKeyX11Test : public ManualUserX11Test, public ::testing::WithParamInterface<StartCase> {};

// The key or click that starts a job in the manual window, and the click or
// key that answers its slow-feed question, are no stop of it: a Yes runs the
// job to its end (the run asks whether to repeat it, the typed move reaches
// its target, the reference run brings both axes to their switches), a No
// starts nothing and says nothing, whatever the window manager does with the
// windows meanwhile and wherever the pointer is.
TEST_P(StartKeyX11Test, TheStartAndTheAnswerAreNoStop) {
  const StartCase c = GetParam();
  // The simulator twenty times faster than the feeds, so that the slow
  // feed's millimetre takes a quarter second.
  Simulator sim({"--time-scale", "0.05", "--position", "150,0,0"});
  const std::string device = sim.Device();
  ASSERT_FALSE(device.empty());
  const bool drawing = c.road == Road::kDrawingDirect || c.road == Road::kDrawingSpooled;
  if (c.road == Road::kDrawingSpooled) settings = "[Miscellaneous]\r\nSpooler= -1\r\n";
  const std::string example = std::string(TestBuiltProgramDir()) + "/Beispiele/Beispiel Drehteil.cad";
  StartProgram(device, {drawing ? folders.WriteFile("Drehteil.cad", ReadWholeFile(example))
                                : folders.WriteFile("Lauf.znc", "G00 Z-100\r\nG01 Z-101 F2\r\n")});
  const xcb_window_t manual = OpenManualControl(sim);
  if (HasFailure() || manual == 0) return;
  const UserAtX11::Rect w = user.Inside(manual);
  if (c.road == Road::kHome || c.road == Road::kTypedBlock) {
    // Away from the switches first, on both axes (the turning axis' zero
    // point is at the simulator's X 210); next to the typed move's target.
    Activate(manual);
    user.Type(c.road == Road::kHome ? "G00 X20 Z-100" : "G00 Z-101");
    user.Tap(kReturn);
    ASSERT_TRUE(WaitFor([&] { return SimX(sim.Last().position) > 100; }, 10000)) << sim.Trace(Clock::now());
    Settle(sim);
  }
  const auto at = Clock::now();
  const size_t before = sim.Lines();
  Activate(manual);
  if (c.pointerInside)
    user.MoveTo(w.x + w.width / 2, w.y + w.height / 2);
  else
    user.MoveTo(w.x + w.width + 40 < 1280 ? w.x + w.width + 40 : 2, 715);
  switch (c.road) {
    case Road::kAltAHeld:
    case Road::kAltAQuick:
    case Road::kDrawingDirect:
    case Road::kDrawingSpooled:
      user.KeyThen(kAltL, true, 15);
      user.KeyThen('a', true, c.road == Road::kAltAHeld ? 150 : 12);
      user.KeyThen('a', false, 15);
      user.KeyThen(kAltL, false, 0);
      break;
    case Road::kStartClick: {
      const std::optional<QRect> start = finder.FindWithin("Handsteuerung", "push button", "Start", 30000);
      ASSERT_TRUE(start.has_value()) << "no button \"Start\" on the accessibility bus";
      user.MoveTo(start->center().x(), start->center().y());
      user.ButtonThen(true, 120);
      user.ButtonThen(false, 0);
      break;
    }
    case Road::kTypedBlock:
      user.Type("G01 Z-102 F2");
      user.KeyThen(kReturn, true, 150);
      user.KeyThen(kReturn, false, 0);
      break;
    case Road::kHome:
      user.KeyThen(kHome, true, 150);
      user.KeyThen(kHome, false, 0);
      break;
  }
  if (c.road == Road::kHome) {
    // Both axes at their switches: the simulator at X 0 and Z 0.
    const bool home = WaitFor([&] { return sim.Last().position.find("X 0.00  Y 0.00  Z 0.00") != std::string::npos; },
                              30000);
    EXPECT_TRUE(home) << "Pos1 left an axis standing:\n" << sim.Trace(at) << user.Titles();
    return;
  }
  const bool run = c.road != Road::kTypedBlock;
  if (run) {
    // The start check: Yes (its default) with Return.
    // A drawing is linked first; the linker's notes come in a box (OK).
    WaitFor([&] {
      if (user.Window("binden") != 0 && BoxWithKeyboard("binden") != 0) user.Tap(kReturn);
      return user.Window("Programmlauf") != 0 || user.Window("Fehler") != 0;
    }, 20000);
    const xcb_window_t check = user.Window("Programmlauf");
    ASSERT_NE(check, 0u) << "the start key stopped the run before its start check:\n" << user.Titles();
    if (drawing) {
      AnswerBox("Programmlauf", Answer::kMouseYes, true);
    } else {
      BoxWithKeyboard("Programmlauf");
      user.KeyThen(kReturn, true, 120);
      user.KeyThen(kReturn, false, 0);
    }
    // The slow-feed question has the same title: the check gone and the
    // question shown (while the check still closes, the two stand at once).
    ASSERT_TRUE(WaitFor([&] {
      const xcb_window_t next = user.Window("Programmlauf");
      return !user.Viewable(check) && next != 0 && next != check;
    }, 5000)) << user.Titles();
  }
  AnswerBox(run ? "Programmlauf" : "Hinweis", c.answer);
  if (HasFailure()) return;
  if (!Goes(c.answer)) {
    // Nothing moves, nothing is asked or told.
    EXPECT_FALSE(WaitFor([&] { return sim.Lines() > before + 1 || !StopBox().empty() || user.Window("Wiederholen"); },
                         2500))
        << "No moved the carriage or said something:\n" << sim.Trace(at) << user.Titles();
    return;
  }
  if (drawing) {
    // The turned part runs for minutes: it moves, and goes on moving.
    const bool moves = WaitFor([&] { return sim.Lines() > before + 4 || !StopBox().empty(); }, 30000);
    EXPECT_TRUE(moves && StopBox().empty()) << "the run stopped:\n" << sim.Trace(at) << user.Titles();
  } else if (run) {
    const bool ended = WaitFor([&] { return user.Window("Wiederholen") != 0 || !StopBox().empty(); }, 30000);
    EXPECT_TRUE(ended && StopBox().empty() && user.Window("Wiederholen") != 0)
        << "the run did not go to its end:\n" << sim.Trace(at) << user.Titles();
  } else {
    // Z-102 is the simulator's X 108, where the carriage comes to rest.
    const bool reached = WaitFor([&] { return std::abs(SimX(sim.Last().position) - 108) < 0.005; }, 20000);
    Settle(sim);
    EXPECT_TRUE(reached && std::abs(SimX(sim.Last().position) - 108) < 0.005)
        << "the typed move stopped short:\n" << sim.Trace(at) << user.Titles();
  }
  EXPECT_EQ(StopBox(), "") << sim.Trace(at);
}

std::vector<StartCase> StartCases() {
  std::vector<StartCase> out;
  for (Answer a : {Answer::kMouseYes, Answer::kAltJ, Answer::kReturn, Answer::kSpace})
    out.push_back({Road::kAltAHeld, a, false});
  out.push_back({Road::kAltAHeld, Answer::kMouseYes, true});
  out.push_back({Road::kAltAQuick, Answer::kMouseYes, false});
  out.push_back({Road::kAltAQuick, Answer::kAltJ, true});
  out.push_back({Road::kAltAQuick, Answer::kAltJ, false});
  out.push_back({Road::kAltAHeld, Answer::kAltJ, true});
  out.push_back({Road::kStartClick, Answer::kMouseYes, true});
  out.push_back({Road::kStartClick, Answer::kAltJ, true});
  out.push_back({Road::kDrawingDirect, Answer::kMouseYes, false});
  out.push_back({Road::kDrawingSpooled, Answer::kMouseYes, true});
  out.push_back({Road::kTypedBlock, Answer::kMouseYes, false});
  out.push_back({Road::kTypedBlock, Answer::kAltJ, true});
  out.push_back({Road::kHome, Answer::kReturn, false});
  out.push_back({Road::kHome, Answer::kReturn, true});
  return out;
}

// The job kinds no start row begins, and why; every other kind the program
// has is started by a row: a new kind without one is a start not tried.
const char* WhyNoStartRow(ZarnJobKind k) {
  switch (k) {
    case ZarnJobKind::kConnection: return "started by the menu that opens the window";
    case ZarnJobKind::kJog: return "the key held is the move: its release ends it";
    case ZarnJobKind::kToolLength: return "needs a length sensor and a taught point";
    case ZarnJobKind::kDrilling: return "the drilling window's keys are its own, no question's box is watched there";
    case ZarnJobKind::kWizardHoming: return "the wizard's page, not the manual window";
    default: return nullptr;
  }
}

TEST(StartKeyRows, EveryJobKindTheManualWindowStartsHasARow) {
  for (const ZarnJobKindRow& row : kZarnJobKinds) {
    bool covered = false;
    for (const StartCase& c : StartCases()) covered = covered || KindOf(c.road) == row.kind;
    EXPECT_TRUE(covered || WhyNoStartRow(row.kind) != nullptr) << "no row starts a " << row.name;
  }
}

INSTANTIATE_TEST_SUITE_P(UnderAWindowManager, StartKeyX11Test, ::testing::ValuesIn(StartCases()), StartCaseName);

// ---- Escape on the start picture -------------------------------------------

// What the user does once Escape has closed the start picture.
enum class AfterEscape {
  kSimulation,  // Simulation > its first entry
  kAltA,        // manual control, Alt+A
  kStartClick,  // manual control, a click on "Start"
  kTypedBlock,  // manual control, a typed block and Return
};
// Where the Escape's release goes, the picture gone: the window manager has
// the keyboard given to no window yet (openbox gives it to the main window
// some milliseconds later; a person's release falls into that gap, here it
// is made sure), or to another program's window.
enum class EscapeRelease { kFocusToNone, kFocusToAnotherProgram };
struct EscapeCase {
  AfterEscape road;
  EscapeRelease release;
  bool windowManager;  // under a window manager, else on a bare X server
};

std::string EscapeCaseName(const ::testing::TestParamInfo<EscapeCase>& info) {
  const char* roads[] = {"Simulation", "AltA", "StartClick", "TypedBlock"};
  const char* releases[] = {"ReleaseToNoWindow", "ReleaseToAnotherProgram"};
  return std::string(roads[static_cast<int>(info.param.road)]) + "_" + releases[static_cast<int>(info.param.release)];
}

// Printed by its name, not by its bytes (whose padding would change the
// names the test list gives).
void PrintTo(const EscapeCase& c, std::ostream* os) {
  *os << EscapeCaseName(::testing::TestParamInfo<EscapeCase>(c, 0)) << (c.windowManager ? " under a window manager" : "");
}

class StartPictureEscapeX11Test : public ManualUserX11Test, public ::testing::WithParamInterface<EscapeCase> {
 protected:
  // The keyboard given to w: by the window manager where one runs, else as
  // a click gives it.
  void Keyboard(xcb_window_t w) {
    if (user.WindowManagerRuns())
      user.Activate(w);
    else
      user.Focus(w);
  }
};

// Escape closes the start picture on its press; its release then reaches no
// window of the program. The key is let go all the same: no compile,
// simulation or run afterwards ends as stopped by the user ("Abbruch durch
// den Benutzer"), with or without a window manager.
TEST_P(StartPictureEscapeX11Test, EscapeOnTheStartPictureStopsNothingLater) {
  const EscapeCase c = GetParam();
  if (user.WindowManagerRuns() != c.windowManager)
    GTEST_SKIP() << (c.windowManager ? "needs a window manager: run through tests/run-under-xvfb-wm"
                                     : "the row of a bare X server");
  const std::string program = folders.WriteFile("Lauf.znc", "G00 Z-100\r\nG01 Z-101 F2\r\n");
  std::unique_ptr<Simulator> simulator;
  xcb_window_t main = 0, picture = 0;
  // The picture goes by itself at the main window's second activation: a
  // window manager that activates it twice at the start (on a busy machine)
  // takes it away before the user sees it. Such a start is made again, with
  // a controller and folders of its own.
  for (int start = 0; start < 3 && picture == 0; ++start) {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      pid = -1;
    }
    simulator = std::make_unique<Simulator>(std::vector<std::string>{"--time-scale", "0.05", "--position", "150,0,0"});
    const std::string device = simulator->Device();
    ASSERT_FALSE(device.empty());
    runtime = folders.root() + "/run" + std::to_string(start);
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    StartProgram(device, {program});
    WaitFor([&] { return (main = user.Window("talvo75", 780)) != 0 && (picture = StartPicture(main)) != 0; }, 30000);
  }
  ASSERT_NE(picture, 0u) << "no start picture over the main window:\n"
                         << Windows() << user.Desk() << ThreadsOf(pid) << ReadWholeFile(stderrPath);
  Simulator& sim = *simulator;
  // The keyboard on the picture: the window manager activates it as it
  // comes up, or (not always on a busy desktop) the user's click does.
  if (!c.windowManager || !WaitFor([&] { return user.ActiveWindow() == picture; }, 5000)) user.Focus(picture);
  // A press that comes before the picture takes keys (on a busy machine)
  // is let go in it and pressed again.
  bool closed = false;
  for (int attempt = 0; attempt < 5 && !closed; ++attempt) {
    user.KeyThen(kEscape, true, 0);
    closed = WaitFor([&] { return !user.Viewable(picture); }, 2000);
    if (!closed) user.KeyThen(kEscape, false, 300);
  }
  ASSERT_TRUE(closed) << "Escape left the start picture standing";
  if (c.release == EscapeRelease::kFocusToNone) {
    user.FocusNone();
  } else {
    const xcb_window_t other = user.OtherProgramWindow();
    WaitFor([&] { return user.Viewable(other); }, 3000);
    user.Focus(other);
  }
  user.KeyThen(kEscape, false, 100);
  user.CloseOtherProgramWindow();
  Keyboard(main);

  if (c.road == AfterEscape::kSimulation) {
    // Alt+S until the menu opens (the main window may still load the file);
    // a key it did not answer is given once the keyboard went away and back.
    int tries = 0;
    ASSERT_TRUE(WaitFor(
        [&] {
          if (user.MenuShown()) return true;
          if (tries++ == 0)
            Keyboard(main);
          else
            user.FocusAgain(main);
          user.AltTap('s');
          return WaitFor([&] { return user.MenuShown(); }, 1000);
        },
        15000))
        << "Alt+S opened no menu:\n" << user.Titles();
    user.Tap(kReturn);
    // The simulation's start check, and nothing that says it was stopped.
    const bool asked = WaitFor([&] { return user.Window("Programmlauf") != 0 || !StopBox().empty(); }, 20000);
    EXPECT_TRUE(asked && StopBox().empty() && user.Window("Programmlauf") != 0)
        << "the simulation did not start:\n" << user.Titles() << ReadWholeFile(stderrPath);
    return;
  }
  const xcb_window_t manual = OpenManualControl(sim);
  if (HasFailure() || manual == 0) return;
  Activate(manual);
  if (c.road == AfterEscape::kTypedBlock) {
    // Next to the target first (Z-101 is the simulator's X 109), then the
    // slow block, whose feed the controller runs faster: a note, "Ja".
    user.Type("G00 Z-101");
    user.Tap(kReturn);
    ASSERT_TRUE(WaitFor([&] { return SimX(sim.Last().position) > 100 || !StopBox().empty(); }, 10000))
        << "the typed rapid did not run:\n" << sim.Trace(Clock::now()) << user.Titles();
    ASSERT_EQ(StopBox(), "") << user.Titles();
    Settle(sim);
    user.Type("G01 Z-102 F2");
    user.KeyThen(kReturn, true, 150);
    user.KeyThen(kReturn, false, 0);
    AnswerBox("Hinweis", Answer::kAltJ);
    if (HasFailure()) return;
    const bool reached = WaitFor([&] { return std::abs(SimX(sim.Last().position) - 108) < 0.005; }, 20000);
    EXPECT_TRUE(reached) << "the typed move stopped short:\n" << sim.Trace(Clock::now()) << user.Titles();
    EXPECT_EQ(StopBox(), "");
    return;
  }
  const auto at = Clock::now();
  if (c.road == AfterEscape::kAltA) {
    user.KeyThen(kAltL, true, 15);
    user.KeyThen('a', true, 150);
    user.KeyThen('a', false, 15);
    user.KeyThen(kAltL, false, 0);
  } else {
    const std::optional<QRect> start = finder.FindWithin("Handsteuerung", "push button", "Start", 30000);
    ASSERT_TRUE(start.has_value()) << "no button \"Start\" on the accessibility bus:\n" << Windows();
    user.MoveTo(start->center().x(), start->center().y());
    user.ButtonThen(true, 120);
    user.ButtonThen(false, 0);
  }
  // The start check, its "Ja" by Return; the slow-feed question, "Ja".
  AnswerTheRunsQuestions("the run was stopped before its start check:\n");
  if (HasFailure()) return;
  const bool ended = WaitFor([&] { return user.Window("Wiederholen") != 0 || !StopBox().empty(); }, 30000);
  EXPECT_TRUE(ended && StopBox().empty() && user.Window("Wiederholen") != 0)
      << "the run did not go to its end:\n" << sim.Trace(at) << user.Titles();
}

std::vector<EscapeCase> EscapeCases(bool windowManager) {
  std::vector<EscapeCase> out;
  for (AfterEscape r : {AfterEscape::kSimulation, AfterEscape::kAltA, AfterEscape::kStartClick, AfterEscape::kTypedBlock})
    for (EscapeRelease e : {EscapeRelease::kFocusToNone, EscapeRelease::kFocusToAnotherProgram})
      out.push_back({r, e, windowManager});
  return out;
}

INSTANTIATE_TEST_SUITE_P(UnderAWindowManager, StartPictureEscapeX11Test, ::testing::ValuesIn(EscapeCases(true)),
                         EscapeCaseName);
INSTANTIATE_TEST_SUITE_P(OnABareServer, StartPictureEscapeX11Test, ::testing::ValuesIn(EscapeCases(false)),
                         EscapeCaseName);


// A block stopped under way and continued, as the user meets it on a first
// start: the CNC program file "G01 Z-195 F2", the carriage at its switches,
// Home, Alt+A, "Ja" twice; Escape at a drawn time into the block, "Nein" to
// "Programm abbrechen ?", a click on "Start" in the interruption. The way
// back ends on the block's start as the controller counts it, whatever the
// stop's steps rounded to the hundredth make of it, and the block run again
// ends at its programmed end, the simulator's X 15.00 (Z -195 from the
// turning axis' zero point at X 210), before the run asks whether to repeat
// it.
TEST_F(ManualUserX11Test, ABlockStoppedAtADrawnTimeAndContinuedByStartEndsAtItsProgrammedEnd) {
  Simulator sim({"--time-scale", "1"});
  const std::string device = sim.Device();
  ASSERT_FALSE(device.empty());
  StartProgram(device, {folders.WriteFile("Lauf.znc", "G01 Z-195 F2\r\n")});
  const xcb_window_t manual = OpenManualControl(sim);
  if (HasFailure() || manual == 0) return;
  Activate(manual);
  user.KeyThen(kHome, true, 150);
  user.KeyThen(kHome, false, 0);
  ASSERT_TRUE(WaitFor([&] { return sim.Last().position.find("X 0.00  Y 0.00  Z 0.00") != std::string::npos; }, 30000))
      << sim.Trace(Clock::now());
  Settle(sim);
  const auto at = Clock::now();
  Activate(manual);
  user.KeyThen(kAltL, true, 15);
  user.KeyThen('a', true, 150);
  user.KeyThen('a', false, 15);
  user.KeyThen(kAltL, false, 0);
  AnswerTheRunsQuestions("no start check:\n");
  if (HasFailure()) return;
  // The simulator shows the block's target as soon as it comes.
  ASSERT_TRUE(WaitFor([&] { return std::fabs(SimX(sim.Last().position) - 15.0) < 0.005; }, 10000))
      << "the block did not start:\n" << sim.Trace(at) << user.Titles();
  const auto moving = Clock::now();
  // Escape 3.2 to 6.0 s into the block (of 10 s), each run at another step.
  std::random_device seed;
  const int drawnMs = std::uniform_int_distribution<int>(3200, 6000)(seed);
  SCOPED_TRACE("Escape " + std::to_string(drawnMs) + " ms into the block");
  std::this_thread::sleep_until(moving + std::chrono::milliseconds(drawnMs));
  user.Focus(manual);
  user.Tap(kEscape);
  const xcb_window_t stop = BoxWithKeyboard("Nothalt");
  ASSERT_NE(stop, 0u) << "Escape did not stop the run:\n" << sim.Trace(at) << user.Titles();
  SleepMs(300);
  user.AltTap('n');
  ASSERT_TRUE(WaitFor([&] { return user.Window("Programmunterbrechung") != 0; }, 8000))
      << "no interruption:\n" << user.Titles();
  const double stoppedAt = SimX(sim.Last().position);
  EXPECT_GT(stoppedAt, 0.5) << sim.Trace(at);
  EXPECT_LT(stoppedAt, 14.5) << sim.Trace(at);
  const std::optional<QRect> start =
      finder.FindWithin("Handsteuerung - Programmunterbrechung", "push button", "Start", 30000);
  ASSERT_TRUE(start.has_value()) << "no button \"Start\" on the accessibility bus:\n" << Windows();
  user.MoveTo(start->center().x(), start->center().y());
  user.ButtonThen(true, 120);
  user.ButtonThen(false, 0);
  const bool ended = WaitFor([&] { return user.Window("Wiederholen") != 0 || !StopBox().empty(); }, 40000);
  ASSERT_TRUE(ended && StopBox().empty()) << "the run did not go to its end:\n" << sim.Trace(at) << user.Titles();
  Settle(sim);
  // Back at the block's start, where Home left the carriage, and on to the
  // block's end.
  const std::string trace = sim.Trace(at);
  EXPECT_NE(trace.find("X 0.00 "), std::string::npos) << "the way back did not reach the start:\n" << trace;
  EXPECT_EQ(trace.find("X -"), std::string::npos) << "the way back went past the start:\n" << trace;
  EXPECT_NEAR(SimX(sim.Last().position), 15.0, 0.001) << "the block run again ended short:\n" << trace;
}

}  // namespace
}  // namespace program_exit_x11
