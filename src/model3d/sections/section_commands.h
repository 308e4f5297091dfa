// The model commands: new sections (1070), section interpolation (1071) and
// section choice (1130). The interpolation's linear kind waits for the user
// to place the two height-limit lines: it runs in two halves, the second
// started when the command engine reports the click (or that the wait was
// given up).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model3d/sections/section_copy.h"

// ResetModel3dState (model3d/state.h) puts them back as at program start.
// Choices of frmSchnittInter and the running interpolation.
inline LayerOptions gInterpolationLayerOptions{};
inline int16_t gInterpolationReversed = 0;
// Answer of the section dialogs: -1 cancelled.
inline int16_t gSectionDialogChoice = -1;
// Element number of the section last confirmed in frmSchnittWahl (0 none).
int32_t& SelectedModelSection();

// The count frmBeliebigeSchnitte's text asks for: its leading number rounded
// half to even, kept so that it and both section counters stay within 498;
// -1 when the text is no number of the 16-bit range.
int16_t SectionCountFromText(const std::string& text);

void RunNewSectionCommand(int16_t& error);
// Appends count sections evenly between A and E; error 34 when the counter
// would pass 1000 (nothing is created).
void DistributeModelSections(int16_t count, int16_t& error);

void RunSectionInterpolation(int16_t& error);
// The second half of the linear kind, once the height-limit input has
// answered (confirmed or given up); nothing while no interpolation waits.
void ResumeSectionInterpolation();
bool SectionInterpolationWaiting();

void RunChangeSectionCommand(int16_t& error);
