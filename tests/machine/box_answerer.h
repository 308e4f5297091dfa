// Answers the program's own message boxes in the tests of the live windows:
// each box that opens gets the next scripted action, and every box is seen.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// One scripted action per box, from a timer that also runs inside the
// boxes' own event loops.
class BoxAnswerer {
 public:
  struct Seen {
    std::string title, text;
    bool noIsDefault = false;
  };
  using Action = std::function<void(QMessageBox&)>;

  BoxAnswerer() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start();
  }
  void Then(Action a) { actions_.push_back(std::move(a)); }
  bool Done() const { return actions_.empty(); }

  static Action Click(QMessageBox::StandardButton b) {
    return [b](QMessageBox& box) {
      ASSERT_NE(box.button(b), nullptr) << box.text().toStdString();
      box.button(b)->click();
    };
  }
  // Return, as an operator presses it by habit: the default button answers.
  static Action Return() {
    return [](QMessageBox& box) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(&box, &press);
    };
  }

  std::vector<Seen> seen;

 private:
  void Look() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    Seen s{box->windowTitle().toStdString(), box->text().toStdString(),
           box->defaultButton() != nullptr && box->defaultButton() == box->button(QMessageBox::No)};
    seen.push_back(s);
    if (actions_.empty()) {
      // Not scripted: answered so that the test goes on, and seen as extra.
      ADD_FAILURE() << "a box nobody expected: " << s.title << ": " << s.text;
      box->reject();
      return;
    }
    Action a = std::move(actions_.front());
    actions_.pop_front();
    a(*box);
    if (box->isVisible()) box->reject();
  }

  QTimer timer_;
  std::deque<Action> actions_;
};
