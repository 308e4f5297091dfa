// The X11 pointer grab with a confine-to window, on Qt's own connection to
// the X server (so the grab belongs to the program's windows and their
// events still reach them).
#include "platform_qt/x11_pointer_confiner.h"

#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

xcb_connection_t* X11Connection() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (app == nullptr) return nullptr;
  auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

int32_t Scaled(int32_t v, qreal ratio) { return static_cast<int32_t>(std::lround(v * ratio)); }

}  // namespace

X11PointerConfiner::X11PointerConfiner(QWidget* window) : window_(window) {}

X11PointerConfiner::~X11PointerConfiner() {
  Release();
  xcb_connection_t* c = X11Connection();
  // A child whose native window has gone went with it.
  if (c != nullptr && child_ != 0 && window_ && window_->internalWinId() == childParent_) {
    xcb_destroy_window(c, child_);
    xcb_flush(c);
  }
}

bool X11PointerConfiner::Confine(const ScreenRect& rect) {
  xcb_connection_t* c = X11Connection();
  if (c == nullptr || !window_ || !window_->isVisible()) return false;
  const auto parent = static_cast<xcb_window_t>(window_->internalWinId());
  if (parent == 0) return false;
  // The rectangle in the window's own pixels, cut to the window: the
  // pointer can never be held anywhere but over it.
  const QRect client = window_->geometry();
  const int32_t left = std::max(0, rect.left - client.x());
  const int32_t top = std::max(0, rect.top - client.y());
  const int32_t right = std::min(client.width(), rect.right - client.x());
  const int32_t bottom = std::min(client.height(), rect.bottom - client.y());
  if (right <= left || bottom <= top) return false;
  const qreal ratio = window_->devicePixelRatio();
  const int32_t x = Scaled(left, ratio), y = Scaled(top, ratio);
  const auto w = static_cast<uint32_t>(std::max(1, Scaled(right, ratio) - x));
  const auto h = static_cast<uint32_t>(std::max(1, Scaled(bottom, ratio) - y));

  if (child_ != 0 && childParent_ != parent) child_ = 0;
  if (child_ == 0) {
    child_ = xcb_generate_id(c);
    childParent_ = parent;
    xcb_create_window(c, 0, child_, parent, static_cast<int16_t>(x), static_cast<int16_t>(y),
                      static_cast<uint16_t>(w), static_cast<uint16_t>(h), 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
  } else {
    const uint32_t values[] = {static_cast<uint32_t>(x), static_cast<uint32_t>(y), w, h};
    xcb_configure_window(c, child_,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values);
  }
  // Below any native child of the window; an input-only window selects no
  // events, so whatever happens over it goes on to the window itself.
  const uint32_t below = XCB_STACK_MODE_BELOW;
  xcb_configure_window(c, child_, XCB_CONFIG_WINDOW_STACK_MODE, &below);
  xcb_map_window(c, child_);
  // owner_events: the program's windows get their events as usual; the
  // confine-to child keeps the pointer on the rectangle. The server warps a
  // pointer outside onto its nearest edge.
  const uint16_t mask = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION;
  const xcb_grab_pointer_cookie_t cookie = xcb_grab_pointer(c, 1, parent, mask, XCB_GRAB_MODE_ASYNC,
                                                            XCB_GRAB_MODE_ASYNC, child_, XCB_NONE, XCB_CURRENT_TIME);
  xcb_grab_pointer_reply_t* reply = xcb_grab_pointer_reply(c, cookie, nullptr);
  grabbed_ = reply != nullptr && reply->status == XCB_GRAB_STATUS_SUCCESS;
  std::free(reply);
  if (!grabbed_) xcb_unmap_window(c, child_);
  xcb_flush(c);
  return grabbed_;
}

bool X11PointerConfiner::Release() {
  xcb_connection_t* c = X11Connection();
  if (c == nullptr) {
    grabbed_ = false;
    return true;
  }
  // Only a grab this confiner made is let go.
  if (grabbed_) xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
  grabbed_ = false;
  if (child_ != 0 && window_ && window_->internalWinId() == childParent_) xcb_unmap_window(c, child_);
  // A round trip: when Release returns, the server has let go, whatever
  // another client asks of the pointer next.
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  return true;
}
