// The linker's milling records and their cycles: which fields of a program
// record each cycle takes as its arguments, one row per command code, for
// both runs and for a check of a whole list before its first move.
#pragma once
#include <cstdint>

#include "core/records/program_record.h"
#include "machine/cycles/cycle_checks.h"
#include "machine/cycles/motion_port.h"

// Codes 202, 203, 300, 301, 302, 304, 305, 306, 307, 316-321 and 800.
bool IsZarnMillingRecord(int16_t code);
// Runs the record's cycle through the port; 0, or the cycle's error.
void RunZarnMillingRecord(MotionPort& port, const ProgramRecord& r, int16_t& err);
// The cycle's argument check for the record. An arc's radius depends on
// where the run stands when it comes to it, so for an arc record only its
// centre is checked here.
ZarnCycleCheck CheckZarnMillingRecord(const ProgramRecord& r, int16_t dosing);
