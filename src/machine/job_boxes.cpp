// The boxes of the window jobs: their rows, and the one way each is shown.
#include "machine/job_boxes.h"

#include <iterator>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/operator_question.h"
#include "machine/ports.h"
#include "machine/state.h"

namespace {

// The last column is the answer a job gets when the box is cut short by a stop or the program's
// exit. It need not be the cautious button: the stop question ends as Yes, which ends the run,
// while the feed question ends as No.
constexpr ZarnJobBoxRow kZarnJobBoxes[] = {
    {ZarnJobBox::kLinkNotes, "link notes", texts::kCompileAndLinkDrawing, false, kMbOk | kMbIconExclamation, 0},
    {ZarnJobBox::kCopiesWarning, "copies warning", texts::kAttentionCaps, false, kMbOk, 0},
    {ZarnJobBox::kStartCheck, "start check", texts::kProgramRun, false, kMbYesNoCancel | kMbIconExclamation,
     kAnswerCancel},
    {ZarnJobBox::kFeedQuestion, "feed question", texts::kProgramRun, false, kZarnJobYesNoNoFirst, kAnswerNo},
    {ZarnJobBox::kTypedFeedNote, "typed feed note", texts::kNote, false, kZarnJobYesNoNoFirst, kAnswerNo},
    // "Programm abbrechen ?": its Yes ends the program, its No goes on.
    {ZarnJobBox::kStopQuestion, "stop question", texts::kEmergencyStop, false, kMbYesNo, kAnswerYes},
    {ZarnJobBox::kAxisFaultQuestion, "axis fault question", texts::kNote, false, kMbYesNo, kAnswerYes},
    {ZarnJobBox::kProbeStuck, "stuck probe", texts::kErrorTitle, true, kMbRetryCancel | kMbIconExclamation,
     kAnswerCancel},
    {ZarnJobBox::kRepeatQuestion, "repeat question", texts::kRepeatTitle, false,
     kMbYesNo | kMbIconQuestion | kMbDefaultButton2, kAnswerNo},
    {ZarnJobBox::kWizardPage, "wizard page", texts::kWizardCaption, false, 0, 0},
};

// Rows are found by index, so a swapped or inserted row would give a box another's title and
// buttons. The order check alone would accept a table whose last row is absent; comparing the size
// with kCount catches that at compile time.
constexpr bool ZarnJobBoxesInOrder() {
  for (size_t i = 0; i < std::size(kZarnJobBoxes); ++i)
    if (static_cast<size_t>(kZarnJobBoxes[i].box) != i) return false;
  return true;
}
static_assert(ZarnJobBoxesInOrder() && std::size(kZarnJobBoxes) == static_cast<size_t>(ZarnJobBox::kCount),
              "one row per box, in the enum's order");

}  // namespace

std::span<const ZarnJobBoxRow> ZarnJobBoxRows() { return kZarnJobBoxes; }

// The index is not checked, so box must be a real row's value and never kCount.
const ZarnJobBoxRow& ZarnJobBoxRowOf(ZarnJobBox box) { return kZarnJobBoxes[static_cast<size_t>(box)]; }

std::string ZarnJobBoxTitle(ZarnJobBox box) {
  const ZarnJobBoxRow& row = ZarnJobBoxRowOf(box);
  return row.titleNamesProduct ? FormatResText1(row.title, kProductName) : LoadResText(row.title);
}

int16_t ShowZarnJobBox(ZarnJobBox box, const std::string& text) {
  const ZarnJobBoxRow& row = ZarnJobBoxRowOf(box);
  // Leaving is tested before the box and again after it, because the exit can begin while the box
  // stands; the button's answer then no longer counts.
  if (gZarnLeaving) return row.ends;
  const ListedBox listed;
  const int16_t answer = ShowMessageBox(text, row.flags, ZarnJobBoxTitle(box));
  return gZarnLeaving ? row.ends : answer;
}

// Any negative answer counts as a stop: -32768 for the stop question comes back as kAnswerYes, its
// row's ending. Callers therefore never see the negative codes.
int16_t AskZarnJobBox(ZarnJobBox box, const std::string& text) {
  const int16_t answer = CallOnZarnWindowThread([box, text] { return ZarnQuestion().Ask(box, text); });
  // Stopped (-32768, -32767) or left: the job ends as the row says.
  return answer < 0 || gZarnLeaving ? ZarnJobBoxRowOf(box).ends : answer;
}
