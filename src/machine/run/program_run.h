// The program run on the machine: the program list of gProgramStore, record
// by record (the direct run: every command sent and awaited) or as one
// stream of 64-byte packets the controller executes on its own (the spooled
// run). Both share one frame: start, part repeats in a meander, record loop
// with the current line or element, end; their differences are the run's
// policy. Runs on the machine thread.
#pragma once
#include <cstdint>
#include <string>

#include "core/records/program_record.h"

// Results: 0 ran to its end or the user ended it; -1 the controller link is
// not open; -32768 a stop request was pending at the call; otherwise the
// error of the record at which the run stopped (gRunErrorLine its line).
void RunProgramListDirect(int16_t& err);
void RunProgramListSpooled(int16_t& err);
// True when the run of the list goes out as a stream: capability 0x400,
// the setting "Spooler" and a list that may be streamed.
bool ZarnRunIsSpooled();

// The walk over the list before the first move: the first record that its
// cycle's check or this machine refuses, as its error (0 when every record
// may run) with gRunErrorLine on its line; kRunRefusedAndSaid when a target
// lies beyond the travel. Reads through the paged store.
int16_t CheckProgramListBeforeRun();
// The travel check's refusal, its box shown already: the callers report
// nothing more. A code of its own, apart from the run's -32768 (a stop was
// pending at its start), after which the run command starts again.
constexpr int16_t kRunRefusedAndSaid = -32766;
// The move errors of a target beyond the travel: 1 to 7 (X, Y, Z bits) and
// 132 to 139 (with U).
bool IsTravelError(int16_t err);
// The errors whose box names the block they come from (gRunTravelPlace): the
// travel errors, and a coupled move whose lead is too short (a thread).
bool RunErrorNamesItsPlace(int16_t err);
// The place a run's error names: the technology and block of a linked list,
// the line of a DIN program.
std::string RunTravelPlace(const ProgramRecord& r, int32_t index, bool linked);
