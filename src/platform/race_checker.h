// Hand-overs between threads that the race checker (ThreadSanitizer, the
// build of scripts/test --tsan) cannot see by itself: Qt's locks, its event
// queue and its thread's end wait on futexes in code built without the
// checker, so memory one thread hands another through them would look
// unordered. The handing thread releases a token before the hand-over and
// the taking one acquires it after; in any other build these are empty.
#pragma once

#if defined(__SANITIZE_THREAD__)
#define ZARN_RACE_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZARN_RACE_CHECKED 1
#endif
#endif

#ifdef ZARN_RACE_CHECKED
extern "C" {
void __tsan_acquire(void* addr);
void __tsan_release(void* addr);
void __tsan_ignore_thread_begin();
void __tsan_ignore_thread_end();
}
#endif

// Everything this thread did before is seen by the thread that takes token.
inline void HandOverRelease([[maybe_unused]] const void* token) {
#ifdef ZARN_RACE_CHECKED
  __tsan_release(const_cast<void*>(token));
#endif
}

// Everything the thread that released token did before is seen from here on.
inline void HandOverAcquire([[maybe_unused]] const void* token) {
#ifdef ZARN_RACE_CHECKED
  __tsan_acquire(const_cast<void*>(token));
#endif
}

// The reads and writes of this thread in the scope go unchecked: only for
// memory a library's own hand-over fills and the taking thread reads before
// it can acquire anything (the envelope a queued call travels in).
class UncheckedHandOver {
 public:
  UncheckedHandOver() {
#ifdef ZARN_RACE_CHECKED
    __tsan_ignore_thread_begin();
#endif
  }
  ~UncheckedHandOver() {
#ifdef ZARN_RACE_CHECKED
    __tsan_ignore_thread_end();
#endif
  }
  UncheckedHandOver(const UncheckedHandOver&) = delete;
  UncheckedHandOver& operator=(const UncheckedHandOver&) = delete;
};
