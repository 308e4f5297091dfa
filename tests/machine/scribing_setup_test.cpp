// Scribing: the point texts of the dialog and the table, the checks before
// any motion, the golden strokes decoded from the controller peer on a real
// pseudo-terminal, the two windows offscreen, and the table reached from
// the live manual-control window as the user reaches it.
//
// Golden input lines (tests/golden/scribe/<case>/input):
//   generation <name>, position <5 machine units>   as in the move goldens
//   zero <x> <y> <z>          the base zero point, active (1/100 mm)
//   depth <d>                 the stored scribing depth (1/100 mm)
//   stroke <fx> <fy> <tx> <ty>  the dialog's stroke; run dialog runs it
//   row <fx> <fy> <tx> <ty>   the next table row, entered; run table runs them
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <sstream>

#include "core/text/text_ids.h"
#include "machine/link/function_state.h"
#include "machine/link/scribing.h"
#include "machine/manual/manual_host.h"
#include "machine/manual/scribing_setup.h"
#include "machine/manual/zero_points.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "machine/ui/frm_anreis_tab.h"
#include "machine/ui/frm_anreissen.h"
#include "machine/ui/manual_windows.h"
#include "manual_dialog_fixture.h"
#include "manual_window_fixture.h"
#include "link_fixture.h"
#include "manual_host_fixture.h"
#include "move_fixture.h"
#include "support/golden.h"
#include "support/verb_table.h"
#include "support/recording_ui.h"
#include "support/test_ports.h"
#include "support/build_paths.h"

namespace {

// A key typed into a widget as the keyboard would.
void Type(QWidget* w, Qt::Key key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}

const std::string kScribeGoldenDir = std::string(TestSourceDir()) + "/tests/golden/scribe";

void ResetScribing() {
  gZarnScribeStroke = {};
  gScribeTable = {};
  gZarnAbortRequested = 0;
}

TEST(ScribePointText, TypingReadingAndListingFollowTheFieldRules) {
  for (char c : std::string("0123456789 +-,.\b")) EXPECT_TRUE(ScribePointCharAccepted(c)) << int(c);
  for (char c : std::string("aX;*/\r")) EXPECT_FALSE(ScribePointCharAccepted(c)) << int(c);
  // A part left out comes from the previous text; the typed part is evaluated.
  EXPECT_EQ(ReadScribePointText(",7", "10.00,5.00"), "10.00,7");
  EXPECT_EQ(ReadScribePointText("2*3,", "1,2"), "6,2");
  int32_t x = -1, y = -1;
  ScribePointOf("12.345,-0.125", x, y);
  EXPECT_EQ(x, 1234);
  EXPECT_EQ(y, -12);
  ScribePointOf("", x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(ScribeTablePointText({5, 1250, 0, 0, true}, false), ".05,12.5");
  EXPECT_EQ(ScribeTablePointText({5, 1250, 0, 0, true}, true), "0,0");
  EXPECT_EQ(ScribeTablePointText({}, false), "");  // never entered
  EXPECT_EQ(ScribeDialogPointText(1000, -50), "10.00,-0.50");
}

TEST(ScribeDepth, LettersGiveZeroAndTheNextOpeningShowsTwentyHundredths) {
  ResetScribing();
  gZarnScribeStroke[4] = ScribeDepthOf("abc");
  EXPECT_EQ(gZarnScribeStroke[4], 0);
  PrepareScribeDialog();
  EXPECT_EQ(gZarnScribeStroke[4], 20);
  gZarnScribeStroke[4] = ScribeDepthOf("0.35");
  PrepareScribeDialog();
  EXPECT_EQ(gZarnScribeStroke[4], 35);
}

TEST(ScribeChecks, DepthAndPointsMustLieInsideTheTravel) {
  gZarnAxisTravel = {60000, 40000, 16000, 4000, 100000};
  gWorkZeroX = 10000, gWorkZeroY = 5000, gWorkZeroZ = 1000;
  struct Case {
    int32_t depth, x, y;
    int32_t want;
  };
  const Case cases[] = {
      {20, 0, 0, 0},
      {0, -10000, -5000, 0},       // the travel's corner itself
      {16000, 50000, 35000, 0},    // the far corner and the deepest depth
      {-1, 0, 0, 4375},
      {16001, 0, 0, 4375},
      {20, -10001, 0, texts::kScribePointOutside},
      {20, 0, 35001, texts::kScribePointOutside},
  };
  for (const Case& c : cases) {
    gZarnScribeStroke = {c.x, c.y, 0, 0, c.depth};
    EXPECT_EQ(CheckScribeStroke(), c.want) << c.depth << " " << c.x << "," << c.y;
  }
  // A table checks only the rows entered.
  std::array<ScribeTableRow, kScribeTableRows> table{};
  gZarnScribeStroke[4] = 20;
  table[3] = {100000, 0, 0, 0, false};
  EXPECT_EQ(CheckScribeTable(table), 0);
  table[3].used = true;
  EXPECT_EQ(CheckScribeTable(table), texts::kScribePointOutside);
}

// ---- Golden strokes over the real link --------------------------------------------

class ScribeGoldenTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { ResetScribing(); }
  void TearDown() override { ResetScribing(); }
  MoveBench bench{LinkWire::kPty};
};

TEST_P(ScribeGoldenTest, Case) {
  const std::string dir = kScribeGoldenDir + "/" + GetParam();
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadGoldenLines(dir + "/input", lines));
  std::string generation = "newest";
  std::array<int32_t, 5> position{10000, 10000, 2000, 0, 0};
  for (const std::string& l : lines) ApplyMoveSetting(l, generation, position);
  bench.StartAs(MoveGenerationFlags(generation), position);
  // The scribing settings, one row each; the move settings were read above.
  struct Scribe {
    std::string run;
    size_t row = 0;
  } scribe;
  using Setting = VerbRow<void (*)(Scribe&, std::istringstream&)>;
  static constexpr Setting kSettings[] = {
      {"zero",
       [](Scribe&, std::istringstream& in) {
         gZeroPointTable[1] = {};
         in >> gZeroPointTable[1].x >> gZeroPointTable[1].y >> gZeroPointTable[1].z;
         int16_t err = 0;
         SelectWorkZeroPoint(1, false, err);
       }},
      {"depth", [](Scribe&, std::istringstream& in) { in >> gZarnScribeStroke[4]; }},
      {"stroke",
       [](Scribe&, std::istringstream& in) {
         in >> gZarnScribeStroke[0] >> gZarnScribeStroke[1] >> gZarnScribeStroke[2] >> gZarnScribeStroke[3];
       }},
      {"row",
       [](Scribe& s, std::istringstream& in) {
         ScribeTableRow& r = gScribeTable[s.row++];
         in >> r.fromX >> r.fromY >> r.toX >> r.toY;
         r.used = true;
       }},
      {"run", [](Scribe& s, std::istringstream& in) { in >> s.run; }},
  };
  static_assert(VerbsUnique(kSettings));
  for (const std::string& l : lines) {
    std::istringstream in(l);
    std::string key;
    in >> key;
    if (const Setting* setting = FindVerb(kSettings, key)) setting->handler(scribe, in);
  }
  const std::string& run = scribe.run;
  bench.peer.ClearLogs();
  std::ostringstream out;
  const int32_t refusal = run == "table" ? CheckScribeTable(gScribeTable) : CheckScribeStroke();
  if (refusal != 0) {
    out << "refused " << refusal << "\n";
  } else if (run == "table") {
    RunScribingTable();
  } else {
    RunScribingFromDialog();
  }
  ASSERT_TRUE(bench.peer.WaitIdle());
  for (const std::string& d : bench.Decoded()) out << d << "\n";
  out << "outputs " << gZarnOutputFlags << "\n";
  EXPECT_TRUE(bench.reporter.reported.empty());
  EXPECT_TRUE(MatchesGolden(dir, out.str()));
}

INSTANTIATE_TEST_SUITE_P(Cases, ScribeGoldenTest, ::testing::ValuesIn(GoldenCases(kScribeGoldenDir)), GoldenCaseName);

// A failed stroke is reported and the next row runs; relay 6 goes off at
// the end all the same.
TEST(ScribeTableRun, RelaySixGoesOffAfterAFailedStrokeAndTheNextRowRuns) {
  ResetScribing();
  LinkBench bench(LinkWire::kPty);
  PeerConfig c;
  c.flags = 0x3E83;
  bench.Start(c);
  bench.Assume(0x3E83);
  bench.moves.failAt = 2;  // the first row's lowering
  gScribeTable[0] = {100, 100, 200, 100, true};
  gScribeTable[1] = {300, 300, 400, 300, true};
  gZarnScribeStroke[4] = 20;
  RunScribingTable();
  EXPECT_EQ(bench.moves.calls.size(), 3u + 5u);
  ASSERT_TRUE(bench.peer.WaitIdle());
  EXPECT_EQ(DecodedCommands(bench.peer), "40: 01\n40: 00\n");
  EXPECT_EQ(gZarnOutputFlags, 255);
  EXPECT_EQ(bench.reporter.reported, std::vector<int16_t>{35});
  EXPECT_TRUE(bench.view.Has("EnableManualControls(1)"));
  // The stroke values hold the last row afterwards.
  EXPECT_EQ(gZarnScribeStroke[0], 0);
  ResetScribing();
}

// ---- The windows offscreen ----------------------------------------------------------

class ScribeWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetScribing();
    gZarnAxisTravel = {60000, 40000, 16000, 4000, 100000};
    gWorkZeroX = 1000, gWorkZeroY = 1000, gWorkZeroZ = 1000;
    InstallZarnManualView(&view);
  }
  void TearDown() override {
    InstallZarnManualView(nullptr);
    ResetScribing();
  }
  RecordingManualView view;
  RecordingUi ui;
  // Counts the machine jobs started and finishes them unrun (the strokes
  // themselves run in the golden cases).
  AtOnceHost host{false};
  ScopedPort<ManualControlHost> port{ManualControlHostPort(), &host};
};

TEST_F(ScribeWindowTest, EndPointFollowsTheStartPointWhileItIsTyped) {
  frmAnreissen dialog(nullptr);
  EXPECT_EQ(dialog.txtZ->text(), "0.20");
  dialog.show();
  dialog.txtVon->setFocus();
  dialog.txtVon->setText("10,2");
  dialog.txtVon->setCursorPosition(4);
  Type(dialog.txtVon, Qt::Key_1, "1");
  EXPECT_EQ(dialog.txtBis->text(), "10,21");
  Type(dialog.txtVon, Qt::Key_X, "x");  // refused with a beep
  EXPECT_EQ(dialog.txtVon->text(), "10,21");
  dialog.hide();
}

TEST_F(ScribeWindowTest, RefusedDepthOrPointKeepsTheDialogOpenAndStartsNothing) {
  struct Case {
    std::string from, depth;
    int16_t answer;  // to the question before a deep stroke
    bool runs;
  };
  const Case cases[] = {
      {"5,5", "20", kAnswerNo, false},  // 20 mm where 0.20 was meant: asked, No
      {"5,5", "6", kAnswerYes, true},  // deep but confirmed
      {"5,5", "161", 0, false},      // below the Z travel: refused
      {"-20,5", "0.2", 0, false},    // outside the X travel: refused
      {"5,5", "0.2", 0, true},
  };
  for (const Case& c : cases) {
    ResetScribing();
    ui.boxes.clear();
    if (c.answer) ui.ScriptAnswers({c.answer});
    host.jobs = 0;
    bool stayedOpen = false;
    OnNextModal<frmAnreissen>([&](frmAnreissen& d) {
      d.txtVon->setText(QString::fromStdString(c.from));
      d.txtBis->setText("6,6");
      d.txtZ->setText(QString::fromStdString(c.depth));
      d.comOK_Click();
      stayedOpen = d.isVisible();
      if (stayedOpen) d.comCancel_Click();
    });
    OpenManualControlWindow("frmAnreissen", nullptr);
    EXPECT_EQ(host.jobs, c.runs ? 1 : 0) << c.from << " " << c.depth;
    EXPECT_EQ(stayedOpen, !c.runs) << c.from << " " << c.depth;
    EXPECT_EQ(ui.boxes.size(), c.runs && c.answer == 0 ? 0u : 1u) << c.from << " " << c.depth;
    if (!c.runs) { EXPECT_EQ(gZarnScribeStroke, (std::array<int32_t, 5>{0, 0, 0, 0, 20})) << c.depth; }
  }
}

TEST_F(ScribeWindowTest, TableRowsTakeTheirPointsAndCloseWithoutChangingTheTable) {
  gScribeTable[2] = {5, 1250, 100, 100, true};
  frmAnreisTab table(nullptr);
  table.show();
  ASSERT_EQ(table.List1->count(), kScribeTableRows);
  EXPECT_EQ(table.List1->item(2)->text(), ".05,12.5");
  EXPECT_EQ(table.List1->item(0)->text(), "");
  // A start point typed into row 0 is also its end point; the end point
  // of row 2 changes alone. A point on the zero point's axis is a stroke too.
  table.List1->setCurrentRow(0);
  table.List1_DblClick();
  table.Text1->setText("0,10");
  table.Command3_Click();
  EXPECT_EQ(table.List2->item(0)->text(), "0,10");
  table.List2->setCurrentRow(2);
  table.List2_DblClick();
  table.Text2->setText("25,10");
  table.Command4_Click();
  EXPECT_EQ(table.rows[0], (ScribeTableRow{0, 1000, 0, 1000, true}));
  EXPECT_EQ(table.rows[2], (ScribeTableRow{5, 1250, 2500, 1000, true}));
  table.Command2_Click();
  EXPECT_EQ(gScribeTable[0], ScribeTableRow{});
  EXPECT_EQ(gScribeTable[2], (ScribeTableRow{5, 1250, 100, 100, true}));
}


// ---- The table on the user's road ---------------------------------------------------

// The left mouse button pressed and let go at a point of a widget; twice
// for a double click, as the window system delivers it.
void MouseAt(QWidget* w, QPoint at, bool twice = false) {
  const QPointF local(at), global(w->mapToGlobal(at));
  auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
    QMouseEvent e(type, local, global, Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  };
  send(QEvent::MouseButtonPress, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, Qt::NoButton);
  if (!twice) return;
  send(QEvent::MouseButtonDblClick, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, Qt::NoButton);
}
void MouseClick(QWidget* w) { MouseAt(w, w->rect().center()); }
void MouseDoubleClickRow(QListWidget* list, int row) {
  MouseAt(list->viewport(), list->visualItemRect(list->item(row)).center(), true);
}

// The scribing table of a shown window, if one is up.
bool TableShown() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "frmAnreisTab" && w->isVisible()) return true;
  return false;
}

class ScribeRoadTest : public ManualWindowTest {};

// F11 in manual control opens the scribing dialog, its "Tabelle..." the
// table, which lists the stored rows; a row edited there and "Schließen"
// clicked: the table window goes, nothing runs, the stored table is as it
// was, and the next opening (by the window's scribing button) lists the
// old rows again.
TEST_F(ScribeRoadTest, SchliessenClosesTheTableAndDropsItsEdits) {
  ResetScribing();
  gScribeTable[2] = {5, 1250, 100, 100, true};
  const auto stored = gScribeTable;
  struct Seen {
    bool opened = false;
    std::string row0, row2;
    bool shownAfterClose = true;
  };
  // The dialog's "Tabelle...", then the table: an edit, then "Schließen".
  auto throughTheTable = [](Seen& seen, bool edit) {
    OnNextModal<frmAnreissen>([&seen, edit](frmAnreissen& dialog) {
      OnNextModal<frmAnreisTab>([&seen, edit](frmAnreisTab& table) {
        seen.opened = true;
        seen.row0 = table.List1->item(0)->text().toStdString();
        seen.row2 = table.List1->item(2)->text().toStdString();
        if (edit) {
          MouseDoubleClickRow(table.List1, 0);
          EXPECT_TRUE(table.Text1->isEnabled()) << "the double click edits no row";
          table.Text1->setText("3,4");
          MouseClick(table.Command3);
          EXPECT_EQ(table.List1->item(0)->text(), "3,4") << "the row took no point";
        }
        ASSERT_EQ(table.Command2->text(), "Schließen");
        MouseClick(table.Command2);
        seen.shownAfterClose = table.isVisible();
        // A table the button left open is closed here, so that the test
        // goes on to say so.
        if (table.isVisible()) table.done(QDialog::Rejected);
      });
      MouseClick(dialog.comTabelle);
    });
  };
  const size_t sentBefore = bench->peer.Commands().size();
  Seen first;
  throughTheTable(first, true);
  Key(QEvent::KeyPress, Qt::Key_F11);
  Key(QEvent::KeyRelease, Qt::Key_F11);
  ASSERT_TRUE(PumpUntil([&] { return first.opened && QApplication::activeModalWidget() == nullptr; }, 5000))
      << "the table did not open or did not close";
  EXPECT_EQ(first.row2, ".05,12.5");
  EXPECT_EQ(first.row0, "");
  EXPECT_FALSE(first.shownAfterClose);
  EXPECT_FALSE(TableShown());
  EXPECT_EQ(gScribeTable, stored) << "closing changed the stored table";
  Pump(100);
  EXPECT_TRUE(Idle()) << "closing started a job";
  EXPECT_EQ(bench->peer.Commands().size(), sentBefore) << "closing sent the controller something";

  Seen again;
  throughTheTable(again, false);
  MouseClick(window->findChild<QPushButton*>("cmdZarnAnreissen"));
  ASSERT_TRUE(PumpUntil([&] { return again.opened && QApplication::activeModalWidget() == nullptr; }, 5000));
  EXPECT_EQ(again.row0, "") << "the next opening lists the edit closing dropped";
  EXPECT_EQ(again.row2, ".05,12.5");
  EXPECT_FALSE(TableShown());
  ResetScribing();
}

}  // namespace
