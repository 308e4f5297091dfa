// Holding the mouse pointer inside a rectangle of the screen, as long as the
// holder asks: the interface a window uses, whatever the platform does.
#pragma once
#include <cstdint>

// Screen pixels; right and bottom are the first pixels outside.
struct ScreenRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const ScreenRect&) const = default;
};

class ScreenPointerConfiner {
 public:
  virtual ~ScreenPointerConfiner() = default;
  // Keeps the pointer within rect; false where the platform cannot (no
  // such call, the window not on the screen, another program holds it).
  virtual bool Confine(const ScreenRect& rect) = 0;
  // Frees the pointer; false when the platform refused.
  virtual bool Release() = 0;
};
