// The field layout of the turning technology dialog: the tool row, the depth
// rows, the U-axis turning and dividing rows, the focus, and the speed
// controls and relay 6 of the machining unit.
#include <initializer_list>
#include <string>

#include "cam/techno/spindle_sections.h"
#include "cam/techno/state.h"
#include "cam/techno/techno_layout.h"
#include "core/mode_state.h"
#include "core/records/techno_record.h"
#include "core/techno_state.h"
#include "core/text/res_text.h"
#include "startup/state.h"

namespace {

enum : int {
  kTextToolWidth = 4685,       // "Werkzeugbreite :"
  kTextToolNumber = 3951,      // "Werkzeugnummer :"
  kTextToolDiameter = 3911,    // "Werkzeugdurchmesser :"
  kTextPitch = 3985,           // "Steigung :"
  kTextStandardThread = 3986,  // "Normgewinde :"
  kTextTotalDepth = 3912,      // "Gesamttiefe :"
  kTextPartialInfeed = 3913,   // "Teilzustellung :"
  kTextFirstStep = 3914,       // "Tiefe 1. Stufe :"
  kTextPocketEdge = 3915,      // "Taschenrand :"
  kTextAngle = 3537,           // "Winkel :"
  kTextStepDepth = 9908,       // "Tiefe Stufe :"
  kTextOverlap = 9909,         // "Überlappungsfaktor :"
  kTextThreadOffset = 9964,    // "Versatz"
  kTextFinishHeight = 9965,    // "Schlichthöhe :"
  kTextReturn = 9966,          // "Rückstellmass :"
};

void Hide(TechnoDialogModel& w, std::initializer_list<const char*> names) {
  for (const char* n : names) w.SetVisible(n, false);
}

void Show(TechnoDialogModel& w, std::initializer_list<const char*> names) {
  for (const char* n : names) w.SetVisible(n, true);
}

void Caption(TechnoDialogModel& w, const char* label, int text) { w.SetCaption(label, LoadResText(text)); }

void ShowUTurningRows(TechnoDialogModel& w, bool on) {
  for (const char* n : {"Label7", "Label1(16)", "silgEdit2(1)"}) w.SetVisible(n, on);
}

void ShowDividingRows(TechnoDialogModel& w, bool on) {
  for (const char* n : {"Label8", "Label1(17)", "lblUnit(8)", "sidbEdit3(0)", "Label1(18)", "silgEdit2(2)",
                        "Label1(19)", "lblUnit(9)", "sidbEdit3(1)"})
    w.SetVisible(n, on);
}

// A lower row shown with one edit, its unit label and caption.
void ShowRow(TechnoDialogModel& w, const char* label, int caption, const char* unit, const char* edit) {
  Caption(w, label, caption);
  Show(w, {label, unit, edit});
}

// Zone, STL and edge technologies: infeed, step depth where the method cuts
// in steps, overlap; the dividing rows.
void LayoutZone(TechnoDialogModel& w, const TechnoRecord& r) {
  ShowUTurningRows(w, false);
  ShowDividingRows(w, true);
  Hide(w, {"Label1(10)", "Label1(11)", "Label1(12)", "Label1(13)", "lblUnit(4)", "lblUnit(5)", "lblUnit(6)",
           "sidbEdit1(3)", "sidbEdit1(4)", "sidbEdit1(5)", "sidbEdit1(8)", "sidbEdit1(9)"});
  Caption(w, "Label1(10)", kTextPartialInfeed);
  Caption(w, "Label1(11)", kTextStepDepth);
  Caption(w, "Label1(12)", kTextOverlap);
  Show(w, {"Label1(10)", "Label1(12)", "lblUnit(5)", "sidbEdit1(2)", "sidbEdit1(8)"});
  if ((r.targetKind == 1 && r.machiningKind > 0) || (r.targetKind == 2 && r.machiningKind < 2))
    Show(w, {"Label1(11)", "sidbEdit1(3)", "lblUnit(4)"});
  w.focus = "Combo1(0)";
}

enum class TurningCase : uint8_t { A, B, C, D, E, F1, F2, G1, G2, H };

TurningCase CaseOf(const TechnoRecord& r, bool lathe) {
  const int16_t n = r.number;
  const int16_t kind = r.machiningKind;
  if (n >= 1000 || n < 0) return TurningCase::A;
  if (kind == 4) return TurningCase::B;
  if (kind == 8) return TurningCase::C;
  if (kind == 32) return TurningCase::D;
  if (n == 0) return TurningCase::A;
  switch (kind) {
    case 0: return r.pathCorrection == 3 || r.pathCorrection == 4 ? TurningCase::E : TurningCase::A;
    case 16: return lathe ? TurningCase::F2 : TurningCase::F1;
    case 64: return lathe ? TurningCase::G2 : TurningCase::G1;
    case 256:
    case 1024: return lathe ? TurningCase::G2 : TurningCase::A;
    case 128:
    case 512: return lathe ? TurningCase::H : TurningCase::A;
    default: return TurningCase::A;
  }
}

void LayoutContour(TechnoDialogModel& w, const TechnoRecord& r, bool lathe) {
  Show(w, {"sidbEdit1(1)"});
  Hide(w, {"sidbEdit1(7)", "Label1(12)", "lblUnit(5)", "sidbEdit1(4)", "sidbEdit1(8)", "Combo3", "Label1(13)",
           "lblUnit(6)", "sidbEdit1(5)", "sidbEdit1(9)"});
  ShowUTurningRows(w, false);
  ShowDividingRows(w, true);
  // Rows 10 and 11 stay shown for every drawing technology: a zone
  // technology opened before may have hidden the partial infeed.
  Caption(w, "Label1(10)", kTextTotalDepth);
  Caption(w, "Label1(11)", kTextPartialInfeed);
  Show(w, {"Label1(10)", "Label1(11)", "sidbEdit1(2)", "sidbEdit1(3)", "lblUnit(3)", "lblUnit(4)"});

  const TurningCase c = CaseOf(r, lathe);
  using C = TurningCase;
  if (c == C::F1 && gToolChangerOn == -1) Show(w, {"lblToolNum", "silgToolNum"});
  if (c == C::F1 || c == C::F2) {
    Caption(w, "Label1(9)", kTextPitch);
    Show(w, {"sidbEdit1(7)"});
    Hide(w, {"sidbEdit1(1)"});
  }
  if (c == C::G1 || c == C::G2 || c == C::H) {
    Caption(w, "Label1(10)", kTextPartialInfeed);
    Caption(w, "Label1(11)", c == C::H ? kTextReturn : kTextFinishHeight);
  }
  switch (c) {
    case C::B:
    case C::E: ShowRow(w, "Label1(12)", kTextFirstStep, "lblUnit(5)", "sidbEdit1(4)"); break;
    case C::C:
    case C::D: ShowRow(w, "Label1(12)", kTextOverlap, "lblUnit(5)", "sidbEdit1(8)"); break;
    case C::F1:
    case C::F2:
      Caption(w, "Label1(12)", kTextStandardThread);
      Show(w, {"Label1(12)", "Combo3"});
      break;
    default: break;
  }
  if (c == C::C) ShowRow(w, "Label1(13)", kTextAngle, "lblUnit(6)", "sidbEdit1(9)");
  if (c == C::E) ShowRow(w, "Label1(13)", kTextPocketEdge, "lblUnit(6)", "sidbEdit1(5)");
  if (c == C::F2) ShowRow(w, "Label1(13)", kTextThreadOffset, "lblUnit(6)", "sidbEdit1(5)");
  if (c == C::G1) ShowUTurningRows(w, true);
  if (c == C::F1 || c == C::F2 || c == C::G1 || c == C::G2 || c == C::H) ShowDividingRows(w, false);
  if (c == C::B || c == C::C || c == C::D || c == C::F1 || c == C::F2) w.focus = "Combo1(0)";
  if (c == C::E) w.focus = "Combo1(1)";
}

}  // namespace

void LayoutTurningTechnoParamFields() {
  TechnoDialogModel& w = frmTechnoZudida;
  TechnoRecord& r = gEditTechno;
  const bool lathe = gMachineIsLathe != 0;
  const bool changer = gToolChangerOn == -1;
  Caption(w, "Label1(9)", lathe ? kTextToolWidth : changer ? kTextToolNumber : kTextToolDiameter);
  Show(w, {"sidbEdit1(1)"});
  Hide(w, {"sidbEdit1(7)"});
  if (!lathe) Hide(w, {"lblToolNum", "silgToolNum"});
  if (r.targetKind != 0) LayoutZone(w, r);
  else LayoutContour(w, r, lathe);
  ShowSpindleSection({&w, "Label9", "lblUnit(20)", true}, r, gTechnoEditExisting == 0);
}
