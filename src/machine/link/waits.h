// The waits of the machine thread that count time rather than bytes.
#pragma once
#include <cstdint>

// Lets ms link milliseconds pass; ends early on gZarnAbortRequested,
// gZarnUserInterrupt or a stop request. Ended by the user's interrupt, it
// aborts the link.
void WaitTicksOrStop(int32_t ms);
// Lets 600 ms pass, with no early end.
void Wait600Ms();
