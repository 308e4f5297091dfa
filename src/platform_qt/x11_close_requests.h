// The window manager's close request (the title bar's close button) for a
// window that a modal window of the program blocks: Qt drops it there, so
// this filter hands it to the program when it says the close may go through
// (a long job of its own blocks the window, whose exit ends that job first).
#pragma once
#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>

class X11CloseRequests final : public QAbstractNativeEventFilter {
 public:
  // close runs on the event loop for a close request of window that came
  // while mayClose() answered true; Qt's own handling is left as it was.
  X11CloseRequests(QWidget* window, std::function<bool()> mayClose, std::function<void()> close);
  ~X11CloseRequests() override;
  X11CloseRequests(const X11CloseRequests&) = delete;
  X11CloseRequests& operator=(const X11CloseRequests&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  QPointer<QWidget> window_;
  std::function<bool()> mayClose_;
  std::function<void()> close_;
  uint32_t protocols_ = 0, deleteWindow_ = 0;
};
