// Boxes of the window jobs, shown from their rows.
#include "machine/job_boxes.h"

#include "core/text/res_text.h"
#include "machine/operator_question.h"

const ZarnJobBoxRow& ZarnJobBoxRowOf(ZarnJobBox box) { return kZarnJobBoxes[static_cast<size_t>(box)]; }

std::string ZarnJobBoxTitle(ZarnJobBox box) { return LoadResText(ZarnJobBoxRowOf(box).title); }

int16_t ShowZarnJobBox(ZarnJobBox box, const std::string& text) {
  return ShowMessageBox(text, ZarnJobBoxRowOf(box).flags, ZarnJobBoxTitle(box));
}

int16_t AskZarnJobBox(ZarnJobBox box, const std::string& text) {
  return AskZarnOperator(text, ZarnJobBoxRowOf(box).flags, ZarnJobBoxTitle(box));
}
