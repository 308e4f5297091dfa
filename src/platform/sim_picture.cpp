// The table simulation's picture boxes as two pixel images.
#include "platform/sim_picture.h"

#include <algorithm>

// Swaps the outer colour bytes, drops whatever the top byte held and sets it to 0xff: 0x000080FF
// becomes 0xffff8000.
uint32_t ShownPixelOfColour(int32_t colour) {
  const uint32_t c = static_cast<uint32_t>(colour);
  return 0xff000000u | ((c & 0xffu) << 16) | (c & 0xff00u) | ((c >> 16) & 0xffu);
}

// The top byte is masked away, so the result is never negative and a colour of three bytes comes
// back unchanged from a round trip.
int32_t ColourOfShownPixel(uint32_t p) {
  return static_cast<int32_t>(((p & 0xffu) << 16) | (p & 0xff00u) | ((p >> 16) & 0xffu));
}

SimPicture::SimPicture(int32_t width, int32_t height, int32_t backColour) : backColour_(backColour) {
  Resize(width, height);
}

// Negative sizes become 0 and give empty images. The buffers may move here, so a pointer taken
// from shownPixels() must not be kept past the lock.
void SimPicture::Resize(int32_t width, int32_t height) {
  std::lock_guard<std::mutex> guard(mu_);
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  const size_t n = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  persistent_.assign(n, ShownPixelOfColour(backColour_));
  shown_ = persistent_;
  ++changes_;
}

uint64_t SimPicture::changes() const {
  std::lock_guard<std::mutex> guard(mu_);
  return changes_;
}

int32_t SimPicture::PersistentPixel(int32_t x, int32_t y) const {
  std::lock_guard<std::mutex> guard(mu_);
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return ColourOfShownPixel(persistent_[static_cast<size_t>(y) * width_ + x]);
}

void SimPicture::SetPixel(int32_t px, int32_t py, int32_t colour) { SetPixelRow(px, px, py, colour); }

// Both ends are included and clipped to the picture: on a width of 100, -5 to 200 fills 0 to 99. A
// row that lies wholly outside changes nothing and is not counted.
void SimPicture::SetPixelRow(int32_t fromPx, int32_t toPx, int32_t py, int32_t colour) {
  std::lock_guard<std::mutex> guard(mu_);
  if (py < 0 || py >= height_) return;
  fromPx = std::max(fromPx, 0);
  toPx = std::min(toPx, width_ - 1);
  if (fromPx > toPx) return;
  const uint32_t p = ShownPixelOfColour(colour);
  const size_t row = static_cast<size_t>(py) * width_;
  std::fill(shown_.begin() + row + fromPx, shown_.begin() + row + toPx + 1, p);
  // With AutoRedraw off the pixels reach the shown image alone, so the next SimCls wipes them.
  if (autoRedraw_) std::fill(persistent_.begin() + row + fromPx, persistent_.begin() + row + toPx + 1, p);
  ++changes_;
}

int32_t SimPicture::SimGetPixel(int32_t x, int32_t y) {
  std::lock_guard<std::mutex> guard(mu_);
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return ColourOfShownPixel(shown_[static_cast<size_t>(y) * width_ + x]);
}

// With AutoRedraw off the persistent image is kept, and clearing brings it back into view instead
// of an empty background.
void SimPicture::SimCls() {
  std::lock_guard<std::mutex> guard(mu_);
  if (autoRedraw_) std::fill(persistent_.begin(), persistent_.end(), ShownPixelOfColour(backColour_));
  shown_ = persistent_;
  ++changes_;
}

// Decides where later drawing goes; neither image changes, so the counter stays.
void SimPicture::SimSetAutoRedraw(bool on) {
  std::lock_guard<std::mutex> guard(mu_);
  autoRedraw_ = on;
}

void SimPicture::SimScaleSize(int32_t& width, int32_t& height) {
  std::lock_guard<std::mutex> guard(mu_);
  width = width_;
  height = height_;
}
