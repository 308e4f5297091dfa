// Stand-in of the turning dialog's field layout: its fields keep their
// captions and visibility.
#include "cam/techno/techno_layout.h"

void LayoutTurningTechnoParamFields() {}
