// Showing the boxes of manual control's runs, typed blocks and probing and
// of the wizard: each is named by its row, whose title, buttons and ending
// answer it takes, so a box of these jobs cannot stand without its row.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "machine/job_kinds.h"

// One row per box, in the enum's order. The rows (and the texts of their
// titles) live in job_boxes.cpp, so a new box's title rebuilds this area alone.
std::span<const ZarnJobBoxRow> ZarnJobBoxRows();
const ZarnJobBoxRow& ZarnJobBoxRowOf(ZarnJobBox box);
// The box's title, as its title bar shows it.
std::string ZarnJobBoxTitle(ZarnJobBox box);
// On the window thread: the box with text, its answer; once the program is
// being left, the row's ending answer at once, nothing shown.
int16_t ShowZarnJobBox(ZarnJobBox box, const std::string& text);
// From the machine thread: the box asked on the window thread through the
// operator-question port, its answer; a stop while it stands, or the
// program's exit, answer the row's ending answer.
int16_t AskZarnJobBox(ZarnJobBox box, const std::string& text);
