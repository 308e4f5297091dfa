// The controller exchanges of the file information: the controller id
// (command 223) and the whole connection before it, as machine jobs; and
// the versions the last of them saw, for a window that may not reconnect.
#pragma once
#include "machine/diagnostics/file_info.h"

// Machine thread: command 223. On ACK: SYN, up to four id bytes (each
// within a second, stopping at the first that does not come), ACK and the
// wait for ENQ; the figure only when all four came and ENQ ended it. On NAK
// the wait for ENQ. CAN goes out at the end whatever came.
double ReadZarnControllerIdFigure();

// Machine thread: reconnects (both line speeds) and reads the id. A
// connection that fails gives the no-controller versions, never the ones an
// earlier controller left in the globals.
ZarnVersions RefreshZarnVersions();

// What the last refresh saw; before the first, the globals with figure 0.
ZarnVersions LastKnownZarnVersions();
