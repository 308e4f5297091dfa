// The field layout of the milling technology dialog: which depth rows show,
// how they are captioned, and the speed controls of the machining unit.
#include "cam/techno/techno_layout.h"

#include <string>

#include "cam/techno/state.h"
#include "cam/techno/techno_sections.h"
#include "core/mode_state.h"
#include "core/records/techno_record.h"
#include "core/techno_state.h"
#include "core/text/res_text.h"

namespace {

enum : int {
  kTextTotalDepth = 3912,     // "Gesamttiefe :"
  kTextPartialInfeed = 3913,  // "Teilzustellung :"
  kTextFirstStep = 3914,      // "Tiefe 1. Stufe :"
  kTextPocketEdge = 3915,     // "Taschenrand :"
  kTextAngle = 3537,          // "Winkel :"
  kTextMm = 4328,             // "[mm]"
  kTextPercent = 4333,        // "[%]"
  kTextDegrees = 4331,        // "[°]"
  kTextEdgeLowering = 9907,   // "Absenkung Randzone :"
  kTextStepDepth = 9908,      // "Tiefe Stufe :"
  kTextOverlap = 9909,        // "Überlappungsfaktor :"
};

// One of the two lower rows as a case shows it: caption, unit, edit.
struct Row {
  int caption;
  int unit;
  const char* edit;
};

// The cases of a drawing-contour technology with extra rows: the row 12 and
// row 13 contents (caption 0: the row stays hidden) and where the focus goes.
struct ContourCase {
  Row row12, row13;
  const char* focus;
};

constexpr ContourCase kStepBore{{kTextFirstStep, kTextMm, "sidbEdit1(4)"}, {0, 0, nullptr}, "Combo1(0)"};
constexpr ContourCase kAnglePocket{{kTextOverlap, kTextPercent, "sidbEdit1(7)"}, {kTextAngle, kTextDegrees, "sidbEdit1(8)"},
                                   "Combo1(0)"};
constexpr ContourCase kContourPocket{{kTextOverlap, kTextPercent, "sidbEdit1(7)"}, {0, 0, nullptr}, "Combo1(0)"};
constexpr ContourCase kDeepHole{{kTextFirstStep, kTextMm, "sidbEdit1(4)"}, {kTextPocketEdge, kTextMm, "sidbEdit1(5)"},
                                "Combo1(1)"};

// The case of a class-0 technology; null for the plain case (rows 10 and 11 only).
const ContourCase* ContourCaseOf(const TechnoRecord& r) {
  if (r.number >= 1000 || r.number < 0) return nullptr;
  switch (r.machiningKind) {
    case 4: return &kStepBore;
    case 8: return &kAnglePocket;
    case 32: return &kContourPocket;
    case 0:
      if (r.number >= 1 && (r.pathCorrection == 3 || r.pathCorrection == 4)) return &kDeepHole;
      return nullptr;
    default: return nullptr;
  }
}

void ShowRow(TechnoDialogModel& w, const char* label, const char* unit, const Row& row) {
  w.SetCaption(label, LoadResText(row.caption));
  w.SetVisible(label, true);
  w.SetCaption(unit, LoadResText(row.unit));
  w.SetVisible(unit, true);
  w.SetVisible(row.edit, true);
}

void Hide(TechnoDialogModel& w, std::initializer_list<const char*> names) {
  for (const char* n : names) w.SetVisible(n, false);
}

void Show(TechnoDialogModel& w, std::initializer_list<const char*> names) {
  for (const char* n : names) w.SetVisible(n, true);
}

void LayoutDepthRows(TechnoDialogModel& w, const TechnoRecord& r) {
  Hide(w, {"sidbRHTiefe", "sidbRHTeilZust"});
  Show(w, {"sidbEdit1(2)", "sidbEdit1(3)"});
  if (r.targetKind == 0) {
    w.SetCaption("Label1(10)", LoadResText(kTextTotalDepth));
    w.SetCaption("Label1(11)", LoadResText(kTextPartialInfeed));
    Show(w, {"Label1(10)", "Label1(11)", "sidbEdit1(2)", "sidbEdit1(3)"});
    Hide(w, {"Label1(12)", "Label1(13)", "lblUnit(5)", "lblUnit(6)", "sidbEdit1(4)", "sidbEdit1(5)", "sidbEdit1(7)",
             "sidbEdit1(8)"});
    const ContourCase* c = ContourCaseOf(r);
    if (c == nullptr) return;
    ShowRow(w, "Label1(12)", "lblUnit(5)", c->row12);
    if (c->row13.caption != 0) ShowRow(w, "Label1(13)", "lblUnit(6)", c->row13);
    w.focus = c->focus;
    return;
  }
  Hide(w, {"Label1(10)", "Label1(11)", "Label1(12)", "Label1(13)", "sidbEdit1(3)", "sidbEdit1(4)", "sidbEdit1(5)",
           "sidbEdit1(7)", "sidbEdit1(8)"});
  if (r.targetKind == 4) {
    w.SetCaption("Label1(10)", LoadResText(kTextEdgeLowering));
    w.SetCaption("Label1(11)", LoadResText(kTextPartialInfeed));
    Show(w, {"Label1(10)", "Label1(11)", "sidbEdit1(3)"});
    Hide(w, {"lblUnit(5)", "lblUnit(6)", "sidbEdit1(2)", "sidbEdit1(3)"});
    Show(w, {"sidbRHTiefe", "sidbRHTeilZust"});
  } else {
    // Zones (and classes beyond the known ones): infeed, step depth where the
    // method cuts in steps, overlap.
    w.SetCaption("Label1(10)", LoadResText(kTextPartialInfeed));
    w.SetCaption("Label1(11)", LoadResText(kTextStepDepth));
    w.SetCaption("Label1(12)", LoadResText(kTextOverlap));
    w.SetCaption("lblUnit(5)", LoadResText(kTextPercent));
    Show(w, {"lblUnit(5)", "lblUnit(6)", "Label1(10)", "Label1(12)", "sidbEdit1(2)", "sidbEdit1(7)"});
    const bool steps = (r.targetKind == 1 && r.machiningKind > 0) || (r.targetKind == 2 && r.machiningKind < 2);
    if (steps) Show(w, {"Label1(11)", "sidbEdit1(3)"});
  }
  w.focus = "Combo1(0)";
}

void LayoutSpeedControls(TechnoDialogModel& w, TechnoRecord& r) {
  const int16_t unit = r.machiningUnit;
  if (unit < 0 || unit > 6) return;
  const bool cAxis = unit <= 1;
  const bool converter = unit >= 3 && unit <= 5;
  w.SetVisible("Label8", cAxis || converter);
  w.SetVisible("sidbSpindelRPM", cAxis);
  if (unit == 2) w.SetValue("sidbSpindelRPM", 0);
  if (converter) w.SetVisible("txtSpindelRPM", true);
  w.SetVisible("lblUnit(19)", cAxis || converter);
  w.SetVisible("optSpindleDir(0)", cAxis);
  w.SetVisible("optSpindleDir(1)", cAxis);
  if (unit < 2 || unit > 5) return;
  // The units switched through relay 6: a new technology gets it on before
  // and after; an existing one keeps what it stored.
  if (gTechnoEditExisting == 0) {
    SetInvertedMaskBit(5, 1, r.relaysBefore);
    SetInvertedMaskBit(5, 1, r.relaysAfter);
  }
  const std::string tip = RelayToolTipText(5, 1);
  w.SetToolTip("chkRelVor(5)", tip);
  w.SetChecked("chkRelVor(5)", (r.relaysBefore & 32) == 0);
  w.SetToolTip("chkRelNach(5)", tip);
  w.SetChecked("chkRelNach(5)", (r.relaysAfter & 32) == 0);
}

}  // namespace

void LayoutTechnoParamFields() {
  if (gLatheMode != 0) {
    LayoutTurningTechnoParamFields();
    return;
  }
  LayoutDepthRows(frmTechnoRel7, gEditTechno);
  LayoutSpeedControls(frmTechnoRel7, gEditTechno);
}
