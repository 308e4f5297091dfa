// The frame every reader of the older drawing versions runs in: the steps
// before the first byte (progress window, information texts, stores), the
// file's bytes, and the two ways a load ends: the shared post-load steps,
// or the empty drawing "KeinName" with "Datei kann nicht geladen werden!".
#pragma once
#include <cstdint>
#include <string>

#include "files/file_hooks.h"

// Files larger than this are refused before they are read into memory.
inline constexpr int64_t kMaxLegacyFileBytes = 256LL * 1024 * 1024;

class LegacyLoad {
 public:
  explicit LegacyLoad(const std::string& path);
  LegacyLoad(const LegacyLoad&) = delete;
  LegacyLoad& operator=(const LegacyLoad&) = delete;

  bool minimized() const { return minimized_; }
  // The display values the reader fills; set when the load finishes.
  DrawingDisplaySettings& display() { return display_; }
  // The whole file ("" when it cannot be opened or is too large).
  std::string TakeBytes();

  // The empty drawing and the cannot-load message; false.
  bool Fail();
  // Symbol parts, technologies, undo mark, the recent-files entry of that
  // kind and the pick locks; true. The program list's state is the reader's.
  bool Finish(int16_t recentKind);

 private:
  std::string path_;
  bool minimized_;
  DrawingDisplaySettings display_;
};
