// The event filter that feeds the stop latch of long computations: Escape
// and the right mouse button, pressed or held, anywhere in the program.
#pragma once
#include <QObject>

class UserAbortFilter final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
