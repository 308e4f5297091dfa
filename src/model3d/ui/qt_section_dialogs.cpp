/*
 * Runs the section dialogs and passes model commands on. Each dialog method builds its form on the
 * stack, shows it modally and reads the outcome before the form is destroyed. The command methods
 * forward to free functions.
 */
#include "model3d/ui/qt_section_dialogs.h"

#include <QLineEdit>

#include "drawing/state.h"
#include "drawing/ui/drawing_area.h"
#include "drawing/ui/frm_main.h"
#include "model3d/sections/model_sections.h"
#include "model3d/sections/section_commands.h"
#include "model3d/ui/frm_3dwin.h"
#include "model3d/ui/frm_kurve_inter.h"
#include "model3d/ui/frm_poly3d.h"
#include "model3d/ui/section_forms.h"

int16_t QtSectionDialogs::ShowNewSection() {
  frmNeuerSchnitt form(owner_);
  ShowCentredModal(form);
  return form.answer;
}

bool QtSectionDialogs::ShowSectionCount(std::string& text) {
  frmBeliebigeSchnitte form(owner_);
  form.txtSchnittZahl->setText(QString::fromStdString(lastCount_));
  ShowCentredModal(form);
  // Kept and handed out even when the dialog was not confirmed, so the caller must check the
  // result before using the text. The next call starts with it.
  lastCount_ = form.txtSchnittZahl->text().toStdString();
  text = lastCount_;
  return form.confirmed;
}

bool QtSectionDialogs::ShowInterpolation(InterpolationDialog& dialog) {
  frmSchnittInter form(dialog, owner_);
  ShowCentredModal(form);
  // The entries are read back only after confirmation.
  if (form.confirmed) form.Read(dialog);
  return form.confirmed;
}

void QtSectionDialogs::ShowFreeCurve(FreeCurveEditor& editor) {
  frmKurveInter form(editor, gWorkAreaHeight, owner_);
  ShowCentredModal(form);
}

int32_t QtSectionDialogs::ShowSectionChoice(const std::vector<std::string>& sections,
                                            const std::function<void(int32_t)>& preview) {
  frmSchnittWahl form(sections, preview, owner_);
  ShowCentredModal(form);
  // -1 means that nothing was chosen.
  return form.result() == QDialog::Accepted ? form.answer : -1;
}

bool QtSectionDialogs::ShowHeightCorrection(HeightCorrectionDialog& dialog) {
  frmInput3DPoly form(dialog, owner_);
  return ShowCentredModal(form) == QDialog::Accepted;
}

bool QtSectionDialogs::ShowHeightProfile(HeightProfileEditor& editor) {
  frmPoly3DInter form(editor, owner_);
  ShowCentredModal(form);
  return form.confirmed;
}

// The leading :: is needed here and in the methods below; without it each would call itself
// endlessly.
void ModelCommandHost::ToggleModelSectionalView() { ::ToggleModelSectionalView(); }
void ModelCommandHost::RunNewSectionCommand(int16_t& error) { ::RunNewSectionCommand(error); }
void ModelCommandHost::RunSectionInterpolation(int16_t& error) { ::RunSectionInterpolation(error); }
void ModelCommandHost::RunChangeSectionCommand(int16_t& result) { ::RunChangeSectionCommand(result); }
void ModelCommandHost::HeightLimitsAnswered() { ::ResumeSectionInterpolation(); }
void ModelCommandHost::Show3DWindow() {
  frmMain* main = &main_;
  // Hands in the previous window and keeps the one returned. The callback copies the pointer main,
  // because the local variable is gone once this method returns.
  perspective_ = ShowPerspectiveWindow(main, perspective_.data(), [main] {
    main->picSizeDrawFrame->hide();
    main->picSizeDrawFrame->show();
  });
}
