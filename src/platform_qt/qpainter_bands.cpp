// The painter backend's waiting strokes: recorded while a frame is painted,
// then replayed in row bands on worker threads; and the clip and the boxes
// the screen must update.
#include <QImage>
#include <QPaintDevice>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "platform_qt/qpainter_backend.h"
#include "platform_qt/qpainter_backend_parts.h"

using qpainter_parts::FrameClip;
using qpainter_parts::PenPixels;

namespace {

// Fewer waiting strokes than this are painted on the calling thread: starting
// threads would cost more than they save.
constexpr size_t kFewestOpsForThreads = 512;
// Bands per thread: more, smaller bands even out strokes bunched in a few rows.
constexpr int kBandsPerThread = 1;

bool SameFrame(const DrawFrameMapping& a, const DrawFrameMapping& b) {
  return a.widthPx == b.widthPx && a.heightPx == b.heightPx && a.xMin == b.xMin && a.xMax == b.xMax &&
         a.yMin == b.yMin && a.yMax == b.yMax && (a.scale == b.scale || (a.scale != a.scale && b.scale != b.scale));
}

int32_t RowBound(double v) { return static_cast<int32_t>(std::clamp(v, -1.0e9, 1.0e9)); }

}  // namespace

int QPainterBackend::DefaultBandThreads() {
  const unsigned n = std::thread::hardware_concurrency();
  return std::clamp<int>(n == 0 ? 1 : static_cast<int>(n), 1, 8);
}

void QPainterBackend::SetBatching(bool on) {
  if (!on) FlushOps();
  batching_ = on;
}

void QPainterBackend::SetBandThreads(int threads) { bandThreads_ = std::clamp(threads, 1, 64); }

void QPainterBackend::SetClip(const QRect& clip) {
  if (clip == clip_) return;
  End();
  clip_ = clip;
}

void QPainterBackend::Touch(const QRect& r) {
  if (touchedAll_) return;
  // Many small boxes: the whole target is cheaper to show than to list.
  if (touched_.size() >= 64) {
    touchedAll_ = true;
    touched_.clear();
    return;
  }
  touched_.push_back(r);
}

std::vector<QRect> QPainterBackend::TakeTouched() {
  std::vector<QRect> out;
  if (touchedAll_) {
    if (target_) out.push_back(QRect(0, 0, target_->width(), target_->height()));
  } else {
    out.swap(touched_);
  }
  touched_.clear();
  touchedAll_ = false;
  return out;
}

QRect QPainterBackend::Clip() const { return clip_.isEmpty() ? FrameClip() : FrameClip() & clip_; }

void QPainterBackend::RecordAround(const Op& op, int32_t x, int32_t y, double reach, int16_t width) {
  int32_t px, py;
  MillimeterToPixel(x, y, px, py);
  const double pad = reach * std::abs(static_cast<double>(CurrentDrawFrame().scale)) + 2 + PenPixels(width);
  Record(op, px - pad, py - pad, px + pad, py + pad);
}

void QPainterBackend::Record(const Op& in, double left, double top, double right, double bottom) {
  const DrawFrameMapping& f = CurrentDrawFrame();
  if (!ops_.empty() && !SameFrame(f, opsFrame_)) FlushOps();
  if (!(left <= right && top <= bottom)) {
    // Not a number somewhere: the stroke may reach any row.
    left = top = -1.0e9;
    right = bottom = 1.0e9;
  }
  // Nothing of a stroke wholly outside the frame's pixels shows.
  if (right < 0 || bottom < 0 || left > std::max(0, f.widthPx) || top > std::max(0, f.heightPx)) return;
  if (ops_.empty()) opsFrame_ = f;
  Op op = in;
  op.top = RowBound(std::floor(top));
  op.bottom = RowBound(std::ceil(bottom));
  ops_.push_back(op);
}

void QPainterBackend::Replay(const Op& op) {
  switch (op.kind) {
    case Op::Kind::kLine:
      WinLongLineDirect(op.v[0], op.v[1], op.v[2], op.v[3], op.colour, op.pattern, op.width);
      break;
    case Op::Kind::kArc:
      WinLongArcVE(op.v[0], op.v[1], op.v[2], op.colour, op.f[0], op.f[1], op.pattern, op.width);
      break;
    case Op::Kind::kCircle:
      WinLongCircleVE(op.v[0], op.v[1], op.v[2], op.colour, op.f[0], op.f[1], op.pattern, op.width);
      break;
    case Op::Kind::kRect:
      WinLongRectVE(op.v[0], op.v[1], op.v[2], op.v[3], op.f[0], op.f[1], op.colour, op.pattern, op.width);
      break;
    case Op::Kind::kRectText:
      WinLongRectText(op.v[0], op.v[1], op.v[2], op.v[3], op.f[0], op.extra, op.colour, op.pattern, op.width);
      break;
    case Op::Kind::kPointMark:
      DrawVarPointVE(op.v[0], op.v[1], op.colour, op.extra);
      break;
    case Op::Kind::kPixels:
      SetPixelBlock(op.v[0], op.v[1], op.v[2], op.v[3], op.colour);
      break;
  }
}

void QPainterBackend::FlushOps() {
  if (ops_.empty() || band_) return;
  touchedAll_ = true;
  if (!targetImage_) {
    ops_.clear();
    return;
  }
  // The list keeps its room for the next frame.
  const std::vector<Op>& ops = ops_;
  EndPainter();
  rasterValid_ = false;
  // The strokes are painted under the frame they were asked under.
  const DrawFrameMapping now = CurrentDrawFrame();
  const DrawFrameMapping& f = opsFrame_;
  SetDrawFrame(f.widthPx, f.heightPx, f.xMin, f.xMax, f.yMin, f.yMax, f.scale);
  Band whole;
  whole.bits = reinterpret_cast<QRgb*>(targetImage_->bits());
  whole.stride = targetImage_->bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
  whole.base = xorBase_ ? reinterpret_cast<const QRgb*>(xorBase_->constBits()) : nullptr;
  const int height = targetImage_->height();
  const int threads = ops.size() < kFewestOpsForThreads ? 1 : std::min(bandThreads_, std::max(1, height / 32));
  const int bands = threads == 1 ? 1 : threads * kBandsPerThread;
  const int rowsPerBand = (height + bands - 1) / bands;
  while (static_cast<int>(workers_.size()) < threads) {
    workers_.push_back(std::make_unique<QPainterBackend>());
    workers_.back()->band_ = std::make_unique<Band>();
  }
  for (int t = 0; t < threads; ++t) {
    QPainterBackend& w = *workers_[static_cast<size_t>(t)];
    w.target_ = target_;
    w.targetImage_ = targetImage_;
    w.xorBase_ = xorBase_;
    w.mode_ = mode_;
    w.clip_ = clip_;
    *w.band_ = whole;
  }
  // Each worker takes every threads-th band, always the same ones, so a
  // frame never depends on which thread ran first.
  const auto paint = [&](QPainterBackend& w, int first) {
    for (int b = first; b < bands; b += threads) {
      const int top = b * rowsPerBand, bottom = bands == 1 ? height - 1 : std::min(height - 1, top + rowsPerBand - 1);
      w.band_->top = top;
      w.band_->bottom = bottom;
      for (const Op& op : ops)
        if (op.bottom >= top && op.top <= bottom) w.Replay(op);
    }
  };
  std::vector<std::thread> helpers;
  helpers.reserve(static_cast<size_t>(threads - 1));
  for (int t = 1; t < threads; ++t) helpers.emplace_back(paint, std::ref(*workers_[static_cast<size_t>(t)]), t);
  paint(*workers_[0], 0);
  for (auto& h : helpers) h.join();
  ops_.clear();
  SetDrawFrame(now.widthPx, now.heightPx, now.xMin, now.xMax, now.yMin, now.yMax, now.scale);
}
