// The probing set-up: the windows' take-over rules and the F9/F10 flows.
#include "machine/manual/probe_setup.h"

#include <cmath>

#include "core/records/element_record.h"
#include "core/services/ui_services.h"
#include "core/stores/record_access.h"
#include "core/stores/stores.h"
#include "core/text/number_format.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/digitise/digitise_host.h"
#include "machine/manual/manual_dispatcher.h"
#include "machine/manual/manual_host.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "startup/state.h"

namespace {

// The whole mask must be present: a controller with only part of the group counts as lacking it.
bool HasAll(int32_t bits) { return (gZarnFeatureFlags & bits) == bits; }

// Halves go to the even neighbour here too: a feed of 40.5 becomes 40, 41.5 becomes 42.
int16_t Feed16(double f) { return SaturateToInt16(RoundHalfEven(f)); }

void Notice(int32_t text) {
  ShowMessageBox(LoadResText(text), kMbOk | kMbIconExclamation, FormatResText1(texts::kNoticeTitle, kProductName));
}

// The guide contour of the edge height line: 0 when usable, else the notice.
int32_t GuideContourNotice() {
  // Element numbers start at 1, so anything lower means no selection. A number whose record cannot
  // be found gets the same notice as an element of the wrong type.
  const int32_t picked = DigitiseWindows().SelectedElement();
  if (picked < 1) return texts::kNoGuide;
  const ElementRecord* r = SeekElement(picked);
  if (r == nullptr || r->type != kElPolygon) return texts::kNotAPolygon;
  return 0;
}

// Starts the probing block only when the last window ended with 0; a cancelled or refused window
// leaves -1 and nothing moves.
void RunM97IfGo() {
  if (gProbeDialogResult == 0) StartManualBlock("M97", 0);
}

}  // namespace

// For example 0.125 mm is 12.5 hundredths and gives 12, while 0.375 mm is 37.5 and gives 38.
int32_t ProbeHundredths(double millimetres) { return SaturateToInt32(RoundHalfEven(millimetres * 100)); }

// The row is checked before it indexes the table, because a list with typed text reports -1.
int16_t EdgeDirectionOfRow(int row) {
  static constexpr int16_t kCodes[4] = {-1, 1, 2, -2};
  return row >= 0 && row < 4 ? kCodes[row] : int16_t{0};
}

// Either group is enough. Both contain 0x480; beyond that, the first needs 0x10 and the second
// 0x2000.
bool ZarnHasRetractCapabilities() { return HasAll(0x490) || HasAll(0x2480); }

// ---- Kind choice -----------------------------------------------------------------

namespace {

struct KindOption {
  int16_t kind, axis, series;
};
// The index is the option number of the window. Options 1 and 2 are the same kind on different
// axes, so from option 3 on the kind is one less than the option. The last value goes to
// gDigitiseSessionOpen, where -1 is what RunProbingNext requires. ProbeKindOptionOfSetUp reverses
// this table and must change with it.
constexpr KindOption kKindOptions[8] = {{0, 0, 0},  {1, 0, -1}, {1, 1, -1}, {2, 0, -1},
                                        {3, 0, -1}, {4, 0, -1}, {5, 0, -1}, {6, 0, -1}};

}  // namespace

// Kind 1 needs the axis to tell its two options apart; kind 4, for example, gives option 5. A kind
// outside 1 to 6 falls back to option 0.
int ProbeKindOptionOfSetUp() {
  const int16_t k = gDigitiseKind;
  if (k == 1) return gDigitiseSectionAxis == 1 ? 2 : 1;
  if (k >= 2 && k <= 6) return k + 1;
  return 0;
}

// Only the answer is reset; an open series stays as it is until the choice is accepted or
// cancelled.
void OpenProbeKindChoice() { gProbeDialogResult = -1; }

// Answer and series are cleared first, so an option outside 0 to 7 ends like a cancel, with kind
// and axis unchanged.
void AcceptProbeKindChoice(int option) {
  gProbeDialogResult = -1;
  gDigitiseSessionOpen = 0;
  if (option < 0 || option > 7) return;
  const KindOption& o = kKindOptions[option];
  gDigitiseKind = o.kind;
  gDigitiseSectionAxis = o.axis;
  gDigitiseSessionOpen = o.series;
  gProbeDialogResult = 0;
}

// Closing the series as well makes a later RunProbingNext return at once; kind and axis keep their
// values.
void CancelProbeKindChoice() {
  gProbeDialogResult = -1;
  gDigitiseSessionOpen = 0;
}

// ---- Rectangle and single section --------------------------------------------------

std::array<double, 9> RectangleFieldsOfSetUp() {
  const DigitiseSettings& d = gDigitise;
  // The order of these nine values is the field order of the window and must match the pointer
  // list in AcceptRectangleFields.
  const int32_t v[9] = {d.startX,      d.startY,      d.lengthX,        d.lengthY,  d.resolutionX,
                        d.resolutionY, d.safetyDistance, d.retractUp, d.retractDown};
  std::array<double, 9> mm{};
  for (size_t i = 0; i < 9; ++i) mm[i] = v[i] / 100.0;
  return mm;
}

void AcceptRectangleFields(const std::array<double, 9>& mm, bool retractEnabled) {
  DigitiseSettings& d = gDigitise;
  int32_t* v[9] = {&d.startX,      &d.startY,         &d.lengthX,   &d.lengthY,    &d.resolutionX,
                   &d.resolutionY, &d.safetyDistance, &d.retractUp, &d.retractDown};
  // The two retract distances stand last, so without retract the loop stops after seven fields and
  // their stored values survive.
  for (size_t i = 0; i < (retractEnabled ? 9u : 7u); ++i) *v[i] = ProbeHundredths(mm[i]);
  gProbeDialogResult = 0;
}

std::array<double, 3> SectionFieldsOfSetUp() {
  return {gDigitiseSectionLength / 100.0, gDigitiseSectionStep / 100.0, gDigitiseSafetyDistance / 100.0};
}

// Takes the fields in the order SectionFieldsOfSetUp delivers them. The 0 at the end is what lets
// RunProbingNext start the block.
void AcceptSectionFields(const std::array<double, 3>& mm) {
  gDigitiseSectionLength = ProbeHundredths(mm[0]);
  gDigitiseSectionStep = ProbeHundredths(mm[1]);
  gDigitiseSafetyDistance = ProbeHundredths(mm[2]);
  gProbeDialogResult = 0;
}

// ---- Edge contour and edge height line ---------------------------------------------

void AcceptEdgeContourFields(const EdgeContourFields& f) {
  const int16_t direction = EdgeDirectionOfRow(f.directionRow);
  int32_t ax = ProbeHundredths(f.accuracyX), ay = ProbeHundredths(f.accuracyY);
  const int32_t safety = ProbeHundredths(f.safety);
  double feed = f.feed;
  // The feed is limited to 1 up to gMoveStartFeed before it is rounded, so an entry of 0.4 becomes
  // 1 and not 0.
  if (feed > gMoveStartFeed)
    feed = gMoveStartFeed;
  else if (feed < 1)
    feed = 1;
  // Tested after rounding: an accuracy of 0.004 mm has become 0 by now and is raised to 1, that is
  // 0.01 mm.
  if (ax <= 0) ax = 1;
  if (ay <= 0) ay = 1;
  gDigitiseDirection = direction;
  gDigitiseResolutionX = ax;
  gDigitiseResolutionY = ay;
  gDigitiseFeed = Feed16(feed);
  gDigitiseSafetyDistance = safety;
  gProbeDialogResult = 0;
}

void AcceptEdgeHeightLineFields(const EdgeHeightLineFields& f) {
  int32_t a = ProbeHundredths(f.distance), b = ProbeHundredths(f.width), c = ProbeHundredths(f.spacing),
          d = ProbeHundredths(f.safety);
  const int16_t e = Feed16(f.feed);
  // Typed text, row -1, gives side 0, as does any row other than the two listed.
  const int16_t side = f.sideRow == 0 ? 1 : f.sideRow == 1 ? 2 : 0;
  if (a <= 0) a = 1;
  if (c <= 0) c = 1;
  // The spacing must be corrected before the width borrows it. With both entered as 0, the spacing
  // becomes 1 and the width then takes that 1; the other way round the width would stay 0.
  if (b <= 0) b = c;
  if (d <= 0) d = 10;
  gDigitiseDirection = side;
  gDigitiseSectionStep = a;
  gPassDistance = c;
  gPassWidth = b;
  gDigitiseSafetyDistance = d;
  gDigitiseFeed = e;
  gProbeDialogResult = 0;
}

// ---- Rotation ------------------------------------------------------------------------

bool RotationEditsY() { return (gUAxisMountPosition & 1) != 0; }

RotationFields RotationFieldsOfSetUp() {
  const DigitiseSettings& d = gDigitise;
  // The one flag picks the whole column of values, so start, length and step come from the same
  // axis.
  const bool y = RotationEditsY();
  RotationFields f;
  f.start = (y ? d.startY : d.startX) / 100.0;
  f.length = (y ? d.lengthY : d.lengthX) / 100.0;
  f.step = (y ? d.resolutionY : d.resolutionX) / 100.0;
  f.safety = d.safetyDistance / 100.0;
  f.retractUp = d.retractUp / 100.0;
  f.retractDown = d.retractDown / 100.0;
  f.angle = d.angleStep / 100.0;
  return f;
}

bool AcceptRotationFields(const RotationFields& f, bool retractEnabled) {
  DigitiseSettings& d = gDigitise;
  // The values go to the axis being edited and the other axis gets zeros, so nothing from an
  // earlier rectangle set-up stays behind there.
  const bool y = RotationEditsY();
  (y ? d.startY : d.startX) = ProbeHundredths(f.start);
  (y ? d.lengthY : d.lengthX) = ProbeHundredths(f.length);
  (y ? d.resolutionY : d.resolutionX) = ProbeHundredths(f.step);
  (y ? d.startX : d.startY) = 0;
  (y ? d.lengthX : d.lengthY) = 0;
  (y ? d.resolutionX : d.resolutionY) = 0;
  d.safetyDistance = ProbeHundredths(f.safety);
  if (retractEnabled) {
    d.retractUp = ProbeHundredths(f.retractUp);
    d.retractDown = ProbeHundredths(f.retractDown);
  }
  d.angleStep = ProbeHundredths(f.angle);
  // Go on only with an angle from one U step up to 90 degrees.
  const bool ok = !(gAxisTravelPerStep[3] > static_cast<float>(d.angleStep) || d.angleStep > 9000);
  // Both limits are included. With a U step of 25, an angle of 0.25 or 90 degrees passes, while
  // 0.24 (24) and 90.01 (9001) are refused.
  gProbeDialogResult = ok ? 0 : -1;
  return ok;
}

// ---- Circle figure -------------------------------------------------------------------

int32_t AcceptCircleContourFields(CircleContourFields& f) {
  const int16_t direction = EdgeDirectionOfRow(f.directionRow);
  int32_t a = ProbeHundredths(f.accuracy);
  float feed = static_cast<float>(f.feed);
  const int32_t cx = ProbeHundredths(f.centreX), cy = ProbeHundredths(f.centreY);
  // Stored before the checks below, so a refused retract or multiplier is in the settings too;
  // only the answer stays at -1.
  gCircleRetract = SaturateToInt16(ProbeHundredths(f.retract));
  gCircleMultiplier = static_cast<int16_t>(f.multiplier);
  if (feed > gMoveStartFeed) {
    feed = gMoveStartFeed;
    // Written back so that the window shows the limited feed if it stays open.
    f.feed = gMoveStartFeed;
  } else if (feed < 1) {
    feed = 1;
  }
  if (a < 1) {
    a = 1;
    f.accuracy = 0.01;
  }
  gDigitiseDirection = direction;
  gDigitiseResolutionX = a;
  gDigitiseFeed = Feed16(feed);
  // The centre is entered relative to the work zero and stored with it added: 10 mm with a work
  // zero of 5000 gives 6000.
  gCircleCentreX = cx + gWorkZeroX;
  gCircleCentreY = cy + gWorkZeroY;
  gProbeDialogResult = -1;
  // The smallest retract is 10, that is 0.10 mm, so the window's default of 0.1 just passes.
  if (gCircleRetract < 10) return texts::kRetractTooSmall;
  if (gCircleMultiplier > 10 || gCircleMultiplier < 1) return texts::kMultiplier;
  gProbeDialogResult = 0;
  return 0;
}

// Unlike the other cancels this one also raises the abort request.
void CancelCircleContour() {
  gProbeDialogResult = -1;
  gZarnAbortRequested = -1;
}

// ---- The question after a section or point -------------------------------------------

ProbeQuestionTexts ProbeQuestionTextsFor(int16_t kind, int32_t lastPoint) {
  ProbeQuestionTexts t;
  t.caption = LoadResText(kind == 1 ? texts::kProbeSingleSection : texts::kProbeSinglePoint);
  t.question = LoadResText(kind == 1 ? texts::kProbeAnotherSection : texts::kProbeAnotherPoint) + "\n" +
               LoadResText(texts::kOrSaveProbedData) + "\n" + LoadResText(texts::kOrCancelProbing);
  // The last point is an index from 0, hence the one added: index 4 means five points.
  t.count = FormatResText1(texts::kPointCount, std::to_string(lastPoint + 1));
  return t;
}

// ---- F10 and F9 ----------------------------------------------------------------------

void RunProbingChoice() {
  ManualControlHost& host = ManualHost();
  host.OpenWindow("frmSelAbtast", true);
  // The answer is read straight after the call, so OpenWindow must return only once the window has
  // closed.
  if (gProbeDialogResult != 0) return;
  const bool drawing = host.MainWindowMode() == 1;
  switch (gDigitiseKind) {
    case 1:
    case 2:
      // These kinds end here with the series open; their set-up and block start in RunProbingNext.
      return;  // F9 probes them
    case 3:
      if (!drawing) return Notice(texts::kNeedsDrawing);
      host.OpenWindow("frmAbtastKontur", true);
      break;
    case 4:
      if (const int32_t notice = GuideContourNotice()) return Notice(notice);
      host.OpenWindow("frmAbtastHoehenLinie", true);
      break;
    case 5:
      host.OpenWindow("frmAbtastenZudida", true);
      break;
    case 6:
      if (!drawing) return Notice(texts::kNeedsDrawing);
      host.OpenWindow("frmAbtastKreisKontur", true);
      break;
    default:
      host.OpenWindow("frmAbtasten", true);
      break;
  }
  // The answer is still 0 from the kind choice when the second window opens. That window has to
  // set -1 at its opening, or cancelling it would start the block.
  RunM97IfGo();
}

void RunProbingNext() {
  // Nothing happens unless a kind with a series was accepted last.
  if (gDigitiseSessionOpen != -1) return;
  if (gDigitiseKind == 1) {
    ManualHost().OpenWindow("frmSchnittAbtasten", true);
    RunM97IfGo();
  } else if (gDigitiseKind == 2) {
    // A single point has no fields to set, so the block starts without a window.
    StartManualBlock("M97", 0);
  }
}
