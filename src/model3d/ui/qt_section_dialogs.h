// The model commands' windows over the main window, and the command host
// that adds the model-section tools to the main window's host.
#pragma once
#include <QPointer>

#include "drawing/ui/main_command_host.h"
#include "model3d/sections/section_dialogs.h"

class QWidget;
class frm3DWIN;

class QtSectionDialogs final : public SectionDialogs {
 public:
  explicit QtSectionDialogs(QWidget* owner) : owner_(owner) {}
  int16_t ShowNewSection() override;
  bool ShowSectionCount(std::string& text) override;
  bool ShowInterpolation(InterpolationDialog& dialog) override;
  void ShowFreeCurve(FreeCurveEditor& editor) override;
  int32_t ShowSectionChoice(const std::vector<std::string>& sections,
                            const std::function<void(int32_t)>& preview) override;
  bool ShowHeightCorrection(HeightCorrectionDialog& dialog) override;
  bool ShowHeightProfile(HeightProfileEditor& editor) override;

 private:
  QWidget* owner_;
  // frmBeliebigeSchnitte keeps its last text between calls.
  std::string lastCount_;
};

class ModelCommandHost final : public MainCommandHost {
 public:
  explicit ModelCommandHost(frmMain& window) : MainCommandHost(window), main_(window) {}
  void ToggleModelSectionalView() override;
  void RunNewSectionCommand(int16_t& error) override;
  void RunSectionInterpolation(int16_t& error) override;
  void RunChangeSectionCommand(int16_t& result) override;
  void HeightLimitsAnswered() override;
  // frm3DWIN, made on first use and owned by the main window.
  void Show3DWindow() override;

 private:
  frmMain& main_;
  QPointer<frm3DWIN> perspective_;
};
