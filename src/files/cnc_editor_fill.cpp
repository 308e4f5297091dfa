// The CNC editor filled piece by piece.
#include "files/cnc_editor_fill.h"

#include <cmath>

#include "core/services/message_services.h"
#include "core/services/user_abort.h"
#include "files/file_hooks.h"
#include "files/ports.h"

namespace {

// The end of the piece that starts at from: after the first line end at or
// beyond from + kCncFillPieceBytes, or the end of the text. Cutting after an
// LF never splits a CR LF pair or a UTF-8 character.
size_t PieceEnd(const std::string& text, size_t from) {
  if (text.size() - from <= kCncFillPieceBytes) return text.size();
  const size_t lf = text.find('\n', from + kCncFillPieceBytes - 1);
  return lf == std::string::npos ? text.size() : lf + 1;
}

}  // namespace

bool FillCncEditorInSteps(const std::string& text, bool minimized) {
  DrawingFileHooks& hooks = FileHooks();
  hooks.BeginCncEditorFill();
  ClearUserAbortLatch();
  int16_t last = -1;
  int16_t err = 0;
  for (size_t from = 0; from < text.size();) {
    const size_t end = PieceEnd(text, from);
    hooks.AppendCncEditorFill(std::string_view(text).substr(from, end - from));
    from = end;
    if (!minimized) {
      const auto percent = static_cast<int16_t>(std::floor(static_cast<double>(from) * 100.0 / static_cast<double>(text.size())));
      if (percent != last) SetProgressPercent(last = percent);
    }
    if (from == text.size()) break;
    // One event turn per piece: the poll alone would turn them only every
    // few thousand calls, and a piece is far longer than a poll.
    Events().ProcessPendingEvents();
    PollUserAbort(err);
    if (err != 0) {
      hooks.EndCncEditorFill(false);
      return false;
    }
  }
  hooks.EndCncEditorFill(true);
  return true;
}
