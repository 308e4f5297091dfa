// Stand-in of the field layout: the fields keep their captions and visibility.
#include "cam/techno/techno_layout.h"

void LayoutTechnoParamFields() {}
