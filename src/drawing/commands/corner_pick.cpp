// The corner pick's two lines for the selective fillet and chamfer.
#include "drawing/commands/service_steps.h"
#include "drawing/pointer/state.h"

int32_t& PickedCornerFirst() { return gPickedCornerFirst; }
int32_t& PickedCornerSecond() { return gPickedCornerSecond; }
