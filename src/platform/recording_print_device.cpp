/*
 * Stands in for a printer in tests: drawing and page requests become named entries in the log
 * instead of output. Painter hands out that same log as drawing device, so a painter's primitives
 * land between the page entries in call order. Pages are counted by OpenPage, closed by NewPage,
 * and rolled into the document count by EndDoc, so a page must be opened before a document counts.
 */
#include "platform/recording_print_device.h"

#include <utility>

#include "platform/draw_library.h"

void RecordingPrintDevice::SetOrientation(int16_t o) {
  // Compared before orientation is overwritten; setting the same orientation twice is logged twice
  // but swaps nothing.
  const bool turned = (o == kPrintPortrait) != (orientation == kPrintPortrait);
  orientation = o;
  log.Note("Orientation", {int64_t{o}});
  if (!turned) return;
  std::swap(width, height);
  std::swap(scaleWidth, scaleHeight);
  std::swap(offsetX, offsetY);
}

bool RecordingPrintDevice::GetPrintOffset(int32_t& x, int32_t& y) {
  if (!answers) return false;
  x = offsetX;
  y = offsetY;
  return true;
}

void RecordingPrintDevice::SetForeColor(int32_t colour) {
  // The recorder keeps its own colour, so both copies must change together.
  foreColor = colour;
  log.foreColor = colour;
}

bool RecordingPrintDevice::OpenPage() {
  if (!answers) return false;
  // Repeated calls on an open page neither count nor log again; after NewPage the next call opens
  // and counts one.
  if (!pageOpen) {
    pageOpen = true;
    ++pages;
    log.Note("OpenPage", {int64_t{pages}});
  }
  return true;
}

void RecordingPrintDevice::NewPage() {
  log.Note("NewPage");
  pageOpen = false;
}

void RecordingPrintDevice::EndDoc() {
  log.Note("EndDoc");
  if (pages > 0) ++documents;
  pages = 0;
  pageOpen = false;
}

void RecordingPrintDevice::PrintLineDirect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  log.Note("PrintLineDirect", {int64_t{x1}, int64_t{y1}, int64_t{x2}, int64_t{y2}});
}

void RecordingPrintDevice::PrintTextDirect(int32_t x, int32_t y, int32_t h, int32_t angle, const std::string& text,
                                           const std::string& font) {
  log.Note("PrintTextDirect", {int64_t{x}, int64_t{y}, int64_t{h}, int64_t{angle}, text, font});
}

int32_t RecordingPrintDevice::GetPrintTextSizeDirect(int32_t h, const std::string& text, const std::string&) {
  // Dividing last truncates once: height 7 and 5 bytes give 210 / 10 = 21, not 5 * 4 = 20.
  return h * static_cast<int32_t>(text.size()) * 6 / 10;
}

void RecordingPrintDevice::SetClippingRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  log.Note("SetClippingRect", {int64_t{left}, int64_t{top}, int64_t{right}, int64_t{bottom}});
}

void RecordingPrintDevice::ResetClippingRect() { log.Note("ResetClippingRect"); }

void RecordingPrintDevice::SetPrintFrame(const PrintTransform& t) {
  log.Note("SetPrintFrame", {int64_t{t.left}, int64_t{t.top}, int64_t{t.right}, int64_t{t.bottom}, int64_t{t.xMin},
                             int64_t{t.xMax}, int64_t{t.yMin}, int64_t{t.yMax}, t.scale});
  // Only the extent of the target rectangle goes on to the draw frame; its position is kept in the
  // log entry alone.
  SetDrawFrame(t.right - t.left, t.bottom - t.top, t.xMin, t.xMax, t.yMin, t.yMax, t.scale);
}

void RecordingPrintDevice::PrintPicture(const std::string& path, int32_t x, int32_t y, int32_t w, int32_t h) {
  log.Note("PrintPicture", {path, int64_t{x}, int64_t{y}, int64_t{w}, int64_t{h}});
}
