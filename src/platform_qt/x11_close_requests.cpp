// The title bar's close request past a modal window, on Qt's xcb connection.
#include "platform_qt/x11_close_requests.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {

xcb_connection_t* X11Connection() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (app == nullptr) return nullptr;
  auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

uint32_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const uint32_t atom = r != nullptr ? r->atom : 0;
  std::free(r);
  return atom;
}

}  // namespace

X11CloseRequests::X11CloseRequests(QWidget* window, std::function<bool()> mayClose, std::function<void()> close)
    : window_(window), mayClose_(std::move(mayClose)), close_(std::move(close)) {
  xcb_connection_t* c = X11Connection();
  if (c == nullptr) return;
  protocols_ = Atom(c, "WM_PROTOCOLS");
  deleteWindow_ = Atom(c, "WM_DELETE_WINDOW");
  if (protocols_ != 0 && deleteWindow_ != 0) QCoreApplication::instance()->installNativeEventFilter(this);
}

X11CloseRequests::~X11CloseRequests() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

bool X11CloseRequests::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t" || !window_ || !window_->isVisible()) return false;
  const auto* e = static_cast<const xcb_generic_event_t*>(message);
  if ((e->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
  const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(e);
  if (m->format != 32 || m->type != protocols_ || m->data.data32[0] != deleteWindow_) return false;
  if (m->window != static_cast<xcb_window_t>(window_->winId())) return false;
  // Only where Qt would drop it: a window it is not blocked by closes as ever.
  if (QGuiApplication::modalWindow() == nullptr || !mayClose_ || !mayClose_()) return false;
  QMetaObject::invokeMethod(
      window_.data(), [close = close_] { close(); }, Qt::QueuedConnection);
  return false;
}
