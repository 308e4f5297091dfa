// The peer's own command table: how many parameter bytes each command takes
// on a generation, how its exchange ends, and the data bytes of the reads.
// The peer decodes by this table, not the host's, so a width wrong on either
// side shows as a violation.
#pragma once
#include <cstdint>

#include "peer_generation.h"

// How a command's exchange ends after its parameters.
enum class Final { kAckEnq, kAckDone, kAckSpindle, kAck, kJog, kSpindleOnly, kNone };

// Parameter bytes of an echoed or motion command as the controller expects
// them: >= 0 a fixed count, -1 read up to a pause, -2 the oldest approach
// block (size by its axis mask), -3 the ramp table of the newest generation,
// -100 a command the peer does not know.
int ParamBytes(uint8_t c, const Generation& g);

Final FinalOf(uint8_t c, const Generation& g);

// Data bytes of the read commands; -1 not a read command.
int ReadBytes(uint8_t c);

// Whether a controller of this generation takes the command byte at all: the
// firmware's gate by its capability flags. A command that needs a part of the
// machine (the U or C axis, the measuring system, the handwheel, a converter)
// counts as known: that is the machine's, not the generation's.
bool GenerationKnows(uint8_t c, const Generation& g);
