// The input latch of a manual-control window's stop watch: the mouse
// buttons and arrow keys pressed anywhere in the program, with the control
// a left press landed on.
#pragma once
#include <QObject>

#include "machine/manual/manual_poll.h"

// Installed on the application; it lets every event through.
class PollInputFilter final : public QObject {
 public:
  explicit PollInputFilter(ManualPollLatch& latch, QObject* parent) : QObject(parent), latch_(latch) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ManualPollLatch& latch_;
};
