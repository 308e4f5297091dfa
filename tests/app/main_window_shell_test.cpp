// The interim main window and the Qt side of the user seam, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "main_window_shell.h"
#include "qt_ui_services.h"

namespace {

// Runs the main window shell and QtUiServices against real Qt widgets: title, object name, status
// panels, message box answers and file filters. The widget tests call App() first, because Qt
// needs a QApplication before the first widget; it is built once and shared. Its argc and argv are
// static since QApplication keeps using them as long as it lives. Status texts travel from
// QtUiServices through a sink lambda into the window.
QApplication& App() {
  static int argc = 1;
  static char name[] = "test_app";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

// Presses a button of the next message box once it is shown.
void PressInNextBox(QMessageBox::StandardButton button) {
  // Nothing is clicked yet: the timer waits for an event loop, which the message box runs while it
  // blocks. So the call must come before the box opens.
  QTimer::singleShot(0, [button] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        box->button(button)->click();
        return;
      }
    }
  });
}

TEST(MainWindowShell, ShowsTheProductNameAndThreePanels) {
  App();
  MainWindowShell window;
  window.show();
  EXPECT_EQ(window.windowTitle(), "talvo75");
  EXPECT_EQ(window.objectName(), "frmMain");
  QtUiServices ui(&window);
  ui.SetStatusPanelSink([&window](int32_t panel, const std::string& text) {
    window.SetPanelText(panel, QString::fromStdString(text));
  });
  ui.SetStatusPanel(kPanelPrompt, "Punkt wählen");
  ui.SetStatusPanel(kPanelInfo, "X 1.00");
  EXPECT_EQ(window.PanelText(kPanelPrompt), "Punkt wählen");
  EXPECT_EQ(window.PanelText(kPanelInfo), "X 1.00");
  EXPECT_EQ(window.PanelText(kPanelTitle), "");
}

TEST(QtUiServices, MessageBoxReturnsTheButtonPressed) {
  App();
  QtUiServices ui;
  struct Case {
    int16_t flags;
    QMessageBox::StandardButton press;
    int16_t answer;
  };
  const Case cases[] = {
      {kMbYesNo | kMbIconQuestion, QMessageBox::No, kAnswerNo},
      {kMbYesNoCancel, QMessageBox::Cancel, kAnswerCancel},
      {kMbRetryCancel | kMbIconExclamation, QMessageBox::Retry, kAnswerRetry},
      {kMbOk | kMbIconStop, QMessageBox::Ok, kAnswerOk},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    PressInNextBox(c.press);
    EXPECT_EQ(ui.MessageBox("Frage", c.flags, "talvo75 Hinweis"), c.answer);
  }
}

}  // namespace

namespace {

TEST(QtUiServices, FileFiltersBecomeQtNameFilters) {
  // Text and pattern alternate between the bars. The text keeps its own brackets, so the first
  // pattern shows twice, and ";" becomes a blank.
  const QStringList f = ConvertFileFilter("Zeichnungen (*.cad)|*.cad|Alle|*.cad;*.cdt");
  ASSERT_EQ(f.size(), 2);
  EXPECT_EQ(f[0], "Zeichnungen (*.cad) (*.cad)");
  EXPECT_EQ(f[1], "Alle (*.cad *.cdt)");
  EXPECT_TRUE(ConvertFileFilter("").isEmpty());
}

}  // namespace
