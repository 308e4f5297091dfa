// The stop watch's input latch on the application: which presses it keeps
// for the next tick. A press in a modal box over the manual window answers
// the box and is no stop; a press anywhere else in the program is one, and
// a release lets go of a held button or key wherever it lands.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>
#include <memory>
#include <string>

#include "machine/manual/manual_poll.h"
#include "machine/ui/manual_poll_filter.h"

namespace poll_filter_test {
namespace {

using In = ManualPollInput;

// Where a press lands.
enum class Over {
  kWindow,          // a control of the manual window itself
  kModalBox,        // an application-modal box over it (a job's question)
  kWindowModalBox,  // a box modal to the window only
  kPlainWindow,     // another top-level window of the program, not modal
  kWindowModal,     // the manual window itself, shown modal
};

// The manual window with its latch filter on the application, and one
// window of each kind beside it, each with a button to press.
struct Desk {
  QWidget window;
  QPushButton* own = new QPushButton(&window);
  QDialog modal{&window};
  QPushButton* modalButton = new QPushButton(&modal);
  QDialog windowModal{&window};
  QPushButton* windowModalButton = new QPushButton(&windowModal);
  QWidget plain;
  QPushButton* plainButton = new QPushButton(&plain);
  ManualPollLatch latch;
  PollInputFilter* filter = nullptr;

  Desk() {
    window.setObjectName("frmZarnHandNeu");
    own->setObjectName("cmdJog");
    modalButton->setObjectName("cmdYes");
    windowModalButton->setObjectName("cmdNote");
    plainButton->setObjectName("cmdOther");
    modal.setWindowModality(Qt::ApplicationModal);
    windowModal.setWindowModality(Qt::WindowModal);
    window.show();
    plain.show();
    filter = new PollInputFilter(latch, &window);
    QCoreApplication::instance()->installEventFilter(filter);
  }
  ~Desk() { QCoreApplication::instance()->removeEventFilter(filter); }

  QWidget* Target(Over o) {
    switch (o) {
      case Over::kWindow: return own;
      case Over::kModalBox: modal.show(); return modalButton;
      case Over::kWindowModalBox: windowModal.show(); return windowModalButton;
      case Over::kPlainWindow: return plainButton;
      case Over::kWindowModal:
        window.hide();
        window.setWindowModality(Qt::ApplicationModal);
        window.show();
        return own;
    }
    return nullptr;
  }
};

Qt::MouseButton ButtonOf(In in) {
  return in == In::kLeftButton ? Qt::LeftButton : in == In::kRightButton ? Qt::RightButton : Qt::MiddleButton;
}

int KeyOf(In in) {
  switch (in) {
    case In::kLeft: return Qt::Key_Left;
    case In::kUp: return Qt::Key_Up;
    case In::kRight: return Qt::Key_Right;
    default: return Qt::Key_Down;
  }
}

bool IsButton(In in) { return in == In::kLeftButton || in == In::kRightButton || in == In::kMiddleButton; }

void Press(QWidget* w, In in) {
  if (IsButton(in)) {
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), ButtonOf(in), ButtonOf(in),
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
  } else {
    QKeyEvent e(QEvent::KeyPress, KeyOf(in), Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
  }
}

void Release(QWidget* w, In in) {
  if (IsButton(in)) {
    QMouseEvent e(QEvent::MouseButtonRelease, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), ButtonOf(in),
                  Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
  } else {
    QKeyEvent e(QEvent::KeyRelease, KeyOf(in), Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
  }
}

TEST(PollInputFilterTest, APressInAModalBoxOverTheWindowIsNoStopAndEveryOtherPressIsOne) {
  struct Case {
    const char* what;
    Over over;
    In input;
    bool latched;
  };
  const Case cases[] = {
      {"left click on the window's own control", Over::kWindow, In::kLeftButton, true},
      {"right click on the window", Over::kWindow, In::kRightButton, true},
      {"arrow key in the window", Over::kWindow, In::kDown, true},
      {"left click answering the job's question", Over::kModalBox, In::kLeftButton, false},
      {"middle click in the question", Over::kModalBox, In::kMiddleButton, false},
      {"arrow key in the question", Over::kModalBox, In::kLeft, false},
      {"left click in a box modal to the window", Over::kWindowModalBox, In::kLeftButton, false},
      {"arrow key in a box modal to the window", Over::kWindowModalBox, In::kUp, false},
      {"left click in another window, not modal", Over::kPlainWindow, In::kLeftButton, true},
      {"arrow key in another window, not modal", Over::kPlainWindow, In::kRight, true},
      {"left click on the window shown modal itself", Over::kWindowModal, In::kLeftButton, true},
      {"arrow key in the window shown modal itself", Over::kWindowModal, In::kUp, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Desk desk;
    QWidget* target = desk.Target(c.over);
    Press(target, c.input);
    // Still down when the tick comes: a latched press reads so.
    EXPECT_EQ(desk.latch.Query(c.input), c.latched);
    if (c.latched && c.input == In::kLeftButton) {
      EXPECT_EQ(desk.latch.LeftPressTarget(), target->objectName().toStdString());
    }
    // Once the box has gone (its answer taken) the press is still no stop.
    Release(target, c.input);
    desk.modal.hide();
    desk.windowModal.hide();
    EXPECT_FALSE(desk.latch.Query(c.input)) << "released and consumed";
    // No other input was taken for it.
    for (In other : {In::kLeftButton, In::kRightButton, In::kMiddleButton, In::kLeft, In::kUp, In::kRight, In::kDown}) {
      if (other != c.input) {
        EXPECT_FALSE(desk.latch.Query(other)) << static_cast<int>(other);
      }
    }
  }
}

// A button or key pressed in the window and let go over a box that came
// meanwhile is no longer held: the release counts wherever it lands, else
// every later tick would read it as down and stop the next job.
TEST(PollInputFilterTest, AReleaseOverAModalBoxLetsGoOfWhatThePressInTheWindowHeld) {
  for (In in : {In::kLeftButton, In::kRightButton, In::kDown}) {
    SCOPED_TRACE(static_cast<int>(in));
    Desk desk;
    Press(desk.own, in);
    QWidget* box = desk.Target(Over::kModalBox);
    EXPECT_TRUE(desk.latch.Query(in)) << "held";
    Release(box, in);
    EXPECT_FALSE(desk.latch.Query(in)) << "let go over the box";
  }
}

// A key repeat the desktop makes while a key is held adds no press.
TEST(PollInputFilterTest, AKeysAutoRepeatIsNoNewPress) {
  Desk desk;
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), true);
  QCoreApplication::sendEvent(desk.own, &press);
  EXPECT_FALSE(desk.latch.Query(In::kLeft));
}

}  // namespace
}  // namespace poll_filter_test
