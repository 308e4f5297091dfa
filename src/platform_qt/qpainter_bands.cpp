// The painter backend's waiting strokes: recorded while a frame is painted,
// then replayed in row bands on worker threads; and the clip and the boxes
// the screen must update.

#include <QImage>
#include <QPaintDevice>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "platform/system_figures.h"
#include "platform_qt/qpainter_backend.h"
#include "platform_qt/qpainter_backend_parts.h"
#include "platform_qt/qpainter_raster.h"

using qpainter_parts::FrameClip;
using qpainter_parts::MillimeterToPixels;
using qpainter_parts::PenPixels;

namespace {

// Fewer waiting strokes than this are painted on the calling thread: starting
// the bands would cost more than they save.
constexpr size_t kFewestOpsForThreads = 512;
// A band gets at least this many rows. The strokes that cross a band's edge
// are painted by both bands, in part for nothing: on a small picture fewer,
// taller bands cost less in all and still keep up with the recording.
constexpr int kFewestBandRows = 40;
// The band threads are woken once per this many new strokes.
constexpr size_t kHandEvery = 2048;
// The most strokes the list holds while the bands follow it (about 50 MB);
// a longer list is finished and begun again.
constexpr size_t kMostOpsRoom = size_t{1} << 20;

[[gnu::always_inline]] inline bool SameFrame(const DrawFrameMapping& a, const DrawFrameMapping& b) {
  // Every stroke asks: bit for bit the same frame, as a rule.
  static_assert(sizeof(DrawFrameMapping) == 6 * sizeof(int32_t) + sizeof(float), "no padding to compare");
  if (std::memcmp(&a, &b, sizeof a) == 0) return true;
  return a.widthPx == b.widthPx && a.heightPx == b.heightPx && a.xMin == b.xMin && a.xMax == b.xMax &&
         a.yMin == b.yMin && a.yMax == b.yMax && (a.scale == b.scale || (a.scale != a.scale && b.scale != b.scale));
}

// The row at or above (below) v, within a billion rows either way; v is a
// number. Every stroke asks twice, so no library call: a truncation moved
// one row where it went the wrong way.
int32_t RowAtOrAbove(double v) {
  v = std::clamp(v, -1.0e9, 1.0e9);
  const auto row = static_cast<int32_t>(v);
  return row > v ? row - 1 : row;
}
int32_t RowAtOrBelow(double v) {
  v = std::clamp(v, -1.0e9, 1.0e9);
  const auto row = static_cast<int32_t>(v);
  return row < v ? row + 1 : row;
}

// The recording thread's band gets no less than this part of the frame's
// rows and no more than the rest: a wrong measure (a thread put aside by the
// system for a while) must not starve a band for the frames that follow.
constexpr double kLeastOwnShare = 0.05;
// Of the rows the measures of a list say to move, a frame moves this part:
// the measures vary from frame to frame.
constexpr double kOwnShareGain = 0.5;
// A list painted in less time than this (milliseconds, the band here and the
// threads' rest together) moves no rows: waking a thread takes about as long.
constexpr double kFewestMsToMeasure = 0.5;

// The frame's rows that can take a stroke, within the image.
int SharedRows(int height, int frameRows) { return std::clamp(frameRows, 1, std::max(1, height)); }

// The image's rows cut into `bands` bands: the first bands - 1 share the rows
// above `split` evenly, the last band takes the rest down to the image's
// bottom (below the frame nothing is painted).
std::vector<std::pair<int, int>> BandRows(int height, int split, int bands) {
  const int per = (split + bands - 2) / (bands - 1);
  std::vector<std::pair<int, int>> rows;
  for (int b = 0; b + 1 < bands; ++b) rows.emplace_back(b * per, std::min(split - 1, b * per + per - 1));
  rows.emplace_back(split, height - 1);
  return rows;
}

}  // namespace

QPainterBackend::BandCrew::BandCrew(int count) {
  for (int t = 0; t < count; ++t) {
    painters.push_back(std::make_unique<QPainterBackend>());
    painters.back()->band_ = std::make_unique<Band>();
  }
  for (size_t t = 0; t < painters.size(); ++t) threads.emplace_back(&BandCrew::Work, this, t);
}

QPainterBackend::BandCrew::~BandCrew() {
  {
    std::lock_guard lock(m);
    quit = true;
  }
  wake.notify_all();
  for (auto& t : threads) t.join();
}

void QPainterBackend::BandCrew::Work(size_t member) {
  QPainterBackend& w = *painters[member];
  uint64_t seen = 0;
  std::unique_lock lock(m);
  for (;;) {
    wake.wait(lock, [&] { return quit || list != seen; });
    if (quit) return;
    seen = list;
    if (member >= bands) {
      ++finished;
      idle.notify_one();
      continue;
    }
    const Op* const strokes = ops;
    w.polyData_ = points;
    w.textData_ = texts;
    w.target_ = target;
    w.targetImage_ = image;
    w.xorBase_ = xorBase;
    w.mode_ = mode;
    w.clip_ = clip;
    *w.band_ = whole;
    w.band_->top = rows[member].first;
    w.band_->bottom = rows[member].second;
    const int top = w.band_->top, bottom = w.band_->bottom;
    // Every thread keeps its own frame: the strokes are painted under the one
    // they were asked under, whatever the recording thread sets meanwhile.
    SetDrawFrame(frame.widthPx, frame.heightPx, frame.xMin, frame.xMax, frame.yMin, frame.yMax, frame.scale);
    size_t done = 0;
    for (;;) {
      ++waiting;
      wake.wait(lock, [&] { return handed > done || closed; });
      --waiting;
      const size_t upTo = handed;
      if (upTo == done) break;  // closed, and every stroke painted
      lock.unlock();
      for (; done < upTo; ++done) {
        const Op& op = strokes[done];
        if (op.bottom >= top && op.top <= bottom) w.Replay(op);
      }
      lock.lock();
    }
    lock.unlock();
    w.EndBandText();
    const auto now = std::chrono::steady_clock::now();
    lock.lock();
    lastDone = std::max(lastDone, now);
    ++finished;
    idle.notify_one();
  }
}

int QPainterBackend::DefaultBandThreads() {
  // More bands than cores only take turns on them. The recording thread is
  // the frame's critical path: it keeps a core. On two or three cores the
  // threads that follow it for the other bands cannot keep up with it, so
  // its core would stand idle once the list is recorded: it paints the last
  // band itself then.
  const int cores = UsableCores();
  if (cores <= 3) return cores;
  return std::min(cores - 1, 8);
}

bool QPainterBackend::RecorderPaintsBand(int bands) { return bands >= 2 && bands >= UsableCores(); }

void QPainterBackend::SetBatching(bool on) {
  if (!on) FlushOps();
  batching_ = on;
}

void QPainterBackend::SetBandThreads(int threads) {
  threads = std::clamp(threads, 1, 64);
  if (threads == bandThreads_) return;
  FlushOps();
  crew_.reset();
  bandThreads_ = threads;
}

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

void QPainterBackend::FillImage(uint32_t rgb) {
  if (!targetImage_) return;
  if (Defer()) {
    const Op op{.kind = Op::Kind::kFill, .colour = static_cast<int32_t>(rgb)};
    Record(op, 0, 0, targetImage_->width() - 1, targetImage_->height() - 1);
    return;
  }
  End();
  targetImage_->fill(rgb);
  touchedAll_ = true;
}

QRect QPainterBackend::Clip() const { return clip_.isEmpty() ? FrameClip() : FrameClip() & clip_; }

void QPainterBackend::RecordAround(const Op& op, int32_t x, int32_t y, double reach, int16_t width) {
  int32_t px, py;
  MillimeterToPixel(x, y, px, py);
  const double pad = reach * std::abs(static_cast<double>(CurrentDrawFrame().scale)) + 2 + PenPixels(width);
  Record(op, px - pad, py - pad, px + pad, py + pad);
}

void QPainterBackend::EmitWaitingBlock() {
  if (!blockWaiting_) return;
  blockWaiting_ = false;
  const Op op{.kind = Op::Kind::kPixels, .v = {block_[0], block_[1], block_[2], block_[3]}, .colour = block_[4]};
  const DrawFrameMapping now = CurrentDrawFrame();
  const bool same = SameFrame(now, blockFrame_);
  const DrawFrameMapping& b = blockFrame_;
  if (!same) SetDrawFrame(b.widthPx, b.heightPx, b.xMin, b.xMax, b.yMin, b.yMax, b.scale);
  Record(op, block_[0], block_[2], block_[1], block_[3]);
  if (!same) SetDrawFrame(now.widthPx, now.heightPx, now.xMin, now.xMax, now.yMin, now.yMax, now.scale);
}

void QPainterBackend::RecordLine(Op& op, double left, double top, double right, double bottom) {
  if (blockWaiting_ && SameFrame(CurrentDrawFrame(), blockFrame_)) {
    const int16_t box[4] = {static_cast<int16_t>(block_[0]), static_cast<int16_t>(block_[1]),
                            static_cast<int16_t>(block_[2]), static_cast<int16_t>(block_[3])};
    if (box[0] == block_[0] && box[1] == block_[1] && box[2] == block_[2] && box[3] == block_[3]) {
      blockWaiting_ = false;
      op.extra = 1;
      op.v[4] = block_[4];
      static_assert(sizeof(box) == sizeof(op.f));
      std::memcpy(op.f, box, sizeof(box));
      left = std::min(left, static_cast<double>(box[0]));
      right = std::max(right, static_cast<double>(box[1]));
      top = std::min(top, static_cast<double>(box[2]));
      bottom = std::max(bottom, static_cast<double>(box[3]));
    }
  }
  Record(op, left, top, right, bottom);
}

void QPainterBackend::Record(const Op& in, double left, double top, double right, double bottom) {
  EmitWaitingBlock();
  const DrawFrameMapping& f = CurrentDrawFrame();
  if (!ops_.empty() && !SameFrame(f, opsFrame_)) FlushOps();
  if (!(left <= right && top <= bottom)) {
    // Not a number somewhere: the stroke may reach any row.
    left = top = -1.0e9;
    right = bottom = 1.0e9;
  }
  // Nothing of a stroke wholly outside the frame's pixels shows.
  if (right < 0 || bottom < 0 || left > std::max(0, f.widthPx) || top > std::max(0, f.heightPx)) return;
  if (bandsRunning_ && ops_.size() == ops_.capacity()) {
    // The bands read the list where it lies: finish it rather than move it,
    // and keep more room for the next one.
    FlushOps();
    opsRoom_ = std::min(opsRoom_ * 2, kMostOpsRoom);
  }
  if (ops_.empty()) opsFrame_ = f;
  ops_.push_back(in);
  Op& op = ops_.back();
  op.top = RowAtOrAbove(top);
  op.bottom = RowAtOrBelow(bottom);
  if (bandsRunning_) {
    if (ops_.size() - opsHanded_ >= kHandEvery) PublishOps(false);
  } else if (ops_.size() == kFewestOpsForThreads && bandThreads_ > 1 && targetImage_) {
    StartBands();
  }
}

void QPainterBackend::MakeRoomForPoints(size_t values, size_t texts) {
  // Whatever would finish the list (a waiting marker recorded first, a new
  // frame, a full list or full room for points while the bands follow it)
  // does so before the points go in, so they stay with their entry.
  EmitWaitingBlock();
  if (!ops_.empty() && !SameFrame(CurrentDrawFrame(), opsFrame_)) FlushOps();
  if (bandsRunning_ && (ops_.size() == ops_.capacity() || polyPoints_.size() + values > polyPoints_.capacity() ||
                        texts_.size() + texts > texts_.capacity())) {
    FlushOps();
    opsRoom_ = std::min(opsRoom_ * 2, kMostOpsRoom);
  }
}

void QPainterBackend::RecordTriangle(const int32_t* xy, int32_t colour) {
  MakeRoomForPoints(6);
  const size_t at = polyPoints_.size();
  polyPoints_.insert(polyPoints_.end(), xy, xy + 6);
  const auto [x0, x1] = std::minmax({xy[0], xy[2], xy[4]});
  const auto [y0, y1] = std::minmax({xy[1], xy[3], xy[5]});
  const Op op{.kind = Op::Kind::kTriangle, .v = {static_cast<int32_t>(at / 2), 3}, .colour = colour};
  const size_t before = ops_.size();
  Record(op, x0, y0, x1, y1);
  if (ops_.size() == before) polyPoints_.resize(at);  // wholly off the frame
}

void QPainterBackend::WinLongPolylineVE(const CurvePoint* points, int32_t count, int32_t colour, int32_t evenColour,
                                        int16_t pattern, int16_t width) {
  if (!Defer() || count < 2) {
    DrawDevice::WinLongPolylineVE(points, count, colour, evenColour, pattern, width);
    return;
  }
  MakeRoomForPoints(2 * static_cast<size_t>(count));
  const size_t at = polyPoints_.size();
  polyPoints_.resize(at + 2 * static_cast<size_t>(count));
  int32_t* const xy = polyPoints_.data() + at;
  MillimeterToPixels(points, count, xy);
  int32_t x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
  for (int32_t i = 0; i < count; ++i) {
    x0 = std::min(x0, xy[2 * i]);
    y0 = std::min(y0, xy[2 * i + 1]);
    x1 = std::max(x1, xy[2 * i]);
    y1 = std::max(y1, xy[2 * i + 1]);
  }
  const Op op{.kind = Op::Kind::kPolyline, .pattern = pattern, .width = width,
              .v = {static_cast<int32_t>(at / 2), count, evenColour}, .colour = colour};
  const double pad = PenPixels(width) + 1;
  const size_t before = ops_.size();
  Record(op, x0 - pad, y0 - pad, x1 + pad, y1 + pad);
  if (ops_.size() == before) polyPoints_.resize(at);  // wholly off the frame
}

void QPainterBackend::Replay(const Op& op) {
  switch (op.kind) {
    case Op::Kind::kLine:
      if (op.extra == 1) {
        int16_t box[4];
        std::memcpy(box, op.f, sizeof(box));
        SetPixelBlock(box[0], box[1], box[2], box[3], op.v[4]);
      }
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
    case Op::Kind::kPolyline: {
      // Each segment as the line it stands for; a band passes over those
      // whose own entry would not have reached its rows.
      const int32_t* p = polyData_ + 2 * static_cast<size_t>(op.v[0]);
      const int32_t pad = PenPixels(op.width) + 1;
      const int32_t top = band_->top - pad, bottom = band_->bottom + pad;
      if (PaintSolidPolylineInside(op, p)) break;
      for (int32_t i = 1; i < op.v[1]; ++i, p += 2) {
        const int32_t ay = p[1], by = p[3];
        if ((ay < top && by < top) || (ay > bottom && by > bottom)) continue;
        WinLongLineDirect(p[0], ay, p[2], by, i % 2 == 0 ? op.v[2] : op.colour, op.pattern, op.width);
      }
      break;
    }
    case Op::Kind::kText:
      PaintBandText(textData_[op.v[0]]);
      break;
    case Op::Kind::kTriangle:
      FillTriangle(polyData_ + 2 * static_cast<size_t>(op.v[0]), op.colour);
      break;
    case Op::Kind::kFill: {
      const Band& b = *band_;
      const int width = targetImage_->width();
      const QRgb rgb = static_cast<QRgb>(op.colour);
      // The first row pixel by pixel, the others copies of it: a copy runs
      // many pixels a store.
      const QRgb* first = nullptr;
      for (int y = std::max(op.top, b.top); y <= std::min(op.bottom, b.bottom); ++y) {
        QRgb* row = b.bits + y * b.stride;
        if (first) {
          std::memcpy(row, first, static_cast<size_t>(width) * sizeof(QRgb));
        } else {
          std::fill(row, row + width, rgb);
          first = row;
        }
      }
      break;
    }
  }
}

bool QPainterBackend::PaintSolidPolylineInside(const Op& op, const int32_t* p) {
  // A solid polyline inside the band with its pen (a polygon, a curve):
  // each segment straight to the image writer, as WinLongLineDirect would
  // hand it over, without its checks per segment.
  if (!targetImage_ || !target_ || (op.pattern != -1 && op.pattern != 0)) return false;
  const int32_t count = op.v[1];
  int32_t x0 = p[0], y0 = p[1], x1 = x0, y1 = y0;
  for (int32_t i = 1; i < count; ++i) {
    x0 = std::min(x0, p[2 * i]);
    x1 = std::max(x1, p[2 * i]);
    y0 = std::min(y0, p[2 * i + 1]);
    y1 = std::max(y1, p[2 * i + 1]);
  }
  if (!band_->rasterValid[0]) RasterFor(false);
  const Raster& r = *bandRaster_[0];
  const int pen = PenPixels(op.width);
  if (!r.Holds(x0, y0, x1, y1, pen)) return false;
  const QRgb odd = qpainter_parts::RgbOf(op.colour), even = qpainter_parts::RgbOf(op.v[2]);
  if (odd == even) {
    // One colour, as a rule: one pen for the whole polyline.
    r.WithPen(odd, pen, [&](const auto& one) {
      for (int32_t i = 1; i < count; ++i, p += 2) {
        if (p[0] == p[2] && p[1] == p[3])
          one.Dot(QPointF(p[0], p[1]));
        else
          one.template SegmentBetweenPixels<true>(p[0], p[1], p[2], p[3]);
      }
    });
    return true;
  }
  for (int32_t i = 1; i < count; ++i, p += 2) {
    const QRgb rgb = i % 2 == 0 ? even : odd;
    if (p[0] == p[2] && p[1] == p[3])
      r.Dot(QPointF(p[0], p[1]), rgb, pen);
    else
      r.SegmentBetweenPixels<true>(p[0], p[1], p[2], p[3], rgb, pen);
  }
  return true;
}

QPainterBackend::Band QPainterBackend::WholeImage() {
  Band b;
  b.bits = reinterpret_cast<QRgb*>(targetImage_->bits());
  b.stride = targetImage_->bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
  b.base = xorBase_ ? reinterpret_cast<const QRgb*>(xorBase_->constBits()) : nullptr;
  b.top = 0;
  b.bottom = targetImage_->height() - 1;
  return b;
}

void QPainterBackend::StartBands() {
  const int height = targetImage_->height();
  const int frameRows = opsFrame_.heightPx + 1;
  const int bands = std::min(bandThreads_, std::max(1, std::min(height, frameRows) / kFewestBandRows));
  if (bands < 2) return;
  EndPainter();
  rasterValid_ = false;
  if (ops_.capacity() < opsRoom_) ops_.reserve(opsRoom_);
  if (polyPoints_.capacity() < 4 * opsRoom_) polyPoints_.reserve(4 * opsRoom_);
  if (texts_.capacity() < opsRoom_ / 16) texts_.reserve(opsRoom_ / 16);
  // On few cores a thread following the list for the last band would take
  // turns with the recording: this thread paints that band itself once the
  // list is recorded. The threads' bands are painted while the recording
  // runs, so they take more rows. Decided by the threads asked for, not by
  // the bands this picture gets, so the crew stays from one list to the next.
  const bool own = RecorderPaintsBand(bandThreads_);
  const int crewSize = own ? bandThreads_ - 1 : bandThreads_;
  if (crew_ && static_cast<int>(crew_->painters.size()) != crewSize) crew_.reset();
  if (!crew_) crew_ = std::make_unique<BandCrew>(crewSize);
  sharedRows_ = SharedRows(height, frameRows);
  int split = 0;  // the last band's first row
  if (own) {
    if (ownShare_ <= 0) ownShare_ = 0.8 / bands;
    const int least = kFewestBandRows / 2;
    split = std::clamp(sharedRows_ - static_cast<int>(std::lround(ownShare_ * sharedRows_)),
                       (bands - 1) * least, sharedRows_ - least);
  } else {
    // Bands of about the same height, the last one no taller than the others.
    split = (bands - 1) * ((sharedRows_ + bands - 1) / bands);
  }
  const std::vector<std::pair<int, int>> rows = BandRows(height, split, bands);
  ownTop_ = own ? rows.back().first : 0;
  ownBottom_ = own ? rows.back().second : -1;
  BandCrew& c = *crew_;
  {
    std::lock_guard lock(c.m);
    ++c.list;
    c.ops = ops_.data();
    c.points = polyPoints_.data();
    c.texts = texts_.data();
    c.handed = ops_.size();
    c.closed = false;
    c.finished = 0;
    c.bands = static_cast<size_t>(own ? bands - 1 : bands);
    c.lastDone = {};
    c.frame = opsFrame_;
    c.target = target_;
    c.image = targetImage_;
    c.xorBase = xorBase_;
    c.mode = mode_;
    c.clip = clip_;
    c.whole = WholeImage();
    c.rows = rows;
  }
  c.wake.notify_all();
  opsHanded_ = ops_.size();
  bandsRunning_ = true;
}

void QPainterBackend::PublishOps(bool last) {
  BandCrew& c = *crew_;
  bool anyWaiting = false;
  {
    std::lock_guard lock(c.m);
    c.handed = ops_.size();
    c.closed = last;
    anyWaiting = c.waiting > 0;
  }
  // Threads still painting see the new count when they next look; only those
  // asleep need the system call.
  if (anyWaiting) c.wake.notify_all();
  opsHanded_ = ops_.size();
}

void QPainterBackend::FinishBands() {
  PublishOps(true);
  const auto closed = std::chrono::steady_clock::now();
  const bool own = ownTop_ <= ownBottom_;
  const double ownMs = own ? PaintOwnBand() : 0.0;
  BandCrew& c = *crew_;
  std::unique_lock lock(c.m);
  c.idle.wait(lock, [&] { return c.finished == c.painters.size(); });
  bandsRunning_ = false;
  if (!own) return;
  // The rows that would have had this band and the threads' end together:
  // moving a row from this band to the threads' spares its cost here and
  // adds it, shared out, to theirs.
  const double threadsMs = std::max(0.0, std::chrono::duration<double, std::milli>(c.lastDone - closed).count());
  const int ownRows = std::min(ownBottom_, sharedRows_ - 1) - ownTop_ + 1;
  if (ownMs + threadsMs < kFewestMsToMeasure || ownMs <= 0 || ownRows <= 0 || sharedRows_ <= 0) return;
  const double rowMs = ownMs / ownRows;
  const double threads = static_cast<double>(c.bands);
  const double move = (ownMs - threadsMs) / (rowMs * (1.0 + 1.0 / threads));
  ownShare_ = std::clamp((ownRows - kOwnShareGain * move) / sharedRows_, kLeastOwnShare, 1.0 - kLeastOwnShare);
}

QPainterBackend& QPainterBackend::SoloOn(int top, int bottom) {
  EndPainter();
  rasterValid_ = false;
  const DrawFrameMapping& f = opsFrame_;
  SetDrawFrame(f.widthPx, f.heightPx, f.xMin, f.xMax, f.yMin, f.yMax, f.scale);
  if (!solo_) {
    solo_ = std::make_unique<QPainterBackend>();
    solo_->band_ = std::make_unique<Band>();
  }
  QPainterBackend& w = *solo_;
  w.target_ = target_;
  w.targetImage_ = targetImage_;
  w.xorBase_ = xorBase_;
  w.mode_ = mode_;
  w.clip_ = clip_;
  *w.band_ = WholeImage();
  w.band_->top = top;
  w.band_->bottom = bottom;
  w.polyData_ = polyPoints_.data();
  w.textData_ = texts_.data();
  return w;
}

double QPainterBackend::PaintOwnBand() {
  const auto start = std::chrono::steady_clock::now();
  const DrawFrameMapping now = CurrentDrawFrame();
  QPainterBackend& w = SoloOn(ownTop_, ownBottom_);
  const int top = ownTop_, bottom = ownBottom_;
  for (const Op& op : ops_)
    if (op.bottom >= top && op.top <= bottom) w.Replay(op);
  w.EndBandText();
  SetDrawFrame(now.widthPx, now.heightPx, now.xMin, now.xMax, now.yMin, now.yMax, now.scale);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void QPainterBackend::FlushOps() {
  if (band_) return;
  EmitWaitingBlock();
  if (ops_.empty()) return;
  touchedAll_ = true;
  if (bandsRunning_) {
    FinishBands();
    ops_.clear();
    polyPoints_.clear();
    texts_.clear();
    return;
  }
  if (!targetImage_) {
    ops_.clear();
    polyPoints_.clear();
    texts_.clear();
    return;
  }
  // A short list: painted here, as one band, under the frame it was asked
  // under.
  const DrawFrameMapping now = CurrentDrawFrame();
  QPainterBackend& w = SoloOn(0, targetImage_->height() - 1);
  for (const Op& op : ops_) w.Replay(op);
  w.EndBandText();
  ops_.clear();
  polyPoints_.clear();
  texts_.clear();
  SetDrawFrame(now.widthPx, now.heightPx, now.xMin, now.xMax, now.yMin, now.yMax, now.scale);
}
