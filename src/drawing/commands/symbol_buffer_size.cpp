// How many elements the symbol buffer holds. A file of its own: the symbol
// readers' state and the pointer tracking's state both define the placement
// variables, so no file may include both.
#include <algorithm>

#include "drawing/commands/service_steps.h"
#include "files/legacy/state.h"

int32_t SymbolBufferElementCount() { return std::max(gSymbolRecordCount - 2, 0); }
