// Every cycle record of the program list and its cycle: the milling
// records, position records (79) with the active point cycle, the engraving
// records (61, 261, 361) and the turning records (85, 700). The executors
// and the run's check of a list before its first move use the same rows.
#pragma once
#include <cstdint>

#include "core/records/program_record.h"
#include "machine/cycles/cycle_checks.h"
#include "machine/cycles/motion_port.h"

constexpr int16_t kNoPointCycle = 42;     // a position record without a valid point cycle
constexpr int16_t kNotOnThisMachine = 18;

bool IsZarnCycleRecord(int16_t code);
// False for a record this machine cannot run: grooving off a turning
// machine, thread turning off a turning machine or without the synchronised
// move (capability 0x1000). The executors pass such records over; the run's
// check reports them (kNotOnThisMachine).
bool ZarnRecordRunsHere(int16_t code);
// Runs the record's cycle through the port. A position record takes the U
// it carries (param2 bit 0x10) as the point cycle's angle and leaves its Z
// in gCycleRefZ. fromEditor: the list is a DIN program of the editor (a text
// then ends with the move to its end point).
void RunZarnCycleRecord(MotionPort& port, const ProgramRecord& r, int16_t fromEditor, int16_t& err);
// The record's refusal before any move (0 when it may run), with the point
// cycle and the engraving values in force.
ZarnCycleCheck CheckZarnCycleRecord(const ProgramRecord& r, int16_t dosing);
