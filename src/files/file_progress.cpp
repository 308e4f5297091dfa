// The progress bar of the drawing reader and writer.
#include "files/file_progress.h"

#include <cmath>

#include "core/services/message_services.h"
#include "core/services/ui_services.h"
#include "files/file_hooks.h"

void ProgressCounter::Show(int64_t count) {
  if (!shown_) return;
  // The value is rounded: with a total of 400, a count of 3 gives 0.75 and shows 1. last_ starts
  // at -1, which lets a first 0 percent through.
  const int16_t percent =
      static_cast<int16_t>(std::nearbyint(static_cast<double>(count) * 100.0 / static_cast<double>(total_)));
  if (percent == last_) return;
  last_ = percent;
  SetProgressPercent(percent);
}

void CloseProgress(bool minimized) {
  if (minimized) return;
  Ui().HideProgress();
  FileHooks().EnableAndFocusMainWindow();
}
