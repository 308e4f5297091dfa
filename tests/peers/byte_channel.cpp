// The byte channels the peer and its wires talk through, and the hex form of
// the logs.
#include <chrono>
#include <cstdio>

#include "controller_peer.h"

namespace {

// Passes bytes between threads through a queue guarded by mu_, and can hold them back to imitate a
// line of limited speed. Readers with time to wait first spin on queued_ and wokenSeen_, copies of
// the queue's length and the wake flag that are written only under the lock, then sleep on the
// condition. releaseUs_ holds due times for the front of the queue, so both are popped together;
// bytes put without a rate have none.
int64_t NowUs() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// How long a reader spins before it sleeps on the condition.
constexpr int64_t kSpinUs = 50;

// The spin keeps its processor: a yield hands a loaded processor to another
// task for its whole time slice, milliseconds per byte, which made an
// exchange of a few thousand bytes take minutes beside busy processes.
void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

}  // namespace

// The result is only a hint: both callers ignore it and look again under the lock.
bool ByteChannel::SpinForByte() {
  if (rate_ != 0) return false;
  const int64_t until = NowUs() + kSpinUs;
  do {
    if (queued_.load(std::memory_order_acquire) > 0 || wokenSeen_.load(std::memory_order_acquire)) return true;
    CpuRelax();
  } while (NowUs() < until);
  return false;
}

void ByteChannel::Put(const uint8_t* bytes, size_t count) {
  {
    std::lock_guard<std::mutex> lock(mu_);
    q_.insert(q_.end(), bytes, bytes + count);
    queued_.store(q_.size(), std::memory_order_release);
    if (rate_ > 0) {
      const int64_t perByte = 1000000 / rate_;
      // A batch follows the last byte already scheduled, or starts now on an idle line. At 1000
      // bytes per second, three bytes put at time 0 fall due at 1000, 2000 and 3000 microseconds.
      int64_t t = std::max(NowUs(), lastReleaseUs_);
      for (size_t i = 0; i < count; ++i) {
        t += perByte;
        releaseUs_.push_back(t);
      }
      lastReleaseUs_ = t;
    }
  }
  cv_.notify_all();
}

// A Wake does not end this wait: the loop finds the queue still empty and sleeps on towards the
// same deadline.
bool ByteChannel::Take(uint8_t& byte, int timeoutMs) {
  if (timeoutMs > 0 && queued_.load(std::memory_order_acquire) == 0) SpinForByte();
  std::unique_lock<std::mutex> lock(mu_);
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (!q_.empty()) {
      const int64_t wait = releaseUs_.empty() ? 0 : releaseUs_.front() - NowUs();
      if (wait <= 0) break;
      // A timeout here may just mean the byte is due: with 3 ms to its release and 10 ms allowed,
      // the loop goes round and takes it.
      if (cv_.wait_until(lock, std::min(until, std::chrono::steady_clock::now() + std::chrono::microseconds(wait))) ==
              std::cv_status::timeout &&
          std::chrono::steady_clock::now() >= until)
        return false;
      continue;
    }
    if (cv_.wait_until(lock, until) == std::cv_status::timeout && q_.empty()) return false;
  }
  byte = q_.front();
  q_.pop_front();
  queued_.store(q_.size(), std::memory_order_release);
  if (!releaseUs_.empty()) releaseUs_.pop_front();
  return true;
}

bool ByteChannel::TryTake(uint8_t& byte) {
  std::lock_guard<std::mutex> lock(mu_);
  if (q_.empty()) return false;
  if (!releaseUs_.empty() && releaseUs_.front() > NowUs()) return false;
  byte = q_.front();
  q_.pop_front();
  queued_.store(q_.size(), std::memory_order_release);
  if (!releaseUs_.empty()) releaseUs_.pop_front();
  return true;
}

// Returns 1 for a queued byte, 2 for a wake alone and 0 for a timeout. A byte counts even before
// it is due, when TryTake still refuses it. Each call uses up the wake flag, also when a byte
// wins.
int ByteChannel::WaitAvailable(int timeoutMs) {
  if (timeoutMs > 0 && queued_.load(std::memory_order_acquire) == 0) SpinForByte();
  std::unique_lock<std::mutex> lock(mu_);
  const bool woke = cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                 [this] { return !q_.empty() || woken_; });
  const bool wasWoken = woken_;
  woken_ = false;
  wokenSeen_.store(false, std::memory_order_release);
  if (!q_.empty()) return 1;
  return woke && wasWoken ? 2 : 0;
}

// The flag stays set until WaitAvailable reads it, so a wake that comes before the wait still
// counts.
void ByteChannel::Wake() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    woken_ = true;
    wokenSeen_.store(true, std::memory_order_release);
  }
  cv_.notify_all();
}

size_t ByteChannel::Count() {
  std::lock_guard<std::mutex> lock(mu_);
  return q_.size();
}

void ByteChannel::Clear() {
  std::lock_guard<std::mutex> lock(mu_);
  q_.clear();
  queued_.store(0, std::memory_order_release);
  releaseUs_.clear();
}

void ByteChannel::SetRate(unsigned bytesPerSecond) {
  std::lock_guard<std::mutex> lock(mu_);
  rate_ = bytesPerSecond;
  // Bytes already queued become due at once, and the list is as long as the queue again, so times
  // appended by Put match their bytes.
  releaseUs_.assign(q_.size(), 0);
}

size_t ByteChannel::Unreleased() {
  std::lock_guard<std::mutex> lock(mu_);
  if (rate_ == 0) return 0;
  const int64_t now = NowUs();
  size_t n = 0;
  // Due times never fall from front to back, so the count from the back can stop at the first byte
  // already due.
  for (auto it = releaseUs_.rbegin(); it != releaseUs_.rend() && *it > now; ++it) ++n;
  return n;
}

std::string HexBytes(const std::vector<uint8_t>& bytes) {
  std::string out;
  char hex[4];
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(hex, sizeof hex, i ? " %02X" : "%02X", bytes[i]);
    out += hex;
  }
  return out;
}
