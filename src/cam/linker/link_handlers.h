// The element handlers of the two link drivers, one table each by element
// type: the milling driver's, and the lathe driver's, whose lines, runs and
// arcs become plain X/Z moves in a turning technology.
#pragma once
#include "cam/linker/link_chain.h"

const LinkHandlerTable& MillingLinkHandlers();
// No 3D runs on the lathe: they end a chain untouched.
const LinkHandlerTable& LatheLinkHandlers();
