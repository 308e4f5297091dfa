// The surface model's reset: the section window's and the surface views'
// state (model3d/section/section_state.h, model3d/zones/surface_state.h) and
// the globals of the model's own headers (the model sections' limits and
// dialog choices, the section commands' picks, the STL model's working
// range, position and height grid, the turning path's U axis, the imported
// point count).
#pragma once

void ResetModel3dState();
