// What the tests of the small manual-control windows share: a widget
// application for offscreen windows, and a hand that acts on the modal
// window opening next (closing it by its frame, pressing its buttons).
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// Once the modal window of type W is open, act on it.
template <class W>
void OnNextModal(std::function<void(W&)> act) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    auto* w = dynamic_cast<W*>(QApplication::activeModalWidget());
    if (!w) return;
    poll->stop();
    poll->deleteLater();
    act(*w);
  });
  poll->start(1);
}

// Closes the next modal window by its frame.
inline void CloseNextModalByFrame() {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    poll->stop();
    poll->deleteLater();
    w->close();
  });
  poll->start(1);
}
