// The windows the model commands open, as the commands need them: each shows
// modally and gives back what the user chose. The neutral class answers as a
// window closed with Abbrechen. Installed through SectionDialogsPort().
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/port.h"
#include "model3d/sections/section_copy.h"

class FreeCurveEditor;
class HeightProfileEditor;

// What frmSchnittInter shows and what the user chose in it (list indexes).
struct InterpolationDialog {
  std::vector<std::string> sections;  // names in list order
  int32_t from = 0;
  int32_t to = 1;
  int32_t count = 0;  // 0 none, 1..3 5, 10, 15 sections, 4 any number
  int32_t kind = 0;   // 0 linear, 1 free curve
  LayerOptions options{};  // 1..4 per layer 1..8
};

// What frmInput3DPoly shows and what the user chose.
struct HeightCorrectionDialog {
  std::string caption;
  double value = 0;  // mm
  double minimum = -320, maximum = 320;
  int16_t mode = 0;  // Option1(0) .. Option1(4)
};

class SectionDialogs {
 public:
  virtual ~SectionDialogs() = default;
  // frmNeuerSchnitt: the list index 0..4, -1 for Abbrechen.
  virtual int16_t ShowNewSection() { return -1; }
  // frmBeliebigeSchnitte: false for Abbrechen, else the text typed.
  virtual bool ShowSectionCount(std::string& text) {
    (void)text;
    return false;
  }
  // frmSchnittInter: false for Abbrechen.
  virtual bool ShowInterpolation(InterpolationDialog& dialog) {
    (void)dialog;
    return false;
  }
  // frmKurveInter over the editor; returns when closed with OK.
  virtual void ShowFreeCurve(FreeCurveEditor& editor) { (void)editor; }
  // frmSchnittWahl: preview(index) runs for every entry the user selects
  // (first for entry 0); the confirmed index, or -1 for Abbrechen.
  virtual int32_t ShowSectionChoice(const std::vector<std::string>& sections,
                                    const std::function<void(int32_t)>& preview) {
    (void)sections;
    (void)preview;
    return -1;
  }
  // frmInput3DPoly: false for Abbrechen.
  virtual bool ShowHeightCorrection(HeightCorrectionDialog& dialog) {
    (void)dialog;
    return false;
  }
  // frmPoly3DInter over the editor: false for Abbrechen.
  virtual bool ShowHeightProfile(HeightProfileEditor& editor) {
    (void)editor;
    return false;
  }
  // A message box of the standard kind: prompt, style value, title.
  virtual void Message(const std::string& prompt, int16_t flags, const std::string& title);
};

Port<SectionDialogs>& SectionDialogsPort();
SectionDialogs& SectionDialogsInForce();
