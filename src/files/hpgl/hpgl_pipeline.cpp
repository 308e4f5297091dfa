// The HPGL reader on two threads. The cutting thread fills a batch with what
// the cursor hands on (commands with their parameter texts, the numbers of
// the plain pen moves, progress steps) and passes it over when it is full;
// the calling thread runs each batch in order and gives it back. A few
// batches go round, so neither side waits on the other for long and no
// memory is made per batch.
#include "files/hpgl/hpgl_pipeline.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>

#include "core/services/message_services.h"
#include "files/hpgl/hpgl_cursor.h"
#include "platform/worker_thread.h"

namespace hpgl_detail {

namespace {

// What the cursor handed on, in its order. A command's text and a pen
// move's numbers follow one another in text and values. The arrays keep
// their size from batch to batch. The counts are set when the batch is
// handed over: while it is filled they stay with the cutting thread, as a
// count written per command beside what the other thread reads would pull
// the cache line to and fro between the cores.
struct alignas(64) PlotBatch {
  enum class Kind : uint8_t { kCommand, kPlain, kProgress };
  struct Item {
    Kind kind;
    char a, b;
    uint32_t n;  // the text's length, the count of numbers, or the percentage
  };
  // Passed over at about this size: a few thousand commands, tens of
  // microseconds of work, beside which the hand-over costs nothing.
  static constexpr size_t kItems = 4096, kValues = 8192, kText = 32768;

  // Not cleared when made: only what is filled is read.
  std::unique_ptr<Item[]> items{new Item[kItems]};
  std::unique_ptr<double[]> values{new double[kValues]};
  std::unique_ptr<char[]> text{new char[kText]};
  size_t valueRoom = kValues, textRoom = kText;
  size_t itemCount = 0;
  bool last = false;  // nothing comes after this batch
};

// The batches going round: the cutting thread fills batch k % kBatches once
// the calling thread has given back the one kBatches before it. A side that
// finds nothing to do looks again for a short while before it sleeps: the
// other side is usually about to hand over, and a sleep and a wake-up cost
// more than a batch's worth of waiting.
class BatchRing {
 public:
  // Enough that a batch is filled again only after it has left the cache
  // of the core that ran it (a line still held there is fetched back from
  // it before it can be written).
  static constexpr size_t kBatches = 16;

  // The cutting thread's next batch to fill, once it is free.
  PlotBatch& Free() {
    Await(freed_, [&] {
      return filled_.load(std::memory_order_relaxed) - taken_.load(std::memory_order_acquire) < kBatches;
    });
    return batches_[filled_.load(std::memory_order_relaxed) % kBatches];
  }
  // The batch Free gave is filled; last: nothing comes after it.
  void Filled(bool last) {
    batches_[filled_.load(std::memory_order_relaxed) % kBatches].last = last;
    filled_.fetch_add(1, std::memory_order_release);
    Wake(ready_);
  }
  // The calling thread's next batch, nullptr after the last.
  PlotBatch* Next() {
    const size_t taken = taken_.load(std::memory_order_relaxed);
    Await(ready_, [&] { return taken < filled_.load(std::memory_order_acquire); });
    PlotBatch& b = batches_[taken % kBatches];
    last_ = b.last;
    return &b;
  }
  // The batch Next gave is run; false after the last.
  bool Done() {
    taken_.fetch_add(1, std::memory_order_release);
    Wake(freed_);
    return !last_;
  }

 private:
  template <class Ready>
  void Await(std::condition_variable& cv, Ready ready) {
    for (int k = 0; k < 4000; ++k) {
      if (ready()) return;
#if defined(__x86_64__)
      __builtin_ia32_pause();
#endif
    }
    std::unique_lock lock(mutex_);
    cv.wait(lock, ready);
  }
  // The lock orders the count's change before a waiter's last look.
  void Wake(std::condition_variable& cv) {
    { std::lock_guard lock(mutex_); }
    cv.notify_one();
  }

  std::mutex mutex_;
  std::condition_variable freed_, ready_;
  std::array<PlotBatch, kBatches> batches_;
  alignas(64) std::atomic<size_t> filled_{0};
  alignas(64) std::atomic<size_t> taken_{0};
  bool last_ = false;  // of the batch Next gave
};

// The cursor's sink on the cutting thread: fills the batch it holds.
class BatchSink {
 public:
  explicit BatchSink(BatchRing& ring) : ring_(ring) { Take(); }

  void Command(char a, char b, std::string_view params) {
    AddText(params);
    Add({PlotBatch::Kind::kCommand, a, b, static_cast<uint32_t>(params.size())});
  }
  static constexpr bool TakesPlainList(uint32_t code) { return HpglPlotter::TakesPlainList(code); }
  [[gnu::always_inline]] void Plain(char a, char b, const PlainList& list) {
    AddValues(list.data(), list.size());
    Add({PlotBatch::Kind::kPlain, a, b, static_cast<uint32_t>(list.size())});
  }
  void Progress(int16_t percent) { Add({PlotBatch::Kind::kProgress, 0, 0, static_cast<uint32_t>(percent)}); }
  // After the cursor's last item.
  void Finish() { Hand(true); }

 private:
  // Taking and handing over a batch stay out of the cursor's loop; adding
  // to one is part of it.
  [[gnu::noinline]] void Take() {
    batch_ = &ring_.Free();
    items_ = batch_->items.get();
    itemCount_ = valueCount_ = textSize_ = 0;
  }
  [[gnu::noinline]] void Hand(bool last) {
    batch_->itemCount = itemCount_;
    ring_.Filled(last);
  }
  // The item last, after its numbers or text: a full batch goes.
  [[gnu::always_inline]] void Add(PlotBatch::Item item) {
    items_[itemCount_++] = item;
    if (itemCount_ == PlotBatch::kItems || valueCount_ >= PlotBatch::kValues || textSize_ >= PlotBatch::kText) {
      Hand(false);
      Take();
    }
  }
  void AddValues(const double* v, size_t n) {
    // A list longer than the batch grows it (once: the size stays).
    if (valueCount_ + n > batch_->valueRoom) Grow(batch_->values, batch_->valueRoom, valueCount_, valueCount_ + n);
    double* out = batch_->values.get() + valueCount_;
    for (size_t k = 0; k < n; ++k) out[k] = v[k];
    valueCount_ += n;
  }
  void AddText(std::string_view t) {
    if (textSize_ + t.size() > batch_->textRoom) Grow(batch_->text, batch_->textRoom, textSize_, textSize_ + t.size());
    if (!t.empty()) std::memcpy(batch_->text.get() + textSize_, t.data(), t.size());
    textSize_ += t.size();
  }
  template <class T>
  static void Grow(std::unique_ptr<T[]>& data, size_t& room, size_t used, size_t needed) {
    std::unique_ptr<T[]> more(new T[needed]);
    std::copy(data.get(), data.get() + used, more.get());
    data = std::move(more);
    room = needed;
  }

  BatchRing& ring_;
  PlotBatch* batch_ = nullptr;
  PlotBatch::Item* items_ = nullptr;
  size_t itemCount_ = 0, valueCount_ = 0, textSize_ = 0;
};

// The cursor's sink when the pen runs on the cursor's own thread.
struct PenSink {
  HpglPlotter& plotter;
  void Command(char a, char b, std::string_view params) { plotter.Run(a, b, params); }
  static constexpr bool TakesPlainList(uint32_t code) { return HpglPlotter::TakesPlainList(code); }
  void Plain(char a, char b, const PlainList& list) { plotter.RunPlain(a, b, list.data(), list.size()); }
  void Progress(int16_t percent) { SetProgressPercent(percent); }
};

void RunBatch(const PlotBatch& batch, HpglPlotter& plotter) {
  const double* values = batch.values.get();
  const char* text = batch.text.get();
  const size_t count = batch.itemCount;
  for (size_t k = 0; k < count; ++k) {
    const PlotBatch::Item& item = batch.items[k];
    switch (item.kind) {
      case PlotBatch::Kind::kPlain:
        plotter.RunPlain(item.a, item.b, values, item.n);
        values += item.n;
        break;
      case PlotBatch::Kind::kCommand:
        plotter.Run(item.a, item.b, std::string_view(text, item.n));
        text += item.n;
        break;
      case PlotBatch::Kind::kProgress:
        SetProgressPercent(static_cast<int16_t>(item.n));
        break;
    }
  }
}

}  // namespace

void RunPlotOnOneThread(PlotBytes& plot, HpglPlotter& plotter, bool showProgress) {
  PenSink sink{plotter};
  CutPlot(plot, sink, showProgress);
}

bool RunPlotOnTwoThreads(PlotBytes& plot, HpglPlotter& plotter, bool showProgress) {
  BatchRing ring;
  std::unique_ptr<WorkerThread> cutter;
  try {
    cutter = StartWorkerThread([&] {
      BatchSink sink(ring);
      CutPlot(plot, sink, showProgress);
      sink.Finish();
    });
  } catch (const std::system_error&) {
    return false;
  }
  if (cutter == nullptr) return false;
  for (bool more = true; more;) {
    RunBatch(*ring.Next(), plotter);
    more = ring.Done();
  }
  cutter->Join();
  return true;
}

}  // namespace hpgl_detail
