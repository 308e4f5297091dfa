// Showing the boxes of manual control's runs and typed blocks and of the
// wizard: each is named by its row of kZarnJobBoxes, whose title and buttons
// it takes, so a box of these jobs cannot stand without its row.
#pragma once
#include <cstdint>
#include <string>

#include "machine/job_kinds.h"

const ZarnJobBoxRow& ZarnJobBoxRowOf(ZarnJobBox box);
// The box's title, as its title bar shows it.
std::string ZarnJobBoxTitle(ZarnJobBox box);
// On the window thread: the box with text, its answer.
int16_t ShowZarnJobBox(ZarnJobBox box, const std::string& text);
// From the machine thread: the box asked on the window thread, its answer
// (AskZarnOperator: a stop or the program's exit answer -32768 or -32767).
int16_t AskZarnJobBox(ZarnJobBox box, const std::string& text);
