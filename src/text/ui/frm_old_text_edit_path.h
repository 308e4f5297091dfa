// frmOldTextEditPath: the window of the stroke text on an arc (type 51).
#pragma once
#include "text/ui/stroke_text_window.h"

class frmOldTextEditPath final : public StrokeTextWindow {
 public:
  explicit frmOldTextEditPath(QWidget* owner) : StrokeTextWindow(owner, "frmOldTextEditPath", StrokeWindowKind::kArc) {}
};
