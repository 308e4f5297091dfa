// The run's rows for the measuring protocol, the probe and its point files
// (codes 93 to 96, 116 and 117), in the dispatch table's row form.
#pragma once
#include <cstdint>

#include "core/records/program_record.h"
#include "machine/run/run_frame.h"

void RunProtocolTextRecord(RunFrame& f, const ProgramRecord& r, int16_t& err);
void RunProtocolPrefixRecord(RunFrame& f, const ProgramRecord& r, int16_t& err);
void RunCheckValueRecord(RunFrame& f, const ProgramRecord& r, int16_t& err);
void RunZDeviationRecord(RunFrame& f, const ProgramRecord& r, int16_t& err);
void RunProbePointRecord(RunFrame& f, const ProgramRecord& r, int16_t& err);
