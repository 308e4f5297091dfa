// The program run on the machine: the program list of gProgramStore, record
// by record (the direct run: every command sent and awaited) or as one
// stream of 64-byte packets the controller executes on its own (the spooled
// run). Both share one frame: start, part repeats in a meander, record loop
// with the current line or element, end; their differences are the run's
// policy. Runs on the machine thread.
#pragma once
#include <cstdint>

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
// may run) with gRunErrorLine on its line. Reads through the paged store.
int16_t CheckProgramListBeforeRun();
