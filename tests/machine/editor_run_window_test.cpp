// The run command of a CNC-editor program in the live manual-control window,
// owned by the program's main window with its CNC editor, against the
// controller peer on a pseudo-terminal, with the program's own message
// boxes, which block until the test answers them: the failing line marked
// (5 points larger, bold, dark cyan) while the error's box stands and as
// before once it is answered, for a compile's error and a run's; and the
// run button's tip and Teach-In while a program waits at an M05 block.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QDropEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "box_answerer.h"
#include "core/drawing_state.h"
#include "core/mode_state.h"
#include "core/ports.h"
#include "core/stores/stores.h"
#include "core/ui/qt_ui_services.h"
#include "din_fixture.h"
#include "drawing/mainwindow/main_services.h"
#include "drawing/ui/frm_main.h"
#include "machine/machine_hooks.h"
#include "machine/manual/manual_state.h"
#include "machine/params/params_state.h"
#include "machine/run/din_state.h"
#include "machine/run/run_host.h"
#include "machine/state.h"
#include "machine/ui/qt_run_host.h"
#include "manual_window_fixture.h"
#include "move_fixture.h"
#include "platform/system_figures.h"
#include "support/test_ports.h"

namespace {

// How a character of the editor is drawn: its own format with whatever the
// layout of its line lays over it.
struct Look {
  double size = 0;
  bool bold = false;
  QColor colour;
};

Look LookAt(const QPlainTextEdit& editor, int position) {
  const QTextDocument* doc = editor.document();
  const QTextBlock block = doc->findBlock(position);
  QTextCursor cursor(const_cast<QTextDocument*>(doc));
  cursor.setPosition(position + 1);  // the format of the character before the cursor
  QTextCharFormat format = cursor.charFormat();
  for (const QTextLayout::FormatRange& r : block.layout()->formats()) {
    const int at = position - block.position();
    if (at >= r.start && at < r.start + r.length) format.merge(r.format);
  }
  Look look;
  look.size = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : doc->defaultFont().pointSizeF();
  look.bold = format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() >= QFont::Bold;
  look.colour = format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color()
                                                                 : editor.palette().color(QPalette::Text);
  return look;
}

class EditorRunWindowTest : public ManualWindowTest {
 protected:
  void SetUp() override {
    InstallZarnCncEditor(&editor);
    // The first activation lays the window out for the CNC editor.
    gMainWindowMode = 2;
    ManualWindowTest::SetUp();
    if (IsSkipped()) return;
    SetUpMoveMachine(0x0117);
    PlaceMachine(bench->peer, {10000, 10000, 2000, 0, 0});
    gWorkZeroX = 1000, gWorkZeroY = 1000, gWorkZeroZ = 4000;
    gMainWindowMode = 2;
    ResetSystemFigures();
    SizeRecordStoreBlocks();
    OpenProgramStore();
    OpenDinLabelStores();
    ui = std::make_unique<QtUiServices>(owner.get());
    UiPort().Install(ui.get());
    // The run's errors in the program's own box, asked on the window thread.
    InstallZarnErrorReporter(&reporter);
    runHost = std::make_unique<QtRunHost>(ZarnWindow(), main->txtCNCEdit, nullptr, main);
    ZarnRunHostPort().Install(runHost.get());
    main->SetCncEditorVisible(true);
    main->show();
  }
  void TearDown() override {
    if (!IsSkipped()) {
      ZarnRunHostPort().Install(nullptr);
      InstallZarnErrorReporter(&bench->reporter);
    }
    UiPort().Install(&DefaultTestPorts().ui);
    ManualWindowTest::TearDown();
    CloseDinLabelStores();
    CloseProgramStore();
    runHost.reset();
    ui.reset();
    InstallZarnCncEditor(nullptr);
    gMainWindowMode = 0;
    gDrawingModified = 0;
  }
  std::unique_ptr<QMainWindow> MakeOwner() override {
    auto made = std::make_unique<frmMain>(services);
    main = made.get();
    return made;
  }
  frmZarnHandNeu::Surroundings Around() override {
    frmZarnHandNeu::Surroundings s;
    s.mainWindowMode = [] { return int16_t{2}; };
    s.cncProgramText = [this] { return main->CncEditorText(); };
    return s;
  }
  void SetProgram(const std::string& text) {
    main->SetCncEditorText(text);
    gDrawingModified = 0;
  }
  void PressRun() {
    gProgramOutdated = -1;
    window->show();
    ASSERT_TRUE(window->cmdZarnRun->isEnabled());
    window->cmdZarnRun->click();
  }
  void WaitForTheEnd(BoxAnswerer& boxes) {
    ASSERT_TRUE(PumpUntil([&] { return boxes.Done() && gManualBusy == 0 && !window->Jobs().CommandPending(); }, 20000))
        << boxes.seen.size() << " boxes seen, busy " << gManualBusy << "\n"
        << bench->peer.Transcript();
    Pump(100);
  }
  // The characters drawn bold, as [first, last) stretches.
  std::vector<std::pair<int, int>> BoldStretches() {
    std::vector<std::pair<int, int>> out;
    const int count = main->txtCNCEdit->document()->characterCount() - 1;
    for (int p = 0; p < count; ++p) {
      if (!LookAt(*main->txtCNCEdit, p).bold) continue;
      if (!out.empty() && out.back().second == p)
        ++out.back().second;
      else
        out.push_back({p, p + 1});
    }
    return out;
  }
  // What the box's action saw of the editor while the box stood.
  struct WhileTheBoxStood {
    std::vector<std::pair<int, int>> marked;
    std::vector<Look> looks;  // of each character of the marked line
    double markedHeight = 0, otherHeight = 0;
    int caret = -1;
    int16_t modified = 0;
    int undoSteps = 0;
    std::string text;
  };
  BoxAnswerer::Action LookThenOk(WhileTheBoxStood& seen, int line) {
    return [this, &seen, line](QMessageBox& box) {
      QPlainTextEdit* e = main->txtCNCEdit;
      seen.text = box.text().toStdString();
      seen.marked = BoldStretches();
      const QTextBlock block = e->document()->findBlockByNumber(line - 1);
      for (int p = block.position(); p < block.position() + block.length() - 1; ++p)
        seen.looks.push_back(LookAt(*e, p));
      seen.markedHeight = block.layout()->boundingRect().height();
      seen.otherHeight = e->document()->firstBlock().layout()->boundingRect().height();
      seen.caret = e->textCursor().position();
      seen.modified = gDrawingModified;
      seen.undoSteps = e->document()->availableUndoSteps();
      box.button(QMessageBox::Ok)->click();
    };
  }
  // The editor back as before: nothing bold, every character in the
  // editor's size and black; taking the mark off was no edit.
  void ExpectNothingMarked(const WhileTheBoxStood& seen) {
    EXPECT_TRUE(BoldStretches().empty());
    QPlainTextEdit* e = main->txtCNCEdit;
    const double size = e->document()->defaultFont().pointSizeF();
    for (int p = 0; p < e->document()->characterCount() - 1; ++p) {
      const Look look = LookAt(*e, p);
      EXPECT_EQ(look.size, size) << p;
      EXPECT_EQ(look.colour, QColor(Qt::black)) << p;
    }
    EXPECT_EQ(gDrawingModified, 0);
    EXPECT_EQ(e->document()->availableUndoSteps(), seen.undoSteps);
  }
  void ExpectMarkedLook(const WhileTheBoxStood& seen) {
    const double size = main->txtCNCEdit->document()->defaultFont().pointSizeF();
    ASSERT_FALSE(seen.looks.empty());
    for (const Look& look : seen.looks) {
      EXPECT_EQ(look.size, size + 5);
      EXPECT_TRUE(look.bold);
      EXPECT_EQ(look.colour, QColor(0x00, 0x80, 0x80));
    }
    EXPECT_GT(seen.markedHeight, seen.otherHeight) << "the larger line is laid out larger";
  }

  // The main window's services; a file to open is only noted.
  struct Services : MainServices {
    void OpenFileByExtension(const std::string& path) override { opened.push_back(path); }
    std::vector<std::string> opened;
  } services;
  frmMain* main = nullptr;
  RecordingCncEditor editor;
  CoreControllerErrorReporter reporter;
  std::unique_ptr<QtUiServices> ui;
  std::unique_ptr<QtRunHost> runHost;
};

// "G61" without its text on line 4: the compile stops there, and its box
// stands with that line marked, the caret at its start; answered, the line
// looks as before. Nothing was run.
TEST_F(EditorRunWindowTest, ACompileErrorMarksItsLineWhileTheBoxStands) {
  SetProgram("G90\r\nG01 X5 F100\r\nG01 X9\r\nG61\r\nG01 X1\r\n");
  WhileTheBoxStood seen;
  BoxAnswerer boxes;
  boxes.Then(LookThenOk(seen, 4));
  PressRun();
  WaitForTheEnd(boxes);
  ASSERT_EQ(boxes.seen.size(), 1u);
  // Lines 1 to 3 hold 3 + 11 + 6 characters and a line end each.
  EXPECT_EQ(seen.marked, (std::vector<std::pair<int, int>>{{23, 26}})) << seen.text;
  EXPECT_EQ(seen.caret, 23);
  ExpectMarkedLook(seen);
  // Marking it was no edit either: the program counts as unchanged.
  EXPECT_EQ(seen.modified, 0);
  EXPECT_EQ(seen.undoSteps, 0);
  ExpectNothingMarked(seen);
  for (const PeerCommand& c : bench->peer.Commands()) EXPECT_NE(c.command, 245) << "no run started";
}

// A line end typed inside a paragraph (Shift+Enter) ends a line of the
// program too: the compile's line 4 is the second line of the editor's
// third paragraph.
TEST_F(EditorRunWindowTest, ALineBreakInsideAParagraphCountsAsALine) {
  SetProgram("G90\r\nG01 X5 F100\r\nG01 X9");
  QTextCursor end(main->txtCNCEdit->document());
  end.movePosition(QTextCursor::End);
  end.insertText(QString(QChar::LineSeparator) + "G61\nG01 X1");
  gDrawingModified = 0;
  WhileTheBoxStood seen;
  BoxAnswerer boxes;
  boxes.Then(LookThenOk(seen, 3));
  PressRun();
  WaitForTheEnd(boxes);
  EXPECT_EQ(seen.marked, (std::vector<std::pair<int, int>>{{23, 26}})) << seen.text;
  ExpectNothingMarked(seen);
}

// The run stops at its first move (the controller's CAN at the motion's
// end): the error's box, asked for by the machine thread, stands with line 2
// marked; answered, it looks as before, and the command ends (no repeat).
TEST_F(EditorRunWindowTest, ARunErrorMarksTheLineTheRunStoppedAt) {
  SetProgram("G90\r\nG01 X5 F100\r\nG01 X9\r\n");
  bench->peer.Inject(PeerFaultCase(PeerFault::kCan, -1, true));
  WhileTheBoxStood seen;
  BoxAnswerer boxes;
  boxes.Then(BoxAnswerer::Click(QMessageBox::Yes));  // the start check
  boxes.Then(LookThenOk(seen, 2));
  PressRun();
  WaitForTheEnd(boxes);
  ASSERT_EQ(boxes.seen.size(), 2u);
  EXPECT_EQ(gRunErrorLine, 2);
  EXPECT_EQ(seen.marked, (std::vector<std::pair<int, int>>{{4, 15}})) << seen.text;
  ExpectMarkedLook(seen);
  // Neither the run's colours nor the mark were an edit.
  EXPECT_EQ(seen.modified, 0);
  EXPECT_EQ(seen.undoSteps, 0);
  ExpectNothingMarked(seen);
}

// A plain run (not in test mode) has no run-mode keys: F5, like any key,
// stops it as its window says ("Abbrechen mit Taste oder Mausklick"): the
// motion is stopped and "Programm abbrechen ?" asked; Yes ends the run
// there. (In test mode F5 is "mit Ausführen", the run's own answer.)
TEST_F(EditorRunWindowTest, F5StopsAPlainRun) {
  // The stop's question in the program's own box.
  struct Question {
    Question() { InstallZarnOperatorQuestion(&box); }
    ~Question() { InstallZarnOperatorQuestion(nullptr); }
    CoreOperatorQuestion box;
  } question;
  gTestMode = 0;
  SetProgram("G90\r\nG01 X50 F100\r\nG01 X1\r\n");
  // The first move lasts long enough for the key.
  PeerConfig c = bench->peer.Config();
  c.motionMs = 4000;
  bench->peer.SetConfig(c);
  BoxAnswerer boxes;
  boxes.Then(BoxAnswerer::Click(QMessageBox::Yes));  // the start check
  // The stop's question, Yes; any other box (a run that went on to its end
  // asks to repeat it) No.
  boxes.Then([](QMessageBox& box) {
    if (QAbstractButton* b = box.button(box.windowTitle() == "Nothalt" ? QMessageBox::Yes : QMessageBox::No))
      b->click();
    else
      box.reject();
  });
  PressRun();
  ASSERT_TRUE(PumpUntil([&] { return bench->peer.MotionRunning(); })) << bench->peer.Transcript();
  EXPECT_FALSE(window->cmdZarnF5->isVisible()) << "a plain run shows no run-mode buttons";
  bench->peer.ClearLogs();
  Key(QEvent::KeyPress, Qt::Key_F5);
  Key(QEvent::KeyRelease, Qt::Key_F5);
  WaitForTheEnd(boxes);
  ASSERT_EQ(boxes.seen.size(), 2u);
  EXPECT_EQ(boxes.seen[1].title, "Nothalt");
  EXPECT_EQ(boxes.seen[1].text, "Programm abbrechen ?");
  EXPECT_NE(bench->peer.Transcript().find("H> 1B"), std::string::npos) << "no ESC stopped the motion";
  EXPECT_EQ(gRunModeKey, 0) << "F5 was taken as a run-mode answer";
}

// While a program waits at its M05 block the run button says how it goes
// on, and Teach-In is away; once it goes on, both are back.
TEST_F(EditorRunWindowTest, AProgramWaitingAtM05OffersToContinueWithCtrlF) {
  SetProgram("G90\r\nM05\r\nG01 X5 F100\r\n");
  ASSERT_TRUE(window->cmdZarnTeachIn->isVisible());
  BoxAnswerer boxes;
  boxes.Then(BoxAnswerer::Click(QMessageBox::Yes));  // the start check
  boxes.Then(BoxAnswerer::Click(QMessageBox::No));   // no repetition
  PressRun();
  ASSERT_TRUE(PumpUntil([&] {
    return gProgramPaused != 0 && window->windowTitle().contains("Programmunterbrechung");
  }));
  Pump(50);
  EXPECT_EQ(window->windowTitle().toStdString(), "Handsteuerung - Programmunterbrechung  M05");
  EXPECT_EQ(window->cmdZarnRun->toolTip().toStdString(), "Programm fortsetzen [STRG]+[F]");
  EXPECT_FALSE(window->cmdZarnTeachIn->isVisible());
  // Ctrl+F, as the tip says.
  Key(QEvent::KeyPress, Qt::Key_F, false, Qt::ControlModifier);
  Key(QEvent::KeyRelease, Qt::Key_F, false, Qt::ControlModifier);
  WaitForTheEnd(boxes);
  EXPECT_EQ(gProgramPaused, 0);
  EXPECT_EQ(window->windowTitle().toStdString(), "Handsteuerung");
  EXPECT_EQ(window->cmdZarnRun->toolTip().toStdString(), "Programm ausführen [ALT]+[A]");
  EXPECT_TRUE(window->cmdZarnTeachIn->isVisible());
  // The run went on to its end: only such a run asks to repeat.
  ASSERT_EQ(boxes.seen.size(), 2u);
  EXPECT_EQ(boxes.seen[1].title, "Wiederholen");
}

// A run in test mode steps a DIN program record by record, each wait with
// its four run-mode buttons. Where the run stands for the operator inside
// it and goes on by "Start" (a stop: Escape, "Nein" to "Programm abbrechen
// ?"; or an M05 block), the next wait has the buttons as they stood before
// the halt: a user who steps with the mouse clicks "Lauf" there and the run
// goes to its end.
struct StepModeHalt {
  const char* name;
  const char* program;
  bool byStop;  // Escape during the first motion; else the program's M05 halts it
};
const StepModeHalt kStepModeHalts[] = {
    {"AStopAnswered", "G90\r\nG01 X50 F100\r\nG01 X1\r\n", true},
    {"AnM05Block", "G90\r\nM05\r\nG01 X50 F100\r\nG01 X1\r\n", false},
};

class StepModeHaltWindowTest : public EditorRunWindowTest, public ::testing::WithParamInterface<StepModeHalt> {};

TEST_P(StepModeHaltWindowTest, TheRunGoesOnWithTheButtonsItHadBeforeTheHalt) {
  const StepModeHalt& halt = GetParam();
  struct Question {
    Question() { InstallZarnOperatorQuestion(&box); }
    ~Question() { InstallZarnOperatorQuestion(nullptr); }
    CoreOperatorQuestion box;
  } question;
  gTestMode = -1;  // "Testmodus eingeschaltet"
  SetProgram(halt.program);
  // Each motion lasts long enough for the stop to meet the first one.
  PeerConfig c = bench->peer.Config();
  c.motionMs = 1500;
  bench->peer.SetConfig(c);
  BoxAnswerer boxes;
  boxes.Then(BoxAnswerer::Click(QMessageBox::Yes));  // the start check
  if (halt.byStop)
    boxes.Then([](QMessageBox& box) {
      EXPECT_EQ(box.windowTitle().toStdString(), "Nothalt");
      box.button(QMessageBox::No)->click();
    });
  boxes.Then(BoxAnswerer::Click(QMessageBox::No));  // no repetition
  const char* const kButtons[] = {"cmdZarnF5", "cmdZarnF6", "cmdZarnF7", "cmdZarnF8"};
  auto usable = [&] {
    std::string s;
    for (const char* name : kButtons) {
      const QPushButton* b = window->findChild<QPushButton*>(name);
      s += std::string(name) + (b->isVisible() ? " shown" : " hidden") + (b->isEnabled() ? " enabled " : " greyed ");
    }
    return s;
  };
  auto waiting = [&] {
    return PumpUntil([&] {
      return gWaitingForRunModeKey != 0 && window->lblCNC1->text().toStdString() == "CNC - Maschine wartet";
    }, 10000);
  };
  auto halted = [&] { return halt.byStop ? bench->peer.MotionRunning() : gProgramPaused != 0; };
  PressRun();
  ASSERT_TRUE(waiting()) << bench->peer.Transcript();
  const std::string before = usable();
  EXPECT_EQ(before,
            "cmdZarnF5 shown enabled cmdZarnF6 shown enabled cmdZarnF7 shown enabled cmdZarnF8 shown enabled ");
  // "mit Ausführen" at each wait until the first motion runs, or the M05
  // block has halted the run.
  for (int n = 0; n < 5 && !halted(); ++n) {
    ASSERT_TRUE(waiting());
    Key(QEvent::KeyPress, Qt::Key_F5);
    Key(QEvent::KeyRelease, Qt::Key_F5);
    PumpUntil([&] { return halted() || gWaitingForRunModeKey == 0; }, 2000);
    PumpUntil([&] { return halted() || gWaitingForRunModeKey != 0; }, 2000);
  }
  ASSERT_TRUE(halted()) << bench->peer.Transcript();
  if (halt.byStop) {
    Key(QEvent::KeyPress, Qt::Key_Escape);
    Key(QEvent::KeyRelease, Qt::Key_Escape);
  }
  ASSERT_TRUE(PumpUntil([] { return gProgramPaused != 0; }, 10000)) << boxes.seen.size() << " boxes seen";
  Pump(50);
  ASSERT_EQ(window->cmdZarnRun->text().toStdString(), "Start");
  window->cmdZarnRun->click();
  ASSERT_TRUE(waiting()) << "the run waits for its answer again";
  EXPECT_EQ(usable(), before) << "the buttons after the halt are those before it";
  window->findChild<QPushButton*>("cmdZarnF8")->click();  // "Lauf"
  if (!PumpUntil([] { return gWaitingForRunModeKey == 0; }, 2000)) {
    ADD_FAILURE() << "the click on \"Lauf\" did not answer the wait";
    Key(QEvent::KeyPress, Qt::Key_F8);  // the run still ends, by its key
    Key(QEvent::KeyRelease, Qt::Key_F8);
  }
  WaitForTheEnd(boxes);
  ASSERT_FALSE(boxes.seen.empty());
  EXPECT_EQ(boxes.seen.back().title, "Wiederholen") << "only a run that went on to its end asks to repeat";
  EXPECT_EQ(gZarnMachinePos[0], 1000 + 100 * gStepFactor) << "the run ended at its last record's X (X1)";
  gTestMode = 0;
}

INSTANTIATE_TEST_SUITE_P(EveryRoad, StepModeHaltWindowTest, ::testing::ValuesIn(kStepModeHalts),
                         [](const ::testing::TestParamInfo<StepModeHalt>& info) { return std::string(info.param.name); });

// A run from the CNC editor colours the lines it runs, and that is no edit:
// while it waits at its M05 block (a line coloured) and after its end (the
// colours gone) the program counts as unchanged, its compiled program as
// current, and the editor has no undo step of it (Ctrl+Z has nothing to
// undo). A paste from the editor's own menu and a drop of text with the
// mouse, changes without a typed key, still mark the program changed; a
// file dropped onto the program is opened, as one dropped on the window,
// and its name is no text of the program.
TEST_F(EditorRunWindowTest, ARunsLineColoursAreNoEditButAPasteIs) {
  SetProgram("G90\r\nM05\r\nG01 X5 F100\r\n");
  QPlainTextEdit* e = main->txtCNCEdit;
  const QString text = e->toPlainText();
  const int undoBefore = e->document()->availableUndoSteps();
  BoxAnswerer boxes;
  boxes.Then(BoxAnswerer::Click(QMessageBox::Yes));  // the start check
  boxes.Then(BoxAnswerer::Click(QMessageBox::No));   // no repetition
  PressRun();
  ASSERT_TRUE(PumpUntil([&] { return gProgramPaused != 0; }));
  Pump(50);
  bool coloured = false;
  for (int p = 0; p < e->document()->characterCount() - 1; ++p)
    coloured = coloured || LookAt(*e, p).colour != QColor(Qt::black);
  EXPECT_TRUE(coloured) << "the run colours the lines it has run";
  EXPECT_EQ(gDrawingModified, 0) << "while it waits";
  EXPECT_EQ(gProgramOutdated, 0) << "while it waits: the program just compiled";
  EXPECT_EQ(e->document()->availableUndoSteps(), undoBefore) << "while it waits";
  Key(QEvent::KeyPress, Qt::Key_F, false, Qt::ControlModifier);
  Key(QEvent::KeyRelease, Qt::Key_F, false, Qt::ControlModifier);
  WaitForTheEnd(boxes);
  ASSERT_EQ(boxes.seen.size(), 2u);
  for (int p = 0; p < e->document()->characterCount() - 1; ++p)
    EXPECT_EQ(LookAt(*e, p).colour, QColor(Qt::black)) << p;
  EXPECT_EQ(gDrawingModified, 0);
  EXPECT_EQ(gProgramOutdated, 0);
  EXPECT_EQ(e->document()->availableUndoSteps(), undoBefore);
  EXPECT_EQ(e->toPlainText(), text);

  // Changes with the mouse, no key typed: each is an edit.
  auto paste = [e] {
    QApplication::clipboard()->setText("G01 X7\n");
    std::unique_ptr<QMenu> menu(e->createStandardContextMenu());
    QAction* action = menu->findChild<QAction*>("edit-paste");
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isEnabled());
    action->trigger();
  };
  // Dragged in from another program and let go over the editor's text.
  auto drop = [e](QMimeData* data) {
    return [e, data] {
      QWidget* area = e->viewport();
      const QPoint at = e->cursorRect(QTextCursor(e->document()->findBlockByNumber(1))).center();
      QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(area, &enter);
      ASSERT_TRUE(enter.isAccepted()) << "the editor takes no drop";
      QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(area, &move);
      QDropEvent dropped(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(area, &dropped);
      ASSERT_TRUE(dropped.isAccepted()) << "the drop was refused";
    };
  };
  auto text7 = std::make_unique<QMimeData>();
  text7->setText("G01 X7\n");
  // A file manager's drag of a file: its URI, and its path as text.
  auto file = std::make_unique<QMimeData>();
  file->setUrls({QUrl::fromLocalFile("/tmp/Teil 7.znc")});
  file->setText("/tmp/Teil 7.znc");
  struct Row {
    const char* what;
    std::function<void()> change;
    bool edits;          // the text changes, and the program is marked changed
    std::string opened;  // the file opened, as one dropped on the window
  };
  const Row rows[] = {
      {"a paste from the editor's own menu", paste, true, ""},
      {"a drop of text", drop(text7.get()), true, ""},
      {"a drop of a file", drop(file.get()), false, "/tmp/Teil 7.znc"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    SetProgram("G90\r\nM05\r\nG01 X5 F100\r\n");
    gDrawingModified = 0;
    gProgramOutdated = 0;
    services.opened.clear();
    const QString before = e->toPlainText();
    r.change();
    if (r.edits) {
      EXPECT_NE(e->toPlainText().indexOf("G01 X7"), -1) << e->toPlainText().toStdString();
      EXPECT_EQ(gDrawingModified, -1) << "a change with the mouse is an edit";
      EXPECT_EQ(gProgramOutdated, -1);
    } else {
      EXPECT_EQ(e->toPlainText().toStdString(), before.toStdString()) << "the file's name went into the program";
      EXPECT_EQ(gDrawingModified, 0);
      EXPECT_EQ(gProgramOutdated, 0);
    }
    EXPECT_EQ(services.opened, r.opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.opened});
  }
}

}  // namespace
