// KONVERTIERUNG IN 3D-POLYGON with the real two-value Z dialog under
// offscreen Qt: a pick on a polygon opens the dialog over the disabled main
// window, typed keys and focus changes drive it, and the converted run is
// read back from the element store. Out-of-range values are refused on
// leaving the field, the typed millimetres become hundredths with a half
// going to the even neighbour, and every way of cancelling leaves the
// drawing as it was with the command still waiting for a pick.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>

#include "cam/geometry/state.h"
#include "command_script.h"
#include "core/services/status_bar.h"
#include "core/services/ui_services.h"
#include "core/state.h"
#include "drawing/commands/cad_dialogs.h"
#include "drawing/commands/state.h"
#include "drawing/mainwindow/state.h"
#include "drawing/state.h"
#include "drawing/ui/dialogs/cad_dialog_windows.h"
#include "drawing/ui/drawing_area.h"
#include "drawing/ui/frm_main.h"
#include "drawing_fixture.h"
#include "main_window_recorder.h"
#include "overview_fixture.h"
#include "platform_qt/controls/numeric_edit.h"
#include "support/test_ports.h"

namespace {

QWidget* ShownDialog(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->objectName() == name) return w;
  return nullptr;
}

// Runs step with the two-value dialog once it is shown and active.
void WhenShown(std::function<void(QWidget*)> step) {
  QTimer::singleShot(0, [step] {
    QWidget* d = ShownDialog("frmSimpleInput2");
    for (int i = 0; i < 100 && d != nullptr && QApplication::activeWindow() != d; ++i) QApplication::processEvents();
    step(d);
  });
}

void Key(QWidget* target, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &release);
}

// Replaces the text of the focused field by typing.
void Type(const QString& text) {
  QWidget* field = QApplication::focusWidget();
  ASSERT_NE(field, nullptr);
  QKeyEvent all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
  QApplication::sendEvent(field, &all);
  for (QChar c : text) Key(field, c.unicode(), QString(c));
}

void MouseClick(QWidget* w) {
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  const QPointF global = w->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

NumericEdit* Field(QWidget* d, int i) { return d->findChild<NumericEdit*>(QString("sidbEdit1_%1").arg(i)); }

class HeightRampWindowTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    ResetCommandState();
    ResetGeometryState();
    ResetMainWindowState();
    gAppRunning = -1;
    windows.Load(&main);
    // The hide gives the focus back to the main window, shown as in the program.
    main.show();
    script = std::make_unique<CommandScript>(ui);
    dialogsScope = std::make_unique<ScopedPort<CadDialogs>>(CadDialogsPort(), &windows);
    Run("activate 1138");
  }
  void TearDown() override {
    // A step left waiting for a dialog that never came runs (and fails) here.
    QApplication::processEvents();
    dialogsScope.reset();
    script.reset();
    windows.Unload();
    ResetMainWindowState();
    ResetCommandState();
    ResetGeometryState();
    DrawingTest::TearDown();
  }
  void Run(const std::string& line) {
    std::vector<std::string> out;
    ASSERT_TRUE(script->Step(line, out)) << line;
  }
  // Picks the element under (x, y) as the hover search and a click do.
  void Pick(int32_t x, int32_t y) {
    const std::string at = " " + std::to_string(x) + " " + std::to_string(y);
    Run("hover" + at);
    Run("click" + at);
  }
  // The heights of the live records of `type`, first point then every second point.
  static std::vector<int32_t> Heights(int16_t type) {
    std::vector<int32_t> z;
    for (int32_t i = 1; i < gElementCount; ++i) {
      const ElementRecord r = CommandScript::Record(i);
      if (r.type != type || r.deleted != 0) continue;
      if (r.runSeq == 1) z.push_back(r.z1);
      z.push_back(r.z2);
    }
    return z;
  }
  void ExpectWaitingForPick() {
    EXPECT_EQ(gMainWindowMode, 1);
    EXPECT_EQ(gSelectedElement, 0);
    EXPECT_EQ(gCadFunction, 1138);
    EXPECT_EQ(gPickFlags & 1, 1);
    EXPECT_EQ(gPickKind, 21);
    EXPECT_EQ(GetStatusPanelText(kPanelPrompt), "Teil wählen");
    EXPECT_TRUE(main.picSizeDrawFrame->isEnabled());
    EXPECT_EQ(ShownDialog("frmSimpleInput2"), nullptr);
  }

  MainWindowLog log;
  RecordingServices services{log};
  frmMain main{services};
  CadDialogWindows windows;
  std::unique_ptr<CommandScript> script;
  std::unique_ptr<ScopedPort<CadDialogs>> dialogsScope;
};

TEST_F(HeightRampWindowTest, TypedHeightsTurnThePickedPolygonIntoARisingThreeDRun) {
  AppendRun(kElPolygon, {{0, 500}, {100, 500}, {200, 500}, {400, 500}});
  const int32_t before = gElementCount;
  bool checked = false;
  WhenShown([&](QWidget* d) {
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Interpolation Z-Höhe");
    EXPECT_EQ(d->findChild<QLabel*>("Label1_0")->text(), "Z-Wert erster Punkt :");
    EXPECT_EQ(d->findChild<QLabel*>("Label1_1")->text(), "Z-Wert letzter Punkt :");
    EXPECT_EQ(d->findChild<QLabel*>("lblUnit_0")->text(), "[mm]");
    EXPECT_EQ(d->findChild<QLabel*>("lblUnit_1")->text(), "[mm]");
    EXPECT_EQ(d->findChild<QAbstractButton*>("Command1_0")->text(), "OK");
    EXPECT_EQ(d->findChild<QAbstractButton*>("Command1_1")->text(), "Abbrechen");
    EXPECT_FALSE(main.picSizeDrawFrame->isEnabled());
    EXPECT_EQ(gMainWindowMode, 0);
    EXPECT_EQ(QApplication::focusWidget(), Field(d, 0));
    // Leaving the first field above its limit: the message, and the focus comes back.
    Type("320.01");
    Key(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), Field(d, 0));
    EXPECT_EQ(gElementCount, before);
    // The limit itself is taken.
    Type("-320");
    Key(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Field(d, 1));
    Key(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), Field(d, 0));
    Type("1");
    Key(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Field(d, 1));
    // Return without leaving the field: OK refuses the value and the dialog stays.
    Type("400");
    Key(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(ui.boxes.size(), 2u);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), Field(d, 1));
    EXPECT_EQ(gElementCount, before);
    Type("0,12");
    checked = true;
    Key(QApplication::focusWidget(), Qt::Key_Return);
  });
  Pick(400, 500);
  ASSERT_TRUE(checked);
  ASSERT_EQ(ui.boxes.size(), 2u);
  for (const auto& box : ui.boxes) EXPECT_EQ(box.prompt, "Zahleneingabe liegt außerhalb\ndes gültigen Bereichs !");
  // Plan lengths 100, 100 and 200 of 400: from 100 down to 12 hundredths.
  EXPECT_EQ(Heights(kEl3DPolygon), (std::vector<int32_t>{100, 78, 56, 12}));
  EXPECT_EQ(gElementCount, before + 3);
  for (int32_t i = 1; i < before; ++i) EXPECT_EQ(CommandScript::Record(i).deleted, 1) << i;
  ExpectWaitingForPick();
}

TEST_F(HeightRampWindowTest, TypedMillimetresBecomeHundredthsWithHalvesToTheEvenNeighbour) {
  struct Case {
    const char* typed;
    int32_t hundredths;
  };
  const Case cases[] = {{"0.125", 12}, {"0.375", 38}, {"-0.125", -12}, {"1.234", 123},
                        {"-1.237", -124}, {"2,5", 250}, {"0.005", 0}};
  int32_t y = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    AppendRun(kElCurveInterpolation, {{0, y}, {200, y}, {500, y}});
    WhenShown([&](QWidget* d) {
      ASSERT_NE(d, nullptr);
      // Each opening starts again at 0.
      EXPECT_EQ(Field(d, 0)->Value(), 0.0);
      EXPECT_EQ(Field(d, 1)->Value(), 0.0);
      Type(c.typed);
      Key(QApplication::focusWidget(), Qt::Key_Tab);
      Type(c.typed);
      MouseClick(d->findChild<QAbstractButton*>("Command1_0"));
    });
    Pick(0, y);  // the curve's first point: help lines are off
    const ElementRecord first = CommandScript::Record(gElementCount - 2), last = CommandScript::Record(gElementCount - 1);
    EXPECT_EQ(first.type, kEl3DInterpolation);
    EXPECT_EQ(last.type, kEl3DInterpolation);
    EXPECT_EQ(first.z1, c.hundredths);
    EXPECT_EQ(first.z2, c.hundredths);
    EXPECT_EQ(last.z2, c.hundredths);
    EXPECT_TRUE(ui.boxes.empty());
    ExpectWaitingForPick();
    y += 100;
  }
}

TEST_F(HeightRampWindowTest, AbbrechenEscAndTheWindowFrameChangeNothing) {
  AppendRun(kElPolygon, {{0, 500}, {300, 500}, {1000, 500}});
  const std::vector<std::function<void(QWidget*)>> cancels = {
      [](QWidget* d) { MouseClick(d->findChild<QAbstractButton*>("Command1_1")); },
      [](QWidget*) { Key(QApplication::focusWidget(), Qt::Key_Escape); },
      [](QWidget* d) { d->close(); },
  };
  const int32_t count = gElementCount;
  for (size_t k = 0; k < cancels.size(); ++k) {
    SCOPED_TRACE(k);
    WhenShown([&](QWidget* d) {
      ASSERT_NE(d, nullptr);
      Type("5");
      Key(QApplication::focusWidget(), Qt::Key_Tab);
      Type("7");
      cancels[k](d);
    });
    Pick(1000, 500);
    EXPECT_EQ(gElementCount, count);
    EXPECT_EQ(Heights(kEl3DPolygon), std::vector<int32_t>{});
    EXPECT_EQ(CommandScript::Record(1).deleted, 0);
    ExpectWaitingForPick();
  }
  // The command still converts at the next pick.
  WhenShown([](QWidget* d) {
    ASSERT_NE(d, nullptr);
    Key(QApplication::focusWidget(), Qt::Key_Tab);
    Type("3");
    Key(QApplication::focusWidget(), Qt::Key_Return);
  });
  Pick(1000, 500);
  EXPECT_EQ(Heights(kEl3DPolygon), (std::vector<int32_t>{0, 90, 300}));
}

}  // namespace
