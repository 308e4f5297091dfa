// A running program's keys while the manual-control window is the active
// window: every key is the run's stop (its run-mode keys excepted), and none
// reaches another window's shortcuts, the main window's menu bar among them
// (a desktop may leave Qt's shortcut routing to the main window while the
// manual window, which has no menu of its own, stands active in front).
#pragma once
#include <QObject>

class QWidget;

// Installed on the application; it lets every event through but the
// shortcut check of a key pressed in the active manual window while a
// program or function runs: the key then reaches the window's key handler
// as a key press, the run's stop.
class ManualRunKeyGuard final : public QObject {
 public:
  ManualRunKeyGuard(QWidget& window, QObject* parent) : QObject(parent), window_(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
};
