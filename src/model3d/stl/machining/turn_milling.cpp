#include "model3d/stl/machining/turn_milling.h"

void LinkStlZonePaths(int16_t& error) { error = 150; }
