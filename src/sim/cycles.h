// The record sequences the translator carries out itself: the G79 cycle
// call, the depth loops and their turning and U variants, the U dividing
// loop and the turning peck cycle. Each is a dispatch handler.
#pragma once
#include <cstdint>

#include "core/records/program_record.h"
#include "sim/translator.h"

void SimCycleCall(SimPass& pass, const ProgramRecord& rec, int16_t& result);   // 79
void SimDepthLoopOpen(SimPass& pass, const ProgramRecord& rec, int16_t& result);  // 324, 334
void SimDepthLoopRetract(SimPass& pass, const ProgramRecord& rec, int16_t& result);  // 312
void SimDepthLoopPlunge(SimPass& pass, const ProgramRecord& rec, int16_t& result);   // 313
void SimDepthLevelEnd(SimPass& pass, const ProgramRecord& rec, int16_t& result);     // 338
void SimDepthLevelApproach(SimPass& pass, const ProgramRecord& rec, int16_t& result);  // 396, 696
void SimDepthLevelReapproach(SimPass& pass, const ProgramRecord& rec, int16_t& result);  // 397, 398
void SimTurningLoopOpen(SimPass& pass, const ProgramRecord& rec, int16_t& result);   // 524
void SimTurningLoopEnd(SimPass& pass, const ProgramRecord& rec, int16_t& result);    // 598
void SimULoopOpen(SimPass& pass, const ProgramRecord& rec, int16_t& result);         // 624
void SimULoopEnd(SimPass& pass, const ProgramRecord& rec, int16_t& result);          // 698
void SimUDivideOpen(SimPass& pass, const ProgramRecord& rec, int16_t& result);       // 424
void SimUDivideRepeat(SimPass& pass, const ProgramRecord& rec, int16_t& result);     // 498
void SimTurningPeck(SimPass& pass, const ProgramRecord& rec, int16_t& result);       // 381

// A Z-zero shift still open at the end of a pass is closed.
void CloseSimDepthLoopShift(SimPass& pass);
