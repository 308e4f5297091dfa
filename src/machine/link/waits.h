// The waits of the machine thread that count time rather than bytes.
#pragma once
#include <cstdint>

// Lets ms link milliseconds pass; ends early on gZarnAbortRequested,
// gZarnUserInterrupt or a stop request. Ended by the user's interrupt, it
// aborts the link.
void WaitTicksOrStop(int32_t ms);
// Let 600 ms and 500 ms pass, with no early end: a stop pending meanwhile
// stays for the next exchange.
void Wait600Ms();
void Wait500Ms();
