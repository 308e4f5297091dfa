// The board tools as the engine runs them: at once, without a click, with the
// hover search off, the busy pointer and the main window idle while they
// work, and the pointer cross drawn again afterwards. Their error results are
// not looked at: the tools tell the user themselves.
#pragma once
#include <cstdint>

void RunPadsAndTracks();                  // 1061
void RunOutlineMerge();                   // 1062
void RunLayerPolygons(int16_t layerMask); // 1063, from frmPolyLayerSelect's OK
