// The corner move of the box-shaped elements.
#include "drawing/commands/move_corner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/geometry/angles.h"
#include "core/geometry/slot_outline.h"
#include "drawing/commands/state.h"
#include "drawing/state.h"

namespace {

bool IsTextFrame(int16_t t) { return t == kElRichLabel || t == kElRichEngraving; }

// Whether the element lies so that its box is parallel to the axes.
bool CornersMovable(const ElementRecord& r) {
  const float a = r.angle1;
  switch (r.type) {
    case kElRectangle: case kElPicture: case kElParting:
      return a == 0 || a == kPiSingle;
    case kElRichLabel: case kElRichEngraving:
      return a == 0 && r.textAlign == 0;
    case kElSlot:
      return a == 0 || a == kHalfPiSingle || a == kPiSingle || a == kThreeHalfPiSingle;
    default:
      return false;
  }
}

bool IsBox(int16_t t) {
  return t == kElRectangle || t == kElPicture || t == kElParting || IsTextFrame(t) || t == kElSlot;
}

// A box that collapsed keeps no directions.
void ToPoint(ElementRecord& c, int32_t x, int32_t y) {
  c.type = kElPoint;
  c.angle1 = c.angle2 = 0.0f;
  c.x1 = x;
  c.y1 = y;
  c.x2 = c.y2 = 0;
}

void ToLine(ElementRecord& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  c.type = kElLine;
  c.angle1 = c.angle2 = 0.0f;
  c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2;
}

// The rectangle command's rule for the box from the first to the second
// point: directions by the signs, extents by the sizes.
void RectangleFromBox(ElementRecord& c) {
  const int32_t dx = c.x2 - c.x1, dy = c.y2 - c.y1;
  if (dx == 0 && dy == 0) return ToPoint(c, c.x1, c.y1);
  if (dx == 0 || dy == 0) return ToLine(c, c.x1, c.y1, c.x2, c.y2);
  c.angle1 = dx < 0 ? kPiSingle : 0.0f;
  c.angle2 = dy < 0 ? kThreeHalfPiSingle : kHalfPiSingle;
  c.x2 = std::abs(dx);
  c.y2 = std::abs(dy);
}

// Top left first, bottom right second.
void TopLeftFirst(ElementRecord& c) {
  const int32_t left = std::min(c.x1, c.x2), right = std::max(c.x1, c.x2);
  const int32_t top = std::max(c.y1, c.y2), bottom = std::min(c.y1, c.y2);
  c.x1 = left, c.y1 = top, c.x2 = right, c.y2 = bottom;
}

// A frame lying right and down from its top-left corner; false when it has no
// width or no height.
bool FrameFromBox(ElementRecord& c, bool mirrorX, bool mirrorY) {
  TopLeftFirst(c);
  if (c.x1 == c.x2 || c.y1 == c.y2) return false;
  if (mirrorX) std::swap(c.x1, c.x2);
  if (mirrorY) std::swap(c.y1, c.y2);
  const int32_t width = c.x2 - c.x1, height = c.y1 - c.y2;
  c.x2 = width;
  c.y2 = height;
  c.angle1 = 0.0f;
  c.angle2 = kThreeHalfPiSingle;
  return true;
}

// The slot command's rule for the box from F to K.
void SlotFromBox(ElementRecord& c, int32_t fx, int32_t fy, int32_t kx, int32_t ky) {
  c.textAlign = 0;
  const int32_t dx = kx - fx, dy = ky - fy;
  if (dx == 0 && dy == 0) return ToPoint(c, fx, fy);
  if (dx == 0 || dy == 0) return ToLine(c, fx, fy, kx, ky);
  if (std::abs(dx) == std::abs(dy)) {
    c.type = kElCircle;
    c.x2 = static_cast<int32_t>(std::nearbyint((static_cast<double>(fx) + kx) / 2.0));
    c.y2 = static_cast<int32_t>(std::nearbyint((static_cast<double>(fy) + ky) / 2.0));
    c.x1 = c.x2;
    c.y1 = fy;
    return;
  }
  c.x1 = fx;
  c.y1 = fy;
  if (std::abs(dx) > std::abs(dy)) {
    const int32_t r = std::abs(dy) / 2;
    if (dx < 0) {
      c.angle1 = kPiSingle, c.angle2 = kThreeHalfPiSingle;
      c.y1 = std::max(fy, ky), c.x1 = fx - r;
    } else {
      c.angle1 = 0.0f, c.angle2 = kHalfPiSingle;
      c.y1 = std::min(fy, ky), c.x1 = fx + r;
    }
    c.x2 = std::abs(dx);
    c.y2 = std::abs(dy);
    return;
  }
  const int32_t r = std::abs(dx) / 2;
  if (dy < 0) {
    c.angle1 = kThreeHalfPiSingle, c.angle2 = 0.0f;
    c.x1 = std::min(fx, kx), c.y1 = fy - r;
  } else {
    c.angle1 = kHalfPiSingle, c.angle2 = kPiSingle;
    c.x1 = std::max(fx, kx), c.y1 = fy + r;
  }
  c.x2 = std::abs(dy);
  c.y2 = std::abs(dx);
}

}  // namespace

BoxCornerStart StartBoxCorner(const ElementRecord& r) {
  if (!IsBox(r.type)) return BoxCornerStart::kNotBox;
  if (!CornersMovable(r)) return BoxCornerStart::kRefused;
  std::array<int32_t, 4> xs{}, ys{};
  ComputeSlotOutline(r, xs, ys);
  // The grabbed corner and the opposite one, which stays.
  int16_t point = 4;
  size_t fixed = 1;
  for (const auto& [corner, opposite] : {std::pair<size_t, size_t>{0, 2}, {1, 3}, {2, 0}}) {
    if (gCursorX == xs[corner] && gCursorY == ys[corner]) {
      point = static_cast<int16_t>(corner + 1);
      fixed = opposite;
      break;
    }
  }
  gMovePointIndex = point;
  gAnchorX = xs[fixed];
  gAnchorY = ys[fixed];
  gInputMode = InputMode::kRectangleFromAnchor;
  return BoxCornerStart::kStarted;
}

bool RebuildBoxCorner(ElementRecord& c) {
  if (!IsBox(c.type)) return false;
  const int32_t fx = gPrevPointX, fy = gPrevPointY, kx = gCursorX, ky = gCursorY;
  if (c.type == kElSlot) {
    SlotFromBox(c, fx, fy, kx, ky);
    return true;
  }
  // The moved corner becomes corner 0 or corner 2 of the new box.
  const bool mirrorX = c.x2 < 0, mirrorY = c.y2 < 0;
  switch (gMovePointIndex) {
    case 1: c.x1 = kx, c.y1 = ky, c.x2 = fx, c.y2 = fy; break;
    case 2: c.x1 = fx, c.y1 = ky, c.x2 = kx, c.y2 = fy; break;
    case 3: c.x1 = fx, c.y1 = fy, c.x2 = kx, c.y2 = ky; break;
    default: c.x1 = kx, c.y1 = fy, c.x2 = fx, c.y2 = ky; break;
  }
  switch (c.type) {
    case kElRectangle:
      RectangleFromBox(c);
      return true;
    case kElParting: {
      // The side the tool works from decides which x comes first.
      const bool fromRight = (c.word112 & 1) != 0;
      const int32_t left = std::min(c.x1, c.x2), right = std::max(c.x1, c.x2);
      const int32_t top = std::max(c.y1, c.y2), bottom = std::min(c.y1, c.y2);
      c.x1 = fromRight ? right : left;
      c.x2 = fromRight ? left : right;
      c.y1 = top;
      c.y2 = bottom;
      RectangleFromBox(c);
      return true;
    }
    case kElPicture:
      return FrameFromBox(c, mirrorX, mirrorY);
    default:
      return FrameFromBox(c, false, false);
  }
}
