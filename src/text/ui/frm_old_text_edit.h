// frmOldTextEdit: the window of the single-line stroke texts (types 25, 26).
#pragma once
#include "text/ui/stroke_text_window.h"

class frmOldTextEdit final : public StrokeTextWindow {
 public:
  explicit frmOldTextEdit(QWidget* owner) : StrokeTextWindow(owner, "frmOldTextEdit", StrokeWindowKind::kSingleLine) {}
};
