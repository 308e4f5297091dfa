// The probing set-up as its windows edit it: the kind choice, the values of
// each kind in the digitising settings (gDigitise, 1/100 mm), and the answer
// of the last window in gProbeDialogResult (0 go on, -1 cancelled; the
// continue/save/cancel question leaves 0, 1 or 2). A window counts as
// cancelled from its opening until a validated "Ausführen"; closing it by
// its frame is "Abbrechen". The flows of F10 (choose a kind, set it up, run
// "M97") and F9 (the next section or point of a series) run on the window
// thread and open the windows through the manual-control host.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "machine/digitise/digitise_state.h"

// A field value in mm as 1/100 mm, halves to the even neighbour.
int32_t ProbeHundredths(double millimetres);
// The direction code of a row of the edge direction lists (Links, Rechts,
// Vorn, Hinten); -1 (typed text) and other rows give 0.
int16_t EdgeDirectionOfRow(int row);
// True when the controller can retract while it follows the surface.
bool ZarnHasRetractCapabilities();

// frmSelAbtast: the option shown at the opening (0..7) and the answer.
int ProbeKindOptionOfSetUp();
void OpenProbeKindChoice();
void AcceptProbeKindChoice(int option);
void CancelProbeKindChoice();

// frmAbtasten: fields 0..8 in mm (start X, Y, area X, Y, step X, Y, safety,
// retract up, down).
std::array<double, 9> RectangleFieldsOfSetUp();
void AcceptRectangleFields(const std::array<double, 9>& mm, bool retractEnabled);

// frmSchnittAbtasten: length, step, safety distance in mm.
std::array<double, 3> SectionFieldsOfSetUp();
void AcceptSectionFields(const std::array<double, 3>& mm);

// frmAbtastKontur's settings: every opening starts from these values.
struct EdgeContourFields {
  double accuracyX = 0.5, accuracyY = 0.5, feed = 40, safety = 20;
  int directionRow = 1;
};
void AcceptEdgeContourFields(const EdgeContourFields& f);

// frmAbtastHoehenLinie: sideRow 0 "Innen", 1 "Außen", -1 typed text.
struct EdgeHeightLineFields {
  int sideRow = 0;
  double distance = 1, width = 3, spacing = 0.5, safety = 20, feed = 40;
};
void AcceptEdgeHeightLineFields(const EdgeHeightLineFields& f);

// frmAbtastenZudida: the rotary axis parallel to Y edits the Y values.
struct RotationFields {
  double start = 0, length = 0, step = 0, safety = 0, retractUp = 0, retractDown = 0, angle = 0;
};
bool RotationEditsY();
RotationFields RotationFieldsOfSetUp();
// Stores the values; false (4997 to show, the values stored, still
// cancelled) when the angle lies outside one U step .. 90 degrees.
bool AcceptRotationFields(const RotationFields& f, bool retractEnabled);

// frmAbtastKreisKontur: every opening starts from these values. Accepting
// stores them and may change the feed and accuracy shown; it returns 0 when
// the window may close, else the text to show (5009 retract, 5015
// multiplier) with the window kept open and still cancelled.
struct CircleContourFields {
  double accuracy = 0.5, feed = 40, centreX = 0, centreY = 0, retract = 0.1;
  int directionRow = 1;
  int multiplier = 5;
};
int32_t AcceptCircleContourFields(CircleContourFields& f);
void CancelCircleContour();

// frmSaveAbtast's question for kind 1 or 2 with the points collected.
struct ProbeQuestionTexts {
  std::string caption, question, count;
};
ProbeQuestionTexts ProbeQuestionTextsFor(int16_t kind, int32_t lastPoint);

// F10 and F9 of manual control.
void RunProbingChoice();
void RunProbingNext();
