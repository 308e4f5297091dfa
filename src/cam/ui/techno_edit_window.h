// A technology window whose controls are edited by the standard field
// handlers (the standard dialog, its defaults twin, the thread-milling
// dialog): boxes, options and fields go to the handlers on the window's
// target, "?" and F1 open the help, the database buttons their windows,
// "Abbrechen" and the close box cancel; OK is the window's own.
#pragma once
#include <string>
#include <vector>

#include "cam/techno/techno_field_handlers.h"
#include "cam/ui/techno_window.h"

class TechnoEditWindow : public TechnoWindow {
 public:
  TechnoEditWindow(TechnoDialogModel& model, const std::vector<TechnoFrameLayout>& layouts, QWidget* owner);

 protected:
  // The model and record the handlers work on.
  virtual TechnoEditTarget Target() const = 0;
  // Command2(0): OK or "Speichern".
  virtual void Ok() = 0;

  void CheckClicked(const std::string& name, bool on) override;
  void OptionClicked(const std::string& name, int16_t index) override;
  void FieldLeft(const std::string& name) override;
  void ButtonClicked(const std::string& name) override;
  void HelpKey(int shift) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
};
