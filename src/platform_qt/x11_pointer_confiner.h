// The pointer held inside a rectangle of one top-level window on X11: an
// active pointer grab whose confine-to window is an input-only child of that
// window, placed on the rectangle (cut to the window). The X server lets go
// by itself when the window is hidden or destroyed or the program ends, so a
// hold can never outlive the window. Elsewhere (offscreen, Wayland) Confine
// reports false and nothing is held.
#pragma once
#include <QPointer>
#include <QWidget>
#include <cstdint>

#include "platform/pointer_confiner.h"

class X11PointerConfiner final : public ScreenPointerConfiner {
 public:
  explicit X11PointerConfiner(QWidget* window);
  // Frees the pointer and removes the child window.
  ~X11PointerConfiner() override;
  X11PointerConfiner(const X11PointerConfiner&) = delete;
  X11PointerConfiner& operator=(const X11PointerConfiner&) = delete;

  bool Confine(const ScreenRect& rect) override;
  bool Release() override;

 private:
  QPointer<QWidget> window_;
  // The input-only child and the native window it was made in (a new
  // native window takes the old child with it).
  uint32_t child_ = 0;
  uint32_t childParent_ = 0;
  bool grabbed_ = false;
};
