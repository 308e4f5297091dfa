// The end of a turning chain: the roughing cycle of the technology's turning
// kind, the lathe's start records and the spindle start in front of it, and
// the technology's end.
#pragma once
#include <cstdint>

// The chain stands from gLinkAppendIndex to gProgramRecordIndex; on return
// gLinkAppendIndex lies behind the technology's last record.
void FinishTurningContour(int16_t& error);
