// frmRtfEdit: the TrueType editor of labels and engraving texts in a frame;
// Toolbar2 places the text block in the frame.
#pragma once
#include "text/ui/rtf_editor_window.h"

class frmRtfEdit final : public RtfEditorWindow {
  Q_OBJECT
 public:
  explicit frmRtfEdit(QWidget* owner);
  NumberedToolBar* Toolbar2 = nullptr;

 protected:
  void ShowPlacement(const ElementRecord& e) override;
  void WritePlacement(ElementRecord& e) override;
};
