// The view windows the tools open, as the drawing area's ViewDialogs port
// wants them: the view-section window (loaded once, kept), the grid dialog,
// the format and the view-range dialog (made for each use), all modal over
// the owner. app/compose.cpp installs it.
#pragma once
#include <memory>

#include "drawing/display/view_host.h"

class QWidget;
class frmAusschnitt;

class QtViewDialogs final : public ViewDialogs {
 public:
  explicit QtViewDialogs(QWidget* owner);
  ~QtViewDialogs() override;

  void ShowViewSectionWindow() override;
  void ShowGridDialog() override;
  void ShowDrawingAreaFormatDialog() override;
  void ShowSimViewRangeDialog() override;

  // The view-section window once it was used.
  frmAusschnitt* ViewSectionWindow() const { return ausschnitt_.get(); }

 private:
  QWidget* owner_;
  std::unique_ptr<frmAusschnitt> ausschnitt_;
};
