// frmRtfEditPath: the TrueType editor of engraving texts on an arc. Its
// alignment buttons, Toolbar2 (side of the arc) and Toolbar3 (direction)
// are the element's placement word, not the paragraphs' format.
#pragma once
#include "text/ui/rtf_editor_window.h"

class frmRtfEditPath final : public RtfEditorWindow {
  Q_OBJECT
 public:
  explicit frmRtfEditPath(QWidget* owner);
  NumberedToolBar* Toolbar2 = nullptr;
  NumberedToolBar* Toolbar3 = nullptr;

 protected:
  void ShowPlacement(const ElementRecord& e) override;
  void WritePlacement(ElementRecord& e) override;
};
