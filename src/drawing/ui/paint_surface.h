// The drawing frame picDrawFrame as a widget: a persistent image that holds
// the committed drawing, an overlay of screen-only strokes (the cross, rubber
// bands, guides) shown over it and never painted into it, and the six line
// controls of the axis cross on top.
#pragma once
#include <QImage>
#include <QLine>
#include <QRegion>
#include <QWidget>

class QPainter;
#include <array>
#include <functional>

#include "drawing/display/draw_frame.h"
#include "platform_qt/qpainter_backend.h"

class PaintSurface : public QWidget, public DrawFrame {
  Q_OBJECT
 public:
  explicit PaintSurface(QWidget* parent = nullptr);
  ~PaintSurface() override;

  DrawDevice* hDC() override;
  void Cls() override;
  void SetAutoRedraw(bool on) override;
  bool AutoRedraw() const override { return autoRedraw_; }
  void SetDrawMode(int16_t mode) override;
  int16_t DrawMode() const override { return drawMode_; }
  void Refresh() override;
  int32_t BackColor() const override { return backColor_; }
  void SetBackColor(int32_t colour) override;
  int32_t ForeColor() const override { return foreColor_; }
  void SetForeColor(int32_t colour) override { foreColor_ = colour; }
  bool FontBold() const override { return bold_; }
  void SetFontBold(bool bold) override { bold_ = bold; }
  void Print(int32_t x, int32_t y, const std::string& text) override;
  int32_t TextWidth(const std::string& text) override;
  void SetLine(int index, int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
  void SetLinesVisible(bool visible) override;
  int32_t Left() const override { return x(); }
  int32_t Top() const override { return y(); }
  int32_t Width() const override { return width(); }
  int32_t Height() const override { return height(); }
  int32_t ScaleWidth() const override { return contentsRect().width(); }
  bool BeginScroll(int32_t dxPx, int32_t dyPx) override;
  void EndScroll() override;

  // What the screen shows: the persistent image with the screen-only strokes
  // over it and the visible line controls.
  QImage ComposedImage();
  // Writes the composed image; false when the file cannot be written.
  bool SavePng(const QString& path);
  const QImage& PersistentImage();
  // The source rectangle of the picture stretched onto the destination
  // rectangle (pixels; a negative extent mirrors that way), inverted when
  // asked, in order with the strokes before it; into the persistent image
  // while AutoRedraw is on, else on the screen only.
  void StretchPicture(const QImage& picture, const QRect& dst, const QRect& src, bool inverted);
  // Threads that paint the drawing's strokes in bands of rows (1: the
  // calling thread alone); the picture is the same with any number.
  void SetBandThreads(int threads);
  // The frame's own paint handler, which draws the screen-only figures the
  // pointer state says are shown. It runs when the frame is shown and at a
  // Refresh without persistent drawing once the screen-only strokes were
  // cleared; not on Qt's repaints (those only copy the images to the screen).
  void SetPaintHandler(std::function<void()> handler) { paintHandler_ = std::move(handler); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void EnsureImages();
  QFont FrameFont() const;
  // The persistent image, the overlay's strokes over it (inside region), the
  // line controls.
  void Compose(QPainter& p, const QRegion& region);
  // The overlay lost its strokes: the figures are drawn again at the next Refresh.
  void ClearOverlay();

  QImage persistent_;
  // The screen-only strokes as they would change the frame's background:
  // 0 is no stroke; an XOR stroke XORs its pen in, so drawing it again takes
  // it away; a copy stroke puts its colour XOR the background. Shown, a
  // stroke pixel is the background XOR this value, whatever the picture
  // holds there: the cross looks the same over an edge as beside it.
  QImage overlay_;
  QImage backdrop_;  // the background colour, the base of copy strokes on the overlay
  QSize imagesSize_;  // of both images, once made
  QPainterBackend backend_;
  bool autoRedraw_ = false;
  int16_t drawMode_ = kDrawModeXorPen;
  int32_t backColor_ = 0;
  int32_t foreColor_ = 0;
  bool bold_ = false;
  std::array<QLine, 7> lines_{};  // L1 .. L6
  bool linesVisible_ = false;
  std::function<void()> paintHandler_;
  bool persistentChanged_ = false;  // since the last Refresh
  bool overlayBlank_ = true;        // nothing painted on the overlay since it was cleared
  bool figuresLost_ = false;        // the overlay was cleared; the paint handler draws the figures again
  bool inPaintHandler_ = false;
  // The backend's target, batching and mode are the ones hDC() sets for the
  // images, AutoRedraw and the drawing mode in force.
  bool backendSet_ = false;
};
