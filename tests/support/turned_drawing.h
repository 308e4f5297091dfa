// The drawing in the element store as the part a turner reads from it: each
// technology's figures with the meaning its kind gives them.
#pragma once

#include <string>

#include "support/turned_part.h"

namespace turned {

// The turning drawing in the store with its technologies; what the check
// cannot judge (a technology of another kind, a figure it cannot read) is
// named in notJudged.
DrawnPart DrawnPartOfTheStore(std::string& notJudged);

// The controller's steps of the lathe in force (its workpiece zero point and
// the axes' step lengths).
TraceFrame LatheTraceFrame();

}  // namespace turned
