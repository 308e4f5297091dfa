// frmOldTextEditMulti: the window of the multi-line stroke texts in a frame (types 29, 30).
#pragma once
#include "text/ui/stroke_text_window.h"

class frmOldTextEditMulti final : public StrokeTextWindow {
 public:
  explicit frmOldTextEditMulti(QWidget* owner) : StrokeTextWindow(owner, "frmOldTextEditMulti", StrokeWindowKind::kMultiLine) {}
};
