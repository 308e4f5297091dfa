// The progress bar of the drawing reader and writer.
#pragma once
#include <cstdint>

// count x 100 / total, set only when the whole percentage changes and never
// while the main window is minimised.
class ProgressCounter {
 public:
  ProgressCounter(bool shown, int64_t total) : shown_(shown), total_(total > 0 ? total : 1) {}
  void Step() { Show(++count_); }
  void Show(int64_t count);

 private:
  bool shown_;
  int64_t total_;
  int64_t count_ = 0;
  int16_t last_ = -1;
};

// Hides the progress window and gives the main window back its focus, unless
// the main window is minimised.
void CloseProgress(bool minimized);
