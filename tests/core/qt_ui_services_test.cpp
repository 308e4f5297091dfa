// The progress window on Qt widgets, offscreen: modeless, centred, owned by
// the main window or the surface section window, which it disables while it
// is shown; left out while the main window is minimised. The file dialog's
// folder and name field.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <QImage>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "core/services/message_services.h"
#include "core/services/ui_services.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/ui/qt_ui_services.h"
#include "support/test_folders.h"
#include "support/test_ports.h"

namespace {

namespace fs = std::filesystem;

void EnsureApp() {
  if (QApplication::instance()) return;
  static int argc = 1;
  static char name[] = "test_app";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
}

QWidget* ProgressOf(QWidget* owner) { return owner->findChild<QWidget*>("frmProgress"); }

class ProgressWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCoreState();
    main.show();
    UiPort().Install(&ui);
  }
  void TearDown() override {
    UiPort().Install(&DefaultTestPorts().ui);
    ResetCoreState();
  }
  QMainWindow main;
  QtUiServices ui{&main};
};

TEST_F(ProgressWindowTest, ShownModelessCentredAndDisablesItsOwner) {
  ShowProgressWindow("Zeichnung laden");
  QWidget* progress = ProgressOf(&main);
  ASSERT_NE(progress, nullptr);
  EXPECT_TRUE(progress->isVisible());
  EXPECT_TRUE(progress->isWindow());
  EXPECT_FALSE(progress->isModal());
  EXPECT_EQ(progress->windowTitle(), "Zeichnung laden");
  EXPECT_FALSE(main.isEnabled());
  const QRect screen = main.screen()->geometry();
  EXPECT_EQ(progress->x(), screen.x() + (screen.width() - progress->width()) / 2);
  EXPECT_EQ(progress->y(), screen.y() + (screen.height() - progress->height()) / 2);

  // The bar grows from the left edge.
  QWidget* picture = progress->findChild<QWidget*>("Picture1");
  ASSERT_NE(picture, nullptr);
  const QColor bar = picture->palette().color(QPalette::Active, QPalette::Highlight);
  const QColor empty = picture->palette().color(QPalette::Active, QPalette::Base);
  auto colourAt = [&](double fraction) {
    const QImage img = picture->grab().toImage();
    return QColor(img.pixel(static_cast<int>(img.width() * fraction), img.height() / 2));
  };
  EXPECT_EQ(colourAt(0.25), empty);
  SetProgressPercent(50);
  EXPECT_EQ(colourAt(0.25), bar);
  EXPECT_EQ(colourAt(0.75), empty);
  SetProgressPercent(150);
  EXPECT_EQ(colourAt(0.95), bar);
  SetProgressPercent(-5);
  EXPECT_EQ(colourAt(0.25), empty);

  ui.HideProgress();
  EXPECT_FALSE(progress->isVisible());
  EXPECT_TRUE(main.isEnabled());
  // The next operation uses the same window again.
  ShowProgressWindow("Zeichnung speichern");
  EXPECT_EQ(ProgressOf(&main), progress);
  EXPECT_EQ(progress->windowTitle(), "Zeichnung speichern");
  ui.HideProgress();
}

TEST_F(ProgressWindowTest, NothingWhileTheMainWindowIsMinimised) {
  main.showMinimized();
  ShowProgressWindow("Import");
  SetProgressPercent(30);
  QWidget* progress = ProgressOf(&main);
  EXPECT_TRUE(progress == nullptr || !progress->isVisible());
  EXPECT_TRUE(main.isEnabled());
  ui.HideProgress();
  EXPECT_TRUE(main.isEnabled());
}

TEST_F(ProgressWindowTest, TheOpenSectionWindowOwnsIt) {
  QWidget section;
  section.setObjectName("frmSurfaceSchnitt");
  section.show();
  ui.SetSectionWindow(&section);
  gSurfSchnittOpen = -1;
  ShowProgressWindow("Schnitt");
  ASSERT_NE(ProgressOf(&section), nullptr);
  EXPECT_TRUE(ProgressOf(&section)->isVisible());
  EXPECT_FALSE(section.isEnabled());
  EXPECT_TRUE(main.isEnabled());
  ui.HideProgress();
  EXPECT_TRUE(section.isEnabled());

  // With the section window closed again the main window owns it.
  gSurfSchnittOpen = 0;
  ShowProgressWindow("Haupt");
  ASSERT_NE(ProgressOf(&main), nullptr);
  EXPECT_FALSE(main.isEnabled());
  ui.HideProgress();
  EXPECT_TRUE(main.isEnabled());
}

TEST(CenterFormOnScreen, PlacesTheWindowInTheMiddleWithItsSize) {
  QWidget form;
  CenterFormOnScreen(&form, 400, 300);
  const QRect screen = form.screen()->geometry();
  EXPECT_EQ(form.geometry(), QRect(screen.x() + (screen.width() - 400) / 2,
                                   screen.y() + (screen.height() - 300) / 2, 400, 300));
}

// The program's message box as it stands modal: the icon its flags name
// (16 stop, 32 question, 48 exclamation, 64 information, none without one)
// beside the buttons of its button set, the default one marked; the button
// the user presses is the answer.
class MessageBoxTest : public ProgressWindowTest {};

TEST_F(MessageBoxTest, TheBoxShowsTheIconAndButtonsItsFlagsGive) {
  using B = QMessageBox;
  struct Row {
    int16_t flags;
    B::Icon icon;
    std::vector<B::StandardButton> buttons;
    B::StandardButton byDefault, pressed;
    int16_t answer;
  };
  const Row rows[] = {
      {16, B::Critical, {B::Ok}, B::Ok, B::Ok, 1},
      {48, B::Warning, {B::Ok}, B::Ok, B::Ok, 1},
      {64, B::Information, {B::Ok}, B::Ok, B::Ok, 1},
      {32 + 4, B::Question, {B::Yes, B::No}, B::Yes, B::Yes, 6},
      {256 + 32 + 4, B::Question, {B::Yes, B::No}, B::No, B::No, 7},
      {48 + 3, B::Warning, {B::Yes, B::No, B::Cancel}, B::Yes, B::Cancel, 2},
      {16 + 1, B::Critical, {B::Ok, B::Cancel}, B::Ok, B::Cancel, 2},
      {4, B::NoIcon, {B::Yes, B::No}, B::Yes, B::No, 7},
      {0, B::NoIcon, {B::Ok}, B::Ok, B::Ok, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.flags);
    int boxes = 0;
    QTimer user;
    user.setInterval(10);
    QObject::connect(&user, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      ++boxes;
      EXPECT_EQ(box->icon(), r.icon);
      EXPECT_EQ(box->iconPixmap().isNull(), r.icon == B::NoIcon) << "no picture beside the text";
      EXPECT_EQ(box->windowTitle(), "Titel");
      EXPECT_EQ(box->text(), "Frage ?");
      std::vector<B::StandardButton> buttons;
      for (QAbstractButton* b : box->buttons()) buttons.push_back(box->standardButton(b));
      std::sort(buttons.begin(), buttons.end());
      std::vector<B::StandardButton> wanted = r.buttons;
      std::sort(wanted.begin(), wanted.end());
      EXPECT_EQ(buttons, wanted);
      EXPECT_EQ(box->defaultButton(), box->button(r.byDefault));
      box->button(r.pressed)->click();
    });
    user.start();
    const int16_t answer = ShowMessageBox("Frage ?", r.flags, "Titel");
    user.stop();
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(answer, r.answer);
  }
}

// A box that goes without any button pressed, as the program's exit leaves
// it (the event loop ended under it: QCoreApplication::exit ends every loop
// of the thread), answers what its Escape key gives: Cancel where the box
// has one (never No), else No, else its one button.
TEST_F(MessageBoxTest, ABoxEndedWithoutAButtonAnswersItsStoppingAnswer) {
  struct Row {
    int16_t flags;
    int16_t answer;
  };
  const Row rows[] = {{3, kAnswerCancel}, {48 + 3, kAnswerCancel}, {1, kAnswerCancel}, {4, kAnswerNo},
                      {256 + 4, kAnswerNo},  {5, kAnswerCancel},      {2, kAnswerAbort},  {0, kAnswerOk}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.flags);
    int boxes = 0;
    QTimer user;
    user.setInterval(10);
    QObject::connect(&user, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible() || boxes > 0) return;
      ++boxes;
      // Its own loop alone, as the application's exit ends it.
      QTimer::singleShot(0, box, [box] { box->hide(); box->setResult(0); box->done(0); });
    });
    user.start();
    const int16_t answer = ShowMessageBox("Frage ?", r.flags, "Titel");
    user.stop();
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(answer, r.answer);
  }
}

// The file dialog as the user works it: when it is up, the test looks at
// its folder and name field, types into the name field and presses Enter.
class FileDialogFolderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApp(); }
  // Runs the dialog; `typed` goes into the name field. What the dialog
  // showed: its folder and the name field before typing. A name the dialog
  // does not take leaves it open (perhaps with a message over it): each
  // window still open is closed and counted.
  bool Run(const FileDialogRequest& request, const std::string& typed, std::string& chosen) {
    bool typedIn = false;
    QTimer user;
    user.setInterval(20);
    QObject::connect(&user, &QTimer::timeout, [&] {
      QWidget* open = QApplication::activeModalWidget();
      if (open == nullptr) return;
      auto* dialog = qobject_cast<QFileDialog*>(open);
      auto* name = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
      if (name != nullptr && !typedIn) {
        typedIn = true;
        shownFolder = dialog->directory().absolutePath().toStdString();
        shownName = name->text().toStdString();
        name->setText(QString::fromStdString(typed));
        // The dialog's own OK, as Enter in the name field gives it.
        QTimer::singleShot(0, dialog, [dialog] { static_cast<QDialog*>(dialog)->accept(); });
        return;
      }
      ++leftOpen;
      open->close();
    });
    user.start();
    const bool ok = ui.FileDialog(request, chosen);
    user.stop();
    return ok;
  }
  TestFolders folders;
  QtUiServices ui{nullptr};
  std::string shownFolder, shownName;
  int leftOpen = 0;
};

TEST_F(FileDialogFolderTest, AFolderThatIsNotThereOpensTheDocumentsWithAnEmptyName) {
  const std::string file = folders.WriteFile("documents/teil.dxf", "0\nEOF\n");
  FileDialogRequest request;
  request.title = "DXF importieren";
  request.initialFolder = folders.program() + "/Beispiele/Dxf_Hpgl";
  request.filter = "DXF-Dateien (*.dxf)|*.dxf";
  std::string chosen;
  ASSERT_TRUE(Run(request, "teil.dxf", chosen));
  EXPECT_EQ(shownFolder, folders.documents());
  EXPECT_EQ(shownName, "");
  EXPECT_EQ(leftOpen, 0);
  EXPECT_EQ(chosen, file);
}

TEST_F(FileDialogFolderTest, AnAbsoluteTypedPathIsTakenAsItIs) {
  const std::string file = folders.WriteFile("elsewhere/teil.dxf", "0\nEOF\n");
  fs::create_directories(folders.root() + "/dxf");
  FileDialogRequest request;
  request.initialFolder = folders.root() + "/dxf";
  request.filter = "DXF-Dateien (*.dxf)|*.dxf";
  std::string chosen;
  ASSERT_TRUE(Run(request, file, chosen));
  EXPECT_EQ(shownFolder, folders.root() + "/dxf");
  EXPECT_EQ(leftOpen, 0);
  EXPECT_EQ(chosen, file);
}

}  // namespace

namespace {

// A box asked for by another thread (the machine thread, a worker): it comes
// on the window thread while the asking thread waits, gives the button
// pressed there, and ends unanswered once the wait is given up (the
// program being left), its box closed.
class OtherThreadBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { main.show(); }
  // Turns the window thread's events until done; onBox runs (inside the
  // box's own event loop) once for each box that opens.
  void TurnUntil(const std::atomic<bool>& done, const std::function<void(QMessageBox*)>& onBox) {
    QPointer<QMessageBox> seen;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || box == seen) return;
      seen = box;
      onBox(box);
    });
    look.start(10);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < until) QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  QMainWindow main;
  QtUiServices ui{&main};
  std::atomic<bool> leaving{false};
};

TEST_F(OtherThreadBoxTest, TheBoxIsBuiltOnTheWindowThreadAndItsAnswerReturned) {
  std::atomic<int16_t> answer{0};
  std::atomic<bool> done{false};
  std::thread asker([&] {
    answer = ui.MessageBox("Programm abbrechen ?", kMbYesNo, "Nothalt");
    done = true;
  });
  int boxes = 0;
  TurnUntil(done, [&](QMessageBox* box) {
    ++boxes;
    EXPECT_EQ(box->thread(), QApplication::instance()->thread());
    EXPECT_EQ(box->windowTitle(), "Nothalt");
    EXPECT_FALSE(done.load()) << "the asking thread did not wait for the answer";
    box->button(QMessageBox::Yes)->click();
  });
  asker.join();
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(answer.load(), kAnswerYes);
}

TEST_F(OtherThreadBoxTest, LeavingEndsTheWaitWithTheStoppingAnswerAndClosesTheBox) {
  struct Row {
    int16_t flags;
    int16_t stopping;
  };
  const Row rows[] = {{kMbYesNo, kAnswerNo}, {kMbOkCancel, kAnswerCancel}, {kMbAbortRetryIgnore, kAnswerAbort},
                      {kMbRetryCancel, kAnswerCancel}, {kMbOk, kAnswerOk}};
  ui.SetOffThreadGiveUp([this] { return leaving.load(); });
  for (const Row& r : rows) {
    SCOPED_TRACE(r.flags);
    leaving = false;
    std::atomic<int16_t> answer{-1};
    std::atomic<bool> done{false};
    std::thread asker([&] {
      answer = ui.MessageBox("Frage", r.flags, "Titel");
      done = true;
    });
    QPointer<QMessageBox> shown;
    TurnUntil(done, [&](QMessageBox* box) {
      shown = box;
      leaving = true;
    });
    asker.join();
    // The box goes as well, nobody being there for its answer.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (shown && shown->isVisible() && std::chrono::steady_clock::now() < until)
      QApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(answer.load(), r.stopping);
    EXPECT_TRUE(shown.isNull() || !shown->isVisible()) << "the box stayed open";
  }
}

TEST_F(OtherThreadBoxTest, NothingIsShownOnceTheProgramIsLeft) {
  ui.SetOffThreadGiveUp([] { return true; });
  std::atomic<bool> done{false};
  std::atomic<int16_t> answer{-1};
  std::atomic<bool> chosen{true};
  std::thread asker([&] {
    answer = ui.MessageBox("Frage", kMbYesNo, "Titel");
    std::string path;
    chosen = ui.FileDialog(FileDialogRequest{}, path);
    done = true;
  });
  int boxes = 0;
  TurnUntil(done, [&](QMessageBox*) { ++boxes; });
  asker.join();
  EXPECT_EQ(boxes, 0);
  EXPECT_EQ(answer.load(), kAnswerNo);
  EXPECT_FALSE(chosen.load());
}

}  // namespace

namespace {

// A status-line text reaches the panel at once on the window thread; one
// from another thread is handed over and written there.
TEST(StatusPanelSinkTest, TextsArriveOnTheWindowThread) {
  EnsureApp();
  QMainWindow main;
  QtUiServices ui{&main};
  struct Written {
    int32_t panel;
    std::string text;
    bool onWindowThread;
  };
  std::vector<Written> written;
  const std::thread::id windowThread = std::this_thread::get_id();
  ui.SetStatusPanelSink([&](int32_t panel, const std::string& text) {
    written.push_back({panel, text, std::this_thread::get_id() == windowThread});
  });
  ui.SetStatusPanel(2, "Teil wählen");
  ASSERT_EQ(written.size(), 1u) << "written at once";
  EXPECT_EQ(written[0].panel, 2);
  EXPECT_EQ(written[0].text, "Teil wählen");
  EXPECT_TRUE(written[0].onWindowThread);

  std::thread other([&] { ui.SetStatusPanel(4, "X 12.50"); });
  other.join();
  QApplication::processEvents();
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[1].panel, 4);
  EXPECT_EQ(written[1].text, "X 12.50");
  EXPECT_TRUE(written[1].onWindowThread);
}

}  // namespace
